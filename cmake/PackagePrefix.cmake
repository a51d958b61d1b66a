# Read by cpack. A Debian package installs under /usr, and only that prefix puts the
# system-wide setting in /etc/xdg, where the program reads it.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "Configure the package's build with -DCMAKE_INSTALL_PREFIX=/usr "
                      "(this one installs under ${CPACK_PACKAGING_INSTALL_PREFIX}).")
endif()
