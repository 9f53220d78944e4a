# The Debian packages: `cpack -G DEB` in the build folder (scripts/package.sh makes, checks and unpacks them)
# makes corvane-client (every install rule without a component) and, when the service's server program is
# built, corvane-accountd (the rules of the "accountd" component, service/CMakeLists.txt).
# It holds what `cmake --install` puts under /usr. Its dependencies are worked out by dpkg-shlibdeps from the
# libraries the client and its own libraries link; the client's own libraries, found beside it through their
# RPATH ($ORIGIN), are not looked up among the system's packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane-client)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Corvane developers <developers@corvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video-conferencing client: sign in and join meetings")
set(CPACK_DEBIAN_CLIENT_DESCRIPTION
"Corvane lets you join a meeting by its number or share your screen without an
account, and sign in by mobile number, e-mail, enterprise account, single
sign-on or QR code. Links of the corvane: scheme open in the running client.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvane.example/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The install runs with the final prefix (and DESTDIR pointing at the package's tree), so that the desktop
# entry and the link in bin name /usr, not the folder the package is assembled in.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(GNUInstallDirs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR}/corvane/bin)
# Qt loads its SQLite driver as a plugin, which no library links: the local account service cannot open its
# store without it. Wayland sessions want Qt's Wayland platform plugin; X11 works without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt5sql5-sqlite)
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS qtwayland5)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client)
set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME corvane-client)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}")
if(TARGET corvane-accountd)
  list(APPEND CPACK_COMPONENTS_ALL accountd)
  set(CPACK_DEBIAN_ACCOUNTD_PACKAGE_NAME corvane-accountd)
  set(CPACK_COMPONENT_ACCOUNTD_DESCRIPTION "Corvane account service: sign-in for Corvane clients over the network")
  set(CPACK_DEBIAN_ACCOUNTD_DESCRIPTION
"corvane-accountd serves sign-in and the account operations to Corvane clients over gRPC with TLS, with its
store in SQLite, or in PostgreSQL shared by several instances. It runs as a systemd service
(corvane-accountd.service) once a certificate and key are in /etc/corvane-accountd.")
  # Qt's PostgreSQL driver, a plugin that no library links, for a database shared by several instances.
  set(CPACK_DEBIAN_ACCOUNTD_PACKAGE_RECOMMENDS libqt5sql5-psql)
  set(CPACK_DEBIAN_ACCOUNTD_PACKAGE_SECTION net)
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR}/corvane-accountd)
  set(CPACK_DEBIAN_ACCOUNTD_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/service/package/conffiles)
endif()
include(CPack)
