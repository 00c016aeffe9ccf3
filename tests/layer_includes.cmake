# The layers' include rules, run by ctest as the test "layer_includes":
#
#   core                       nothing of drawing, files, the model, printing or Qt
#   drawing, files             nothing of the model, printing or Qt; drawing nothing of files
#   drawing/raster, /vector    Qt, but nothing of the model, printing or files, nor each other;
#                              what both share on Qt's side is in drawing/qt
#   ui/model                   nothing of Qt, printing or the Qt windows
#   place                      the gazetteer and the time-zone library, but nothing of drawing,
#                              files, the model, printing or Qt
#
# Fails with every forbidden include named, with the file that holds it.
#   cmake -DSOURCE_DIR=<the source tree> -P tests/layer_includes.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<source tree> -P layer_includes.cmake")
endif()

set(qt_include "<Q[A-Za-z]*>|<Qt[A-Za-z]+/")
set(rules
    "src/core|\"(drawing|files|ui|print)/|${qt_include}"
    "src/drawing|\"(ui|print|files)/|\"drawing/(raster|vector)/|${qt_include}"
    "src/drawing/qt|\"(ui|print|files)/|\"drawing/(raster|vector)/"
    "src/drawing/raster|\"(ui|print|files)/|\"drawing/vector/"
    "src/drawing/vector|\"(ui|print|files)/|\"drawing/raster/"
    "src/files|\"(drawing|ui|print)/|${qt_include}"
    "src/ui/model|\"(ui/qt|print)/|\"drawing/(raster|vector)/|${qt_include}"
    "src/place|\"(drawing|files|ui|print)/|${qt_include}")

set(faults "")
set(files_read 0)
foreach(rule IN LISTS rules)
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} folder)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${rule}" ${from} -1 forbidden)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR files_read "${files_read} + 1")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" included "${line}")
      if(included MATCHES "^(${forbidden})")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
        list(APPEND faults "${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(files_read EQUAL 0)
  message(FATAL_ERROR "no source read under ${SOURCE_DIR}")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that cross a layer:\n  ${text}")
endif()
message(STATUS "${files_read} files keep to their layer")
