# zentalo_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [LABELS <labels...>])
#
# One Qt Test executable per test class, registered with CTest. Every test runs
# with its own temporary XDG folders so that no test ever sees a real user's
# settings or records. GUI tests run on the offscreen platform unless a test
# says otherwise in its own environment. Every test program installs Qt's
# Japanese translation at start (tests/support/startup), as the program does.
function(zentalo_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test zentalo_test_support zentalo_test_startup ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(env
    "QT_QPA_PLATFORM=offscreen"
    "LANG=ja_JP.UTF-8"
    "ZENTALO_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/${name}.tmp")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
