# Checks that every file under SOURCE_DIR includes only from its own layer or
# a lower one, and that Qt stays in the qt/ folders:
#   cmake -DSOURCE_DIR=<dir> -P LayerIncludes.cmake
# The layers, lowest first, are the folders of src/ (docs/architecture.md
# says what each holds). A file names its includes from the source root
# ("camera/UsbLink.h"), so the first folder of an include is its layer.
# Exits non-zero, naming each offending line, when a file breaks a rule.
cmake_minimum_required(VERSION 3.20)

set(LAYERS platform base imaging settings files camera guiding processing sequencer autoguiding app)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "LayerIncludes: SOURCE_DIR '${SOURCE_DIR}' is not a folder")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(violations "")
foreach(source IN LISTS sources)
  string(REPLACE "/" ";" parts "${source}")
  list(GET parts 0 layer)
  list(FIND LAYERS "${layer}" rank)
  if(rank EQUAL -1)
    list(APPEND violations "${source}: folder '${layer}' is not a layer")
    continue()
  endif()
  set(inQt FALSE)
  if(source MATCHES "/qt/")
    set(inQt TRUE)
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    string(REPLACE "/" ";" includedParts "${included}")
    list(GET includedParts 0 includedLayer)
    list(FIND LAYERS "${includedLayer}" includedRank)
    if(includedRank EQUAL -1)
      list(APPEND violations "${source}: includes \"${included}\", which names no layer")
    elseif(includedRank GREATER rank)
      list(APPEND violations "${source}: includes \"${included}\" from ${includedLayer}/, above ${layer}/")
    endif()
    if(NOT inQt AND included MATCHES "/qt/")
      list(APPEND violations "${source}: includes \"${included}\" from a qt/ folder outside one")
    endif()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "${count} include(s) break the layers:\n  ${listed}")
endif()
list(LENGTH sources count)
message(STATUS "LayerIncludes: ${count} files, every include from the same layer or below")
