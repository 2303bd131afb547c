# The environment every test and quick benchmark runs in: a fixed time zone and language. The categories a
# desktop may set one by one are emptied, which the C library and Qt read as unset.
set(NERLO_TEST_LOCALE "TZ=Europe/Berlin;LANG=en_US.UTF-8;LC_ALL=;LANGUAGE=")
foreach(category CTYPE NUMERIC TIME COLLATE MONETARY MESSAGES PAPER NAME ADDRESS TELEPHONE MEASUREMENT IDENTIFICATION)
    string(APPEND NERLO_TEST_LOCALE ";LC_${category}=")
endforeach()

# moc for the tests' own sources, without the include folders (see the script).
set(NERLO_TEST_MOC "${PROJECT_BINARY_DIR}/moc-without-include-folders.sh")
file(GENERATE OUTPUT "${NERLO_TEST_MOC}" INPUT "${PROJECT_SOURCE_DIR}/cmake/moc-without-include-folders.sh.in"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# nerlo_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <k=v...>] [WRAPPER <cmd...>])
#
# One QtTest executable per unit. Every test runs in NERLO_TEST_LOCALE, offscreen, and with HOME and the XDG
# folders inside a temporary folder (see tests/support/TestMain.h), so no test reads or writes the user's
# own files.
function(nerlo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT;WRAPPER;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC_EXECUTABLE "${NERLO_TEST_MOC}")
    target_link_libraries(${name} PRIVATE NerloTestSupport Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${NERLO_TEST_LOCALE};QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
        TIMEOUT 300)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# nerlo_bundle_info(<target> IDENTIFIER <id> [NAME <name>] [SHORT_VERSION <x.y.z>] [VERSION <build>]
#                   [APP_GROUP <group>])
#
# Generates the executable's own bundle-info record, "NerloBundleInfo.h" with `NerloBundle::bundleInfo()`,
# from resources/BundleInfo.h.in. A key left out is absent from the record, as a missing key would be.
# The update feed, its public key and the server address come from the build settings
# NERLO_UPDATE_FEED_URL, NERLO_UPDATE_PUBLIC_KEY and NERLO_SERVER_BASE_URL; the maker's links from
# NERLO_MAKER_SITE_URL, NERLO_SUPPORT_ADDRESS and NERLO_TIP_PAGE_URL.
function(nerlo_bundle_info target)
    cmake_parse_arguments(ARG "" "IDENTIFIER;NAME;SHORT_VERSION;VERSION;APP_GROUP" "" ${ARGN})
    set(fields "")
    foreach(pair IN ITEMS "IDENTIFIER=bundleIdentifier" "NAME=bundleName" "SHORT_VERSION=shortVersion"
                          "VERSION=bundleVersion" "APP_GROUP=appGroup")
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 key)
        list(GET pair 1 field)
        if(DEFINED ARG_${key})
            _nerlo_cxx_string(literal "${ARG_${key}}")
            string(APPEND fields "    info.${field} = ${literal};\n")
        endif()
    endforeach()
    if(NOT NERLO_UPDATE_FEED_URL STREQUAL "")
        _nerlo_cxx_string(literal "${NERLO_UPDATE_FEED_URL}")
        string(APPEND fields "    info.updateFeedURL = ${literal};\n")
    endif()
    if(NOT NERLO_UPDATE_PUBLIC_KEY STREQUAL "")
        _nerlo_cxx_string(literal "${NERLO_UPDATE_PUBLIC_KEY}")
        string(APPEND fields "    info.updatePublicKey = ${literal};\n")
    endif()
    _nerlo_cxx_string(literal "${NERLO_SERVER_BASE_URL}")
    string(APPEND fields "    info.serverBaseURL = ${literal};")
    foreach(pair IN ITEMS "NERLO_MAKER_SITE_URL=makerSiteURL" "NERLO_SUPPORT_ADDRESS=supportAddress"
                          "NERLO_TIP_PAGE_URL=tipPageURL")
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 setting)
        list(GET pair 1 field)
        _nerlo_cxx_string(literal "${${setting}}")
        string(APPEND fields "\n    info.${field} = ${literal};")
    endforeach()

    set(NERLO_BUNDLE_TARGET ${target})
    set(NERLO_BUNDLE_FIELDS "${fields}")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_bundle")
    configure_file("${PROJECT_SOURCE_DIR}/resources/BundleInfo.h.in" "${folder}/NerloBundleInfo.h" @ONLY)
    target_include_directories(${target} PRIVATE "${folder}")
endfunction()

# A C++ string literal (QStringLiteral of UTF-8 text) holding `value` exactly.
function(_nerlo_cxx_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    set(${out} "QStringLiteral(\"${value}\")" PARENT_SCOPE)
endfunction()

# nerlo_online_interface_version(<out> <header>)
#
# The version of the kit's online interface declared in <header>: the first 28 bits of the header's SHA-256,
# as a C++ integer literal. CMake runs again whenever the header changes, so the version always follows it.
function(nerlo_online_interface_version out header)
    file(SHA256 "${header}" digest)
    string(SUBSTRING "${digest}" 0 7 digest)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
    set(${out} "0x${digest}" PARENT_SCOPE)
endfunction()
