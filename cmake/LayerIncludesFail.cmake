# The layer check must refuse a planted violation, naming it:
#   cmake -DSOURCE_DIR=<dir> -DEXPECTED=<text> -P LayerIncludesFail.cmake
execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${SOURCE_DIR} -P "${CMAKE_CURRENT_LIST_DIR}/LayerIncludes.cmake"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed ${SOURCE_DIR}, which breaks the layers:\n${out}${err}")
endif()
string(FIND "${err}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The layer check failed without naming '${EXPECTED}':\n${err}")
endif()
message(STATUS "Refused as it should be: ${EXPECTED}")
