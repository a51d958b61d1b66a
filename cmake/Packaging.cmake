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
       "The package holds the program with its bundled dictionary, the terminal"
       "search plinor-lookup, and plinor-mktable, which builds a dictionary from a"
       "CSV file.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.example.org/wertal)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Where Debian looks for a package's licence.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wertal RENAME copyright)
set(CPACK_STRIP_FILES ON)
# The menu entry names the data folder of the configured prefix: the package installs there too.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagePrefix.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Projekt Wertal <wertal@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Listed as a conffile, the system-wide setting keeps an administrator's changes across upgrades.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/debian/conffiles
     CONTENT "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/Wertal/Wertal.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)

include(CPack)
