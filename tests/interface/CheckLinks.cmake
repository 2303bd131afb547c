# Fails when the given binary loads a library whose name matches FORBIDDEN (a regular expression).
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(libraries MATCHES "${FORBIDDEN}")
    message(FATAL_ERROR "${BINARY} links ${CMAKE_MATCH_0}:\n${libraries}")
endif()
