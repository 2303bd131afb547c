# nerlo_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <k=v...>] [WRAPPER <cmd...>])
#
# One QtTest executable per unit. Every test runs with a fixed time zone and language, offscreen, and
# with HOME and the XDG folders inside a temporary folder (see tests/support/TestMain.h), so no test
# reads or writes the user's own files.
function(nerlo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT;WRAPPER;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE NerloTestSupport Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "TZ=Europe/Berlin;LANG=en_US.UTF-8;LC_ALL=;LANGUAGE=;QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
        TIMEOUT 300)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()
