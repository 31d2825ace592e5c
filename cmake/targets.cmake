# How a folder becomes a target. Every .cpp file below the folder belongs to it.

set(core_headers
    <algorithm> <array> <functional> <map> <memory> <optional> <set> <span> <tuple>
    <unordered_map> <variant> <vector> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QHash>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>)
# Not the whole of <QtWidgets>: its inline functions would cost every source file seconds.
set(widget_headers ${core_headers}
    <QtCore/QPointer> <QtCore/QRegularExpression> <QtCore/QTimer> <QtGui/QAction>
    <QtGui/QKeyEvent> <QtGui/QPainter> <QtWidgets/QApplication> <QtWidgets/QBoxLayout>
    <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QGroupBox> <QtWidgets/QHeaderView>
    <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QMainWindow> <QtWidgets/QMenu>
    <QtWidgets/QMenuBar> <QtWidgets/QPlainTextEdit> <QtWidgets/QPushButton>
    <QtWidgets/QRadioButton> <QtWidgets/QScrollBar> <QtWidgets/QSpinBox> <QtWidgets/QTabWidget>
    <QtWidgets/QTableView> <QtWidgets/QToolBar> <QtWidgets/QTreeWidget>)
set(test_headers ${widget_headers} <gtest/gtest.h> <QtTest/QTest>)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
function(fondara_precompile kind headers library)
    add_library(pch_${kind} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(pch_${kind} PRIVATE ${library} ${ARGN})
    target_precompile_headers(pch_${kind} PRIVATE ${${headers}})

    # ccache hashes this in place of the compiled header, which is huge and never the same twice.
    file(CONFIGURE
         OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/pch_${kind}.dir/cmake_pch.hxx.gch.sum
         CONTENT "${${headers}} ${Qt6_VERSION} ${GTest_VERSION}")
endfunction()
fondara_precompile(core core_headers Qt6::Core)
fondara_precompile(widgets widget_headers Qt6::Widgets)

function(fondara_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

function(fondara_common target widgets)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(widgets)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        target_precompile_headers(${target} REUSE_FROM pch_widgets)
    else()
        target_link_libraries(${target} PUBLIC Qt6::Core)
        target_precompile_headers(${target} REUSE_FROM pch_core)
    endif()
endfunction()

# fondara_library(<target> [WIDGETS] FOLDERS <folder>... [USES <target>...] [PRIVATE <target>...])
function(fondara_library target)
    cmake_parse_arguments(arg "WIDGETS" "" "FOLDERS;USES;PRIVATE" ${ARGN})
    fondara_sources(sources ${arg_FOLDERS})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} SHARED ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    # Beside the others.
    set_target_properties(${target} PROPERTIES OUTPUT_NAME fondara_${target} DEFINE_SYMBOL ""
                                               INSTALL_RPATH "$ORIGIN")
    target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    fondara_common(${target} ${arg_WIDGETS})
endfunction()

# fondara_program(<target> [WIDGETS] SOURCES <file>... USES <target>...)
function(fondara_program target)
    cmake_parse_arguments(arg "WIDGETS" "" "SOURCES;USES" ${ARGN})
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PUBLIC ${arg_USES})
    target_compile_definitions(${target} PRIVATE FONDARA_VERSION="${PROJECT_VERSION}")
    fondara_common(${target} ${arg_WIDGETS})
endfunction()

# fondara_install(<program>...): the programs, and every library of ours that they link.
function(fondara_install)
    set(product ${ARGN})
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending target)
        get_target_property(uses ${target} LINK_LIBRARIES)
        foreach(used IN LISTS uses)
            if(TARGET ${used} AND NOT used IN_LIST product)
                get_target_property(type ${used} TYPE)
                get_target_property(imported ${used} IMPORTED)
                if(type STREQUAL "SHARED_LIBRARY" AND NOT imported)
                    list(APPEND product ${used})
                    list(APPEND pending ${used})
                endif()
            endif()
        endforeach()
    endwhile()
    install(TARGETS ${product} RUNTIME DESTINATION bin LIBRARY DESTINATION lib/fondara)
endfunction()

# fondara_install_gzipped(<file> <destination>): compressed as Debian wants its documents, without
# a time stamp, so that two builds give the same package.
function(fondara_install_gzipped file destination)
    get_filename_component(source ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${destination})
    set(packed ${folder}/${name}.gz)
    add_custom_command(OUTPUT ${packed}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${source} ${packed}
                       DEPENDS ${source} VERBATIM)
    string(MAKE_C_IDENTIFIER "gzipped_${destination}_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${packed})
    install(FILES ${packed} DESTINATION ${destination})
endfunction()
