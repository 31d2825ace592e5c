# Compiler and linker settings that hold for every target.

option(FONDARA_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT FONDARA_SANITIZE)
    set(harden_by_default ON)
endif()
option(FONDARA_HARDEN "Build with Debian's hardening flags, as dpkg-buildflags gives them"
       ${harden_by_default})

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# The libraries are the programs' own, and so keep to a folder of their own, as they are installed.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/fondara)
# A program finds its libraries in that folder, and a library the others beside itself, wherever the
# folder has been put: in the build, and after `cmake --install`, which copies the files as they are.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib/fondara")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

# Programs are compiled like the libraries, so that all share the precompiled headers.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
                    -fno-semantic-interposition)
add_compile_definitions(QT_NO_KEYWORDS)

# A library that calls into a layer it does not link fails to build.
add_link_options(LINKER:--no-undefined)

if(FONDARA_HARDEN)
    # Fortified calls, the stack protector, and a table of addresses that is bound at the start and
    # then read-only (relro, bindnow), as Debian builds its packages. The optimisation and the debug
    # information stay the preset's, and the source paths are left alone for ccache.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env
                    "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                    "DEB_${kind}_MAINT_STRIP=-g -O2" dpkg-buildflags --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
    endforeach()
    add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
    add_link_options(${hardening_LDFLAGS})
endif()

if(FONDARA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With these settings the cache takes precompiled headers and serves several checkouts.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
