# Fails when the given binary loads Qt Widgets or Qt Gui.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(libraries MATCHES "libQt6(Widgets|Gui)")
    message(FATAL_ERROR "${BINARY} links ${CMAKE_MATCH_0}:\n${libraries}")
endif()
message(STATUS "No Qt Widgets or Qt Gui in ${BINARY}")
