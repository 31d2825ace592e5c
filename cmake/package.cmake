# The Debian package of what src/ installs: cpack --config build/release/CPackConfig.cmake

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fondara)
set(CPACK_PACKAGE_CONTACT "Fondara")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Buildings, building projects and their financing, for a church administration")
set(CPACK_PACKAGE_INSTALL_DIRECTORY fondara)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries that the programs link are found by dpkg-shlibdeps; these are loaded as plug-ins or
# read as files, and no link names them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, libqt6svg6, qt6-qpa-plugins")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
       ", qt6-translations-l10n, breeze-icon-theme, fonts-noto-core, xdg-utils")
include(CPack)
