# corvane_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable per unit, run by CTest. Widget and browser tests need a display:
# the test script runs ctest under xvfb-run, and QT_QPA_PLATFORM stays unset so they get a real X server.
function(corvane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
  corvane_test_pch(${T_NAME})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    CORVANE_TEST_BUS_CONFIG="${PROJECT_SOURCE_DIR}/tests/support/test-session-bus.conf")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1;QT_LOGGING_RULES=*.debug=false;CORVANE_KEYCHAIN=off")
endfunction()

# CORVANE_PCH: Qt's headers precompiled (cmake/pch/QtPch.h). A clean build takes far less time; ccache
# cannot share such objects between build folders, so it is off for everyday builds and on for CI.
function(corvane_use_pch target)
  if(CORVANE_PCH)
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/QtPch.h)
  endif()
endfunction()

# Tests share one precompiled header, made by a small executable with the tests' own flags. Should a test's
# flags differ after all, the compiler reads the headers as usual: slower, never wrong.
function(corvane_test_pch target)
  if(NOT CORVANE_PCH)
    return()
  endif()
  if(NOT TARGET corvane_test_pch)
    file(WRITE ${PROJECT_BINARY_DIR}/corvane_test_pch.cpp "int main() { return 0; }\n")
    add_executable(corvane_test_pch ${PROJECT_BINARY_DIR}/corvane_test_pch.cpp)
    target_link_libraries(corvane_test_pch PRIVATE Qt5::Test Qt5::Widgets)
    target_precompile_headers(corvane_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/QtPch.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM corvane_test_pch)
endfunction()

# corvane_raster_icons(TARGET PREFIX SVG...): the style sheets' images as PNG, rendered at build time and
# compiled into TARGET as :/PREFIX/icons/<name>.png and <name>@2x.png. Each is rendered at least as large as
# the largest box it fills, 40 px (tools/icon_raster); the dark look's copies as :/PREFIX/icons/dark/<name>.png.
function(corvane_raster_icons target prefix)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/raster_icons)
  set(qrc ${out_dir}/raster_icons.qrc)
  set(entries "")
  set(svgs "")
  foreach(svg ${ARGN})
    get_filename_component(svg ${svg} ABSOLUTE)
    get_filename_component(name ${svg} NAME_WE)
    list(APPEND svgs ${svg})
    string(APPEND entries "    <file alias=\"icons/${name}.png\">${name}.png</file>\n"
                          "    <file alias=\"icons/${name}@2x.png\">${name}@2x.png</file>\n"
                          "    <file alias=\"icons/dark/${name}.png\">dark/${name}.png</file>\n"
                          "    <file alias=\"icons/dark/${name}@2x.png\">dark/${name}@2x.png</file>\n")
  endforeach()
  set(content "<RCC>\n  <qresource prefix=\"/${prefix}\">\n${entries}  </qresource>\n</RCC>\n")
  # Written only when it changes, so that a new configure does not rebuild the resource.
  if(EXISTS ${qrc})
    file(READ ${qrc} old)
  endif()
  if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${qrc} "${content}")
  endif()
  set(cpp ${out_dir}/qrc_raster_icons.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:icon_raster> ${out_dir} 40 ${svgs}
    COMMAND Qt5::rcc --name raster_icons_${prefix} --output ${cpp} ${qrc}
    DEPENDS icon_raster ${svgs} ${qrc}
    WORKING_DIRECTORY ${out_dir}
    COMMENT "Rendering the style sheet icons of ${target}"
    VERBATIM)
  set_source_files_properties(${cpp} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${cpp})
endfunction()
