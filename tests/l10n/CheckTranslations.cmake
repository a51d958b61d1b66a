# Brings a copy of the translation up to date with the sources, as the target
# update_translations would, and fails when the copy then differs from the translation.
file(COPY_FILE ${TS} ${WORK}/check.ts)
execute_process(COMMAND ${LUPDATE} ${OPTIONS} ${SOURCES} -ts ${WORK}/check.ts
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${errors}")
endif()
file(READ ${TS} translation)
file(READ ${WORK}/check.ts updated)
if(NOT translation STREQUAL updated)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"[a-z]+\"" untranslated "${updated}")
  message(FATAL_ERROR "${TS} is not up to date with the sources: build the target update_translations "
                      "and translate what it marks unfinished.\n${untranslated}")
endif()
