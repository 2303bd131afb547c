# Fails when the widget's executable loads Qt Sql (the store) or carries any code of the kit.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE libraries RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(libraries MATCHES "libQt6Sql")
    message(FATAL_ERROR "${BINARY} loads Qt Sql:\n${libraries}")
endif()
# The kit is a static library, so its code would sit inside the executable: look for its symbols. The
# bundle-info record every executable carries is a plain struct of the kit's headers, not kit code.
execute_process(COMMAND nm -C ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${BINARY}")
endif()
string(REGEX REPLACE "QuendrelKit::BundleInfo[A-Za-z_:~]*" "" symbols "${symbols}")
if(symbols MATCHES "QuendrelKit::[A-Za-z_:]+")
    message(FATAL_ERROR "${BINARY} carries the kit's ${CMAKE_MATCH_0}")
endif()
message(STATUS "${BINARY} loads neither Qt Sql nor the kit")
