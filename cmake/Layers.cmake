# The libraries of src/ and the order in which they may use one another:
#
#   text → paradox → data → search → settings → app
#   text → forms → search        data → widgets → app        schema → search
#   paradox → l10n → app, and the tools
#   csv and cli stand apart, for the tools, the benchmark and the tests (csv marks its texts
#   for translation as text says)
#
# The build holds them to it: a library's headers are reached as "folder/Header.h" through an
# include root of its own that holds its folder and nothing else, and only what links the
# library sees that root. An include that runs against the order does not compile.
function(wertal_include_root target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
