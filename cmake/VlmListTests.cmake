# Run after a test executable is linked (cmake -P): lists its cases and writes the CTest tests
# that run them into OUTPUT, one test a case (UNIT case) or one a test suite (UNIT suite, named
# by the suite, its cases run in one process).
# The tests' names go to <TARGET>_TESTS, for the properties every test of the target shares, and
# the number of cases each runs to <TARGET>_CASES.
# Given: TARGET, EXECUTABLE, WORKING_DIRECTORY, OUTPUT, UNIT, COST (0: by the number of cases).
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# "Suite." lines, each followed by "  Case" lines; either may end in a "  # ..." comment.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite})
  elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
    list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(text "")
set(names)
set(counts)
macro(vlm_listed_test name filter cost cases)
  string(APPEND text
    "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES"
    " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] COST ${cost})\n")
  string(APPEND names " [==[${name}]==]")
  string(APPEND counts " ${cases}")
endmacro()
foreach(suite IN LISTS suites)
  if(UNIT STREQUAL "suite")
    list(LENGTH cases_${suite} cases)
    # Without a cost given, the suites with more cases start earlier.
    set(cost ${COST})
    if(cost EQUAL 0)
      set(cost ${cases})
    endif()
    vlm_listed_test("${suite}" "${suite}.*" ${cost} ${cases})
  else()
    foreach(case IN LISTS cases_${suite})
      vlm_listed_test("${suite}.${case}" "${suite}.${case}" ${COST} 1)
    endforeach()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${text}set(${TARGET}_TESTS${names})\nset(${TARGET}_CASES${counts})\n")
