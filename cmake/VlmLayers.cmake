# The program's layers, lowest first: a layer's code includes only its own headers and those
# of the layers below it. vlm_guard_layer(<layer> <targets...>) makes the build refuse, for
# every C++ file of the targets, a header read from a higher layer's folder (in the sources
# or in the build), through the compiler launcher cmake/LayerGuard. store/ links no Qt, so a
# Qt header there does not compile either. vlm_guard_layer_folder(<layer>) guards every
# target defined in the layer's folder and in the folders it adds below it.
# A header that no file of its own layer compiles is never checked by the build:
# tests/layers/LayerIncludes.cmake scans the include lines of every file for that.
set(VLM_LAYERS store platform forms render main)

function(vlm_guard_layer layer)
  list(FIND VLM_LAYERS ${layer} index)
  if(index LESS 0)
    message(FATAL_ERROR "vlm_guard_layer: ${layer} is not a layer (${VLM_LAYERS})")
  endif()
  list(SUBLIST VLM_LAYERS ${index} -1 higher)
  list(REMOVE_AT higher 0)
  set(folders)
  foreach(above ${higher})
    list(APPEND folders ${CMAKE_SOURCE_DIR}/${above} ${CMAKE_BINARY_DIR}/${above})
  endforeach()
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
        ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LayerGuard ${layer} ${folders} -- ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
  endforeach()
endfunction()

# Sets `out` to the targets defined in `folder` and in every folder added below it:
# BUILDSYSTEM_TARGETS holds only a folder's own.
function(vlm_folder_targets folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${below})
    vlm_folder_targets(${subfolder} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vlm_guard_layer_folder layer)
  vlm_folder_targets(${CMAKE_CURRENT_SOURCE_DIR}/${layer} targets)
  vlm_guard_layer(${layer} ${targets})
endfunction()
