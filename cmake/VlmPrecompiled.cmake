# Precompiled headers: the Qt Widgets and standard headers (and GoogleTest's, in the tests)
# that nearly every target includes are compiled once for the whole build, and every target
# that compiles against Qt Widgets reuses them. Each target is one file in the unity build, so
# a header each target reads would otherwise be compiled once a target: some sixty times. A
# target takes the headers by its -include; its own includes stay as written, and the layer
# check reads them as before. store/ compiles without Qt and takes none.
#
# A precompiled file is valid only for compiles with its compile options and no fewer
# definitions, so the two holders below define only what every Qt Widgets target has.
#
# With gcc, the standard headers read from the precompiled file lose their mark as system
# headers: gcc then also warns inside them, and the warnings-as-errors build fails on what it
# finds there. Its -Warray-bounds took a std::string built by operator+ from a literal for an
# overrun; such code is written otherwise (tests/render/RasterTest.cpp).
option(VLM_PRECOMPILED_HEADERS "Compile the common Qt and standard headers once" ON)

set(vlm_precompiled_program_headers
  <algorithm> <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <vector>
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFile> <QFont> <QImage>
  <QLabel> <QLineEdit> <QPainter> <QPushButton> <QScrollBar> <QString> <QStringList>
  <QTimer> <QTreeWidgetItem> <QWidget>)

# Sets `out` to the targets whose usage requirements `target`'s compiles take: the libraries it
# links and, through them, every library they pass on (not those they only link).
function(vlm_compiled_against target out)
  set(found)
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending item)
    # Link-only entries, and the markers of a call made in another folder, carry no headers.
    if(item MATCHES "^(\\$<|::@)" OR NOT TARGET ${item} OR item IN_LIST found)
      continue()
    endif()
    list(APPEND found ${item})
    get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND pending ${passed})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# vlm_precompile_headers(): gives every target defined so far its precompiled headers; call it
# once every target is defined.
function(vlm_precompile_headers)
  if(NOT VLM_PRECOMPILED_HEADERS)
    return()
  endif()
  set(holders ${CMAKE_BINARY_DIR}/precompiled)
  file(CONFIGURE OUTPUT ${holders}/holder.cpp
    CONTENT "// Compiled only to make the precompiled headers.\n")
  add_library(vlm_program_headers OBJECT ${holders}/holder.cpp)
  target_link_libraries(vlm_program_headers PRIVATE Qt6::Widgets)
  target_precompile_headers(vlm_program_headers PRIVATE ${vlm_precompiled_program_headers})
  add_library(vlm_test_headers OBJECT ${holders}/holder.cpp)
  target_link_libraries(vlm_test_headers PRIVATE Qt6::Widgets GTest::gtest)
  target_precompile_headers(vlm_test_headers PRIVATE ${vlm_precompiled_program_headers}
    <gtest/gtest.h>)
  # Without its build time in the precompiled file, ccache can cache the compiles that use it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(vlm_program_headers PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    target_compile_options(vlm_test_headers PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()

  vlm_folder_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR
       target MATCHES "^vlm_(program|test)_headers$")
      continue()
    endif()
    vlm_compiled_against(${target} against)
    if(NOT Qt6::Widgets IN_LIST against)
      continue()
    endif()
    if(GTest::gtest IN_LIST against)
      target_precompile_headers(${target} REUSE_FROM vlm_test_headers)
    else()
      target_precompile_headers(${target} REUSE_FROM vlm_program_headers)
    endif()
  endforeach()
endfunction()
