# cmake -DPLANTED=<tests/layers/planted> -P ScanPlanted.cmake
# Runs the include scan (LayerIncludes.cmake) over the planted tree: it must name every
# upward include there, also the ones in headers no compile of their layer reads
# (platform/Helper.h, included only from main/; store/Store.h, included from nowhere), and
# nothing of the top layer, which includes the same headers downwards.
set(expected
  "platform/Helper.h: #include \"../main/Version.h\""
  "platform/RelativeInclude.cpp: #include \"../main/Version.h\""
  "forms/AngleInclude.cpp: #include <render/PageImage.h>"
  "forms/nested/NestedInclude.cpp: #include <main/Version.h>"
  "render/DottedInclude.cpp: #include \"render/../main/Version.h\""
  "store/Store.h: #include <QString>")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PLANTED} -P ${CMAKE_CURRENT_LIST_DIR}/LayerIncludes.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(faults)
if(status EQUAL 0)
  list(APPEND faults "the scan passed the planted tree")
endif()
foreach(line ${expected})
  string(FIND "${output}" "${line}" at)
  if(at LESS 0)
    list(APPEND faults "the scan did not name ${line}")
  endif()
endforeach()
string(REGEX MATCHALL "[^\n ]+: #[^\n]*" named "${output}")
list(LENGTH named count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  list(APPEND faults "the scan named ${count} includes, not ${wanted}")
endif()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}\n${output}")
endif()
message(STATUS "the scan names every planted include:\n${output}")
