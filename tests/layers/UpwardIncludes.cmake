# cmake -DPLANTED=<tests/layers/planted> -DWORK=<folder> -DCXX=<compiler> -P UpwardIncludes.cmake
# Builds the planted tree with the program's layer guard: every upward include, whatever its
# spelling, must fail its compile with the guard naming the header it read; the top layer's
# file with the same includes must compile, so the failures are the guard's and nothing else.
set(refused
  "AngleInclude|${PLANTED}/render/PageImage.h"
  "RelativeInclude|${PLANTED}/main/Version.h"
  "DottedInclude|${PLANTED}/main/Version.h")
set(faults)

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${PLANTED} -B ${WORK} -DCMAKE_CXX_COMPILER=${CXX}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The planted tree did not configure:\n${output}")
endif()

function(build target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target ${target}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(status ${status} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

build(DownwardIncludes)
if(NOT status EQUAL 0)
  list(APPEND faults "the top layer's downward includes did not compile:\n${output}")
endif()
foreach(case ${refused})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 target)
  list(GET case 1 header)
  build(${target})
  if(status EQUAL 0)
    list(APPEND faults "${target} compiled although it includes ${header}")
  elseif(NOT output MATCHES "LayerGuard: [^\n]*${target}\\.cpp [^\n]* reads ${header}, a header of a higher layer")
    list(APPEND faults "${target} failed, but not for its include of ${header}:\n${output}")
  else()
    string(REGEX MATCH "LayerGuard: [^\n]*${target}\\.cpp[^\n]*" refusal "${output}")
    message(STATUS "refused as expected: ${refusal}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
