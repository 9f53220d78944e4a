# corvane_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable per unit, run by CTest. Widget and browser tests need a display:
# the test script runs ctest under xvfb-run, and QT_QPA_PLATFORM stays unset so they get a real X server.
function(corvane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt5::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1;QT_LOGGING_RULES=*.debug=false;CORVANE_KEYCHAIN=off")
endfunction()
