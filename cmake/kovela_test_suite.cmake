# One GoogleTest executable per layer, its cases discovered by CTest.
#
#   kovela_test_suite(<name>
#     SOURCES <file>...             the suite's sources, one word each
#     LIBRARIES <target>...         what it links besides the shared test helpers
#     [DATA]                        KOVELA_TEST_DATA names the suite's data/ folder
#     [DEFINITIONS <definition>...] further compile definitions, in this order
#     [INCLUDES <folder>...]        further include folders
#     [LABELS <label>...]           CTest labels of every case ("gui": needs a display)
#     [RESOURCE_LOCK <resource>])   cases that must not run at the same time as others holding it
include(GoogleTest)

function(kovela_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 SUITE "DATA" "RESOURCE_LOCK"
                        "SOURCES;LIBRARIES;DEFINITIONS;INCLUDES;LABELS")
  if(SUITE_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kovela_test_suite(${name}): unknown arguments ${SUITE_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${SUITE_SOURCES})
  target_link_libraries(${name} PRIVATE kovela_test_support ${SUITE_LIBRARIES})
  if(SUITE_INCLUDES)
    target_include_directories(${name} PRIVATE ${SUITE_INCLUDES})
  endif()
  set(definitions)
  if(SUITE_DATA)
    list(APPEND definitions KOVELA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
  list(APPEND definitions ${SUITE_DEFINITIONS})
  if(definitions)
    target_compile_definitions(${name} PRIVATE ${definitions})
  endif()
  # Every suite expects the German interface, whatever the locale of the machine (CI may run with
  # LANG unset or C.UTF-8); the programs the tests start choose their language from it.
  set(properties ENVIRONMENT "LANGUAGE=de_DE:de")
  if(SUITE_LABELS)
    list(APPEND properties LABELS ${SUITE_LABELS})
  endif()
  if(SUITE_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${SUITE_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()
