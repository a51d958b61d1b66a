# The Debian package, made by `cpack` (or the package target) in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr. It holds what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wertal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Projekt Wertal")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description in lines under 80 characters, as Debian asks.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Wertal looks up Polish idiomatic expressions (związki frazeologiczne)."
       "Type a phrase or a few words, choose whether they are to be found as one"
       "phrase or as separate whole words, and the matching idioms are listed with"
       "their meanings."
       ""
       "An idiom can be looked up from anywhere on the desktop: plinor TEXT, a key"
       "bound to plinor --selection for the selected text, GNOME Shell's overview"
       "and KRunner."
       ""
       "The package holds the program with its bundled dictionary, the terminal"
       "search plinor-lookup, and plinor-mktable, which builds a dictionary from a"
       "CSV file.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.example.org/wertal)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Where Debian looks for a package's licence, in its machine-readable form, and for its
# changelog, compressed as Debian asks.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${WERTAL_INSTALL_DOC_DIR})
set(WERTAL_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog.gz)
add_custom_command(
  OUTPUT ${WERTAL_CHANGELOG}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${WERTAL_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${WERTAL_CHANGELOG})
install(FILES ${WERTAL_CHANGELOG} DESTINATION ${WERTAL_INSTALL_DOC_DIR})
set(CPACK_STRIP_FILES ON)
# The package installs under the configured prefix, whose /etc it puts its setting in.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagePrefix.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Projekt Wertal <wertal@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The option "Wszystkie formy wyrazów" needs the Polish word-form dictionary; without it the
# option is greyed out and everything else works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS hunspell-pl)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Listed as a conffile, the system-wide setting keeps an administrator's changes across upgrades.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/debian/conffiles
     CONTENT "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/Wertal/Wertal.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)

include(CPack)
