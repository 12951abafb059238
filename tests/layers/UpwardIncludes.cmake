# cmake -DPLANTED=<tests/layers/planted> -DWORK=<folder> -DCXX=<compiler> -P UpwardIncludes.cmake
# Builds the planted tree with the program's layer guard: every upward include, whatever its
# spelling, must fail its compile with the guard naming the header it read; the top layer's
# file with the same includes must compile, so the failures are the guard's and nothing else.
# The tree is copied to a folder with a blank in its name, where the links are added, and
# configured through a link to that folder, so the guard must resolve links both in the
# headers it reads and in the folders it refuses.
set(tree "${WORK}/planted tree")
set(linked "${WORK}/linked tree")
set(build "${WORK}/planted build")
file(REMOVE_RECURSE ${WORK})
file(COPY ${PLANTED}/ DESTINATION ${tree})
file(CREATE_LINK ../main/Version.h ${tree}/platform/Link.h SYMBOLIC)
file(CREATE_LINK ../main ${tree}/platform/up SYMBOLIC)
file(CREATE_LINK ${tree} ${linked} SYMBOLIC)
file(REAL_PATH ${tree} real)

set(refused
  "AngleInclude|${real}/render/PageImage.h"
  "RelativeInclude|${real}/main/Version.h"
  "DottedInclude|${real}/main/Version.h"
  "NestedInclude|${real}/main/Version.h"
  "LinkedFile|${real}/main/Version.h"
  "LinkedFolder|${real}/main/Version.h"
  "ProcInclude|${real}/main/Version.h")
set(faults)

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${linked} -B ${build} -DCMAKE_CXX_COMPILER=${CXX}
    -DVLM_LAYERS_MODULE=${CMAKE_CURRENT_LIST_DIR}/../../cmake/VlmLayers.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The planted tree did not configure:\n${output}")
endif()

function(build target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${target}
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
  string(REGEX MATCH "LayerGuard: [^\n]*/${target}\\.cpp \\(layer [a-z]+\\) reads [^\n]*" refusal "${output}")
  # Found as text: the header's path may hold characters a pattern would read otherwise.
  string(FIND "${refusal}" " reads ${header}, a header of a higher layer" at)
  if(status EQUAL 0)
    list(APPEND faults "${target} compiled although it includes ${header}")
  elseif(at LESS 0)
    list(APPEND faults "${target} failed, but not for its include of ${header}:\n${output}")
  else()
    message(STATUS "refused as expected: ${refusal}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
