# Where the installed files go, and how the installed programs find them again. The programs
# look for their data and their system-wide setting from the folder of their own executable,
# so that an install to any prefix, also one given only to `cmake --install --prefix`, works
# as installed.

# The application's id: the name of its menu entry, AppStream description and icon, which the
# window also gives the desktop.
set(WERTAL_APP_ID org.example.Wertal)

# The system-wide setting's folder. Under the prefix, unless GNUInstallDirs puts the prefix's
# configuration outside it (/etc for /usr): then at that absolute place.
cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_FULL_SYSCONFDIR}" NORMALIZE sysconf_in_prefix)
if(sysconf_in_prefix)
  set(WERTAL_INSTALL_XDG_DIR ${CMAKE_INSTALL_SYSCONFDIR}/xdg)
  file(RELATIVE_PATH WERTAL_XDG_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg)
else()
  set(WERTAL_INSTALL_XDG_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg)
  set(WERTAL_XDG_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg)
endif()

# The bundled table's folder.
set(WERTAL_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/wertal)
file(RELATIVE_PATH WERTAL_DATA_DIR_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/wertal)

# The documentation's folder, as Debian names it.
set(WERTAL_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/wertal)

# `cmake --build BUILD --target uninstall` removes what the last install put in place.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  VERBATIM)
