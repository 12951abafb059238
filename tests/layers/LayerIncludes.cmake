# cmake -DSOURCE_DIR=<repository> -P LayerIncludes.cmake
# Fails naming every include of a higher layer's header, lowest layer first, and every Qt
# header in store/, which holds no Qt. The build refuses such an include only in a file one
# of its own layer's targets compiles; this reads every header too, also the ones included
# only from higher layers or from nowhere. It reads the include's text, so a path in a
# higher layer's folder is caught in each spelling: "main/X.h", <main/X.h>, "../main/X.h",
# "render/../main/X.h".
# The layers, lowest first, as the build guards them (VLM_LAYERS).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VlmLayers.cmake)
set(layers ${VLM_LAYERS})
set(faults)

# Adds to `faults` every include line of a file of `layer` that matches `pattern`.
function(refuse_includes layer pattern)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "${pattern}")
    foreach(line ${includes})
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      list(APPEND faults "${name}: ${line}")
    endforeach()
  endforeach()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

list(LENGTH layers count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET layers ${index} layer)
  list(SUBLIST layers ${index} -1 higher)
  list(REMOVE_AT higher 0)
  if(NOT higher)
    break()
  endif()
  string(JOIN "|" above ${higher})
  refuse_includes(${layer} "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*/)?(${above})/")
endforeach()
refuse_includes(store "^[ \t]*#[ \t]*include[ \t]*<Q")
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers (a higher layer, or Qt in store/):\n${text}")
endif()
