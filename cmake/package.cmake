# The Debian package of what src/ installs: cpack --config build/release/CPackConfig.cmake

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fondara)
set(FONDARA_MAINTAINER "Fondara <fondara@example.org>"
    CACHE STRING "The package's maintainer: a name and a mail address")
set(CPACK_PACKAGE_CONTACT ${FONDARA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Buildings, building projects and their financing, for a church administration")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "The building department keeps its buildings, building projects, financing\n"
       "plans, bookings, budget years, final cost statements and evaluations in it.\n"
       "Several workstations share one installation, embedded on one machine or on a\n"
       "PostgreSQL server. fondara-setup creates one.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY fondara)
set(CPACK_STRIP_FILES ON)
# Stripped as Debian strips them: also without the names and versions of the compiler and the linker.
install(CODE "set(strip \"${CMAKE_STRIP}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB programs "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/fondara*"
                           "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/fondara/*.so")
        execute_process(COMMAND ${strip} --remove-section=.comment --remove-section=.note ${programs}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
]])
# The programs find their libraries by their run path, and so the package calls no ldconfig.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_without_ldconfig.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries that the programs link are found by dpkg-shlibdeps, and with them the packages of
# Qt's plug-ins for X11 and for no display, for JPEG, GIF and ICO pictures (libqt6gui6) and for
# printing through CUPS (libqt6printsupport6). These are loaded as plug-ins or read as files, and no
# link names them: the SQL drivers, SVG for icons and pictures, TIFF and further image formats, the
# German standard buttons, the icons and the font, and the program that opens a file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, libqt6svg6")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-image-formats-plugins, qt6-translations-l10n")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", breeze-icon-theme, fonts-noto-core, xdg-utils")
include(CPack)
