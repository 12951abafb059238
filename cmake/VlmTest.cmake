# vlm_add_test(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <name>]
#              [TIMEOUT <seconds>])
# One GoogleTest executable. Each of its test suites is one CTest test, named by the suite,
# whose cases run one after another in one process: a process start with its Qt application
# costs more than most cases, several times more under AddressSanitizer. A failing case is
# named in the test's output.
# RESOURCE_LOCK: CTest runs no two tests holding the same lock at once.
# TIMEOUT: CTest stops a case still running after so many seconds and reports it as failed by
# name (default VLM_TEST_TIMEOUT), so a hung one costs minutes, not the run; a suite of more
# cases is given as many times that, three at most. Cases given a longer TIMEOUT (the kill,
# fuzz and printing tests, up to minutes each) are each a CTest test of their own, started
# first: the short ones then fill the cores around them, and no long case runs alone at the
# end of a run on few cores. Among the other suites, those with more
# cases start first. (A build folder that has run its tests orders them by the times CTest
# measured.)
# A test of which every case was skipped ends with exit code 77 (tests/support/TestMain.cpp)
# and CTest reports it as skipped.
# Qt runs headless in a UTF-8 locale, and the program and source folders of the build are
# passed to the test files that use them (VLM_PROGRAM_DIR, VLM_SOURCE_DIR).

set(VLM_LIST_TESTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VlmListTests.cmake)

# Every variable the tests run with.
set(VLM_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

# The longest test case outside the kill, fuzz and printing tests takes under 40 s on a
# loaded eight-core machine; a two-core one is about four times slower.
set(VLM_TEST_TIMEOUT 300)

function(vlm_add_test name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vlm_test_main)
  # The build's folders reach only the files that name them: on every compile they would make
  # it differ between clones in other folders, which then could not share the compiler cache.
  foreach(source ${ARG_SOURCES})
    file(STRINGS ${source} uses REGEX "VLM_(PROGRAM|SOURCE)_DIR" LIMIT_COUNT 1)
    if(uses)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
        VLM_PROGRAM_DIR="${VLM_PROGRAM_DIR}" VLM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  vlm_uses_program_folder(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VLM_TEST_TIMEOUT})
  endif()
  if(ARG_TIMEOUT GREATER VLM_TEST_TIMEOUT)
    set(unit case)
    set(cost ${ARG_TIMEOUT})
  else()
    set(unit suite)
    set(cost 0)
  endif()
  # The tests are listed once the executable is linked, since the cases of a parameterized
  # suite are known only to it; the executable's environment and timeout are set on them from
  # a file every configure writes, so that a change of them needs no new link.
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TARGET=${name} -D EXECUTABLE=$<TARGET_FILE:${name}>
      -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D OUTPUT=${listed} -D UNIT=${unit}
      -D COST=${cost} -P ${VLM_LIST_TESTS_SCRIPT}
    BYPRODUCTS ${listed}
    VERBATIM)
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock "RESOURCE_LOCK ${ARG_RESOURCE_LOCK}")
  endif()
  set(included ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${included}
    "if(EXISTS [==[${listed}]==])\n"
    "  include([==[${listed}]==])\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    SKIP_RETURN_CODE 77 ENVIRONMENT [==[${VLM_TEST_ENVIRONMENT}]==] ${lock})\n"
    "  foreach(test cases IN ZIP_LISTS ${name}_TESTS ${name}_CASES)\n"
    "    if(cases GREATER 3)\n"
    "      set(cases 3)\n"
    "    endif()\n"
    "    math(EXPR timeout \"\${cases} * ${ARG_TIMEOUT}\")\n"
    "    set_tests_properties(\${test} PROPERTIES TIMEOUT \${timeout})\n"
    "  endforeach()\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${included})
endfunction()
