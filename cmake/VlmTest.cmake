# vlm_add_test(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <name>]
#              [TIMEOUT <seconds>])
# One GoogleTest executable; every test case is registered with CTest separately.
# RESOURCE_LOCK: CTest runs no two tests holding the same lock at once.
# TIMEOUT: CTest stops a test case still running after so many seconds and reports it as
# failed by name (default VLM_TEST_TIMEOUT), so a hung one costs minutes, not the run. Cases
# given a longer TIMEOUT (the kill, fuzz and printing tests, up to minutes each) are started
# first: the short ones then fill the cores around them, and no long case runs alone at the
# end of a run on few cores. (A build folder that has run its tests orders them by the times
# CTest measured.)
# Qt runs headless in a UTF-8 locale, and the program and source folders of the build are
# passed to the test files that use them (VLM_PROGRAM_DIR, VLM_SOURCE_DIR).

# Every variable the tests run with.
set(VLM_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

# The longest test case outside the kill, fuzz and printing tests takes under 40 s on a
# loaded eight-core machine; a two-core one is about four times slower.
set(VLM_TEST_TIMEOUT 300)

function(vlm_add_test name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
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
  set(properties)
  if(ARG_RESOURCE_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
  # gtest_discover_tests splits every list among its PROPERTIES into separate words, so an
  # ENVIRONMENT given there keeps only its first variable; and what it is given reaches the
  # tests only when the executable is linked again. The environment and the timeout are set
  # after discovery instead, from a file every configure writes, on the tests discovery
  # lists in <name>_TESTS, the environment as one bracketed value.
  set(cost 0)
  if(ARG_TIMEOUT GREATER VLM_TEST_TIMEOUT)
    set(cost ${ARG_TIMEOUT})
  endif()
  set(properties_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${properties_script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES TIMEOUT ${ARG_TIMEOUT} COST ${cost}\n"
    "    ENVIRONMENT [==[${VLM_TEST_ENVIRONMENT}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties_script})
endfunction()
