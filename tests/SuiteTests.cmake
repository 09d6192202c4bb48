# Run by ctest before the tests: one ctest test per GoogleTest suite of a test program, run
# as one process with --gtest_filter=Suite.*, so that the program (and wx with it) starts
# once per suite instead of once per case. The cases named in SUITE_OWN_PROCESS keep a
# process of their own and are left out of their suite's filter.
#
# Set by the including file (SUITE_CONFIG_FILE): SUITE_EXE, SUITE_TARGET, SUITE_TESTS_FILE
# (the generated add_test lines, made again when the program, this script or the including
# file is newer), SUITE_OWN_PROCESS (Suite.Case names), SUITE_ENVIRONMENT and
# SUITE_PROPERTIES (for set_tests_properties), SUITE_CASE_SECONDS (the timeout is this much
# per case, at least SUITE_MIN_SECONDS).

# ctest reads this file with the policies of no particular CMake version: IN_LIST needs its own.
cmake_policy(SET CMP0057 NEW)

macro(sorvanta_suite_properties name cases)
  math(EXPR seconds "${cases} * ${SUITE_CASE_SECONDS}")
  if(seconds LESS SUITE_MIN_SECONDS)
    set(seconds ${SUITE_MIN_SECONDS})
  endif()
  set_tests_properties("${name}" PROPERTIES TIMEOUT ${seconds}
    ENVIRONMENT "${SUITE_ENVIRONMENT}" ${SUITE_PROPERTIES})
endmacro()

if(NOT EXISTS "${SUITE_EXE}")
  add_test("${SUITE_TARGET}_NOT_BUILT" "${SUITE_TARGET}_NOT_BUILT")
  sorvanta_suite_properties("${SUITE_TARGET}_NOT_BUILT" 1)
  return()
endif()

if(NOT EXISTS "${SUITE_TESTS_FILE}" OR "${SUITE_EXE}" IS_NEWER_THAN "${SUITE_TESTS_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${SUITE_TESTS_FILE}"
   OR "${SUITE_CONFIG_FILE}" IS_NEWER_THAN "${SUITE_TESTS_FILE}")
  execute_process(COMMAND "${SUITE_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    # A program that cannot list its cases is one failing test that shows why.
    add_test("${SUITE_TARGET}_NOT_LISTED" "${SUITE_EXE}" --gtest_list_tests)
    sorvanta_suite_properties("${SUITE_TARGET}_NOT_LISTED" 1)
    return()
  endif()

  # The listing: "Suite." lines, each followed by its "  Case" lines; parameterised ones
  # carry a "  # ..." comment after the name.
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite} 0)
      set(own_${suite} "")
    elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
      set(name "${suite}.${CMAKE_MATCH_1}")
      # list(FIND), not IN_LIST: ctest reads this file with the old policies.
      list(FIND SUITE_OWN_PROCESS "${name}" own_at)
      if(NOT own_at EQUAL -1)
        list(APPEND own_${suite} "${name}")
      else()
        math(EXPR cases_${suite} "${cases_${suite}} + 1")
      endif()
    endif()
  endforeach()

  set(text "# Made from ${SUITE_EXE} --gtest_list_tests by SuiteTests.cmake.\n")
  foreach(suite IN LISTS suites)
    set(tests "")
    if(cases_${suite} GREATER 0)
      set(filter "${suite}.*")
      if(own_${suite})
        string(REPLACE ";" ":" excluded "${own_${suite}}")
        string(APPEND filter "-${excluded}")
      endif()
      list(APPEND tests "${suite}|${filter}|${cases_${suite}}")
    endif()
    foreach(name IN LISTS own_${suite})
      list(APPEND tests "${name}|${name}|1")
    endforeach()
    foreach(test IN LISTS tests)
      string(REPLACE "|" ";" parts "${test}")
      list(GET parts 0 name)
      list(GET parts 1 filter)
      list(GET parts 2 cases)
      string(APPEND text "add_test([==[${name}]==] \"\${SUITE_EXE}\" [==[--gtest_filter=${filter}]==])\n")
      string(APPEND text "sorvanta_suite_properties([==[${name}]==] ${cases})\n")
    endforeach()
  endforeach()
  # A case named for a process of its own that the program does not have: a failing test.
  foreach(name IN LISTS SUITE_OWN_PROCESS)
    string(REGEX REPLACE "\\.[^.]*$" "" suite "${name}")
    if(NOT name IN_LIST own_${suite})
      string(APPEND text "add_test([==[${name}_NOT_FOUND]==] [==[${name}_NOT_FOUND]==])\n")
      string(APPEND text "sorvanta_suite_properties([==[${name}_NOT_FOUND]==] 1)\n")
    endif()
  endforeach()
  file(WRITE "${SUITE_TESTS_FILE}" "${text}")
endif()

include("${SUITE_TESTS_FILE}")
