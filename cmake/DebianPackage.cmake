# `cpack` in a build folder (scripts/package) makes a Debian package of what `cmake --install`
# puts in place, under /usr and /etc.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorbit)
set(CPACK_PACKAGE_VENDOR "The Quorbit developers")
set(CPACK_PACKAGE_CONTACT "The Quorbit developers <quorbit@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "local two-factor authenticator in the system tray")
# Debian shows the extended description's lines as they are: each stays within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
Quorbit shows the time-based (TOTP) and counter-based (HOTP) codes of your
accounts from the system tray, copies them with a click and keeps their
secrets in the system keyring (Secret Service). Codes are unlocked with your
account password through PAM. Nothing is sent off the computer.]])
# The PAM file goes to the absolute /etc/pam.d, which only a DESTDIR staging catches; staged
# that way, CPack installs with CPACK_INSTALL_PREFIX as the prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are worked out when cpack runs (DebianPackageRun.cmake), from these.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/binaries
  CONTENT "$<TARGET_FILE:quorbit>\n$<TARGET_FILE:quorbit_zxing>\n")
set(CPACK_QUORBIT_BINARIES ${CMAKE_CURRENT_BINARY_DIR}/debian/binaries)
# Secrets need a Secret Service provider on the session bus; the PAM file includes
# libpam-runtime's common-auth.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gnome-keyring | libkf5wallet-bin | keepassxc, libpam-runtime")
# Without Qt's translations the standard buttons and file dialogs stay English in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Files under /etc are the admin's to edit: dpkg keeps their changes and purge removes them.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles "/etc/pam.d/quorbit\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles)

# The package's version names the commit, worked out when cpack runs, so that a commit made after
# configuring is not packaged under the one before.
set(CPACK_QUORBIT_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianPackageRun.cmake)

# Debian's documentation of a package: the copyright file, and a changelog whose entry is the
# commit installed, so written when installing.
set(QUORBIT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorbit)
install(FILES resources/copyright DESTINATION ${QUORBIT_DOC_DIR})
install(CODE "
  set(QUORBIT_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(QUORBIT_BASE_VERSION ${PROJECT_VERSION})
  set(QUORBIT_CONTACT \"${CPACK_PACKAGE_CONTACT}\")
  set(QUORBIT_CHANGELOG \"${CMAKE_CURRENT_BINARY_DIR}/debian/changelog\")
  set(QUORBIT_DOC_DIR ${QUORBIT_DOC_DIR})
  include(\"${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake\")
")

include(CPack)
