# Tests: every CTest test carries one or more of these labels, so that a lane is a label filter
# (the "quick" test preset leaves out windows, packaging and endurance). The test
# source.test_labels fails naming any test without a label or with another one.
#   unit       rules and platform code tested in-process (GoogleTest)
#   gl         OpenGL pixel tests rendered offscreen
#   source     the sources and the build's structure: layering, format, libraries, generated files
#   linux      the Linux program and its platform library
#   windows    the Windows build, run under Wine
#   e2e        a real program driven from outside: its windows, displays and input
#   plain_gl   the plain OpenGL 1.1 lane
#   packaging  the release packages and what they ship
#   endurance  long runs: many starts and stops, minutes of frames
set(VANTREL_TEST_LABELS unit gl source linux windows e2e plain_gl packaging endurance)

# Fails the configuration when a test would carry no label or one not in the list.
function(vantrel_check_test_labels name labels)
    if(NOT labels)
        message(FATAL_ERROR "test ${name} has no label (one of: ${VANTREL_TEST_LABELS})")
    endif()
    foreach(label IN LISTS labels)
        if(NOT label IN_LIST VANTREL_TEST_LABELS)
            message(FATAL_ERROR "test ${name}: '${label}' is not a test label "
                                "(one of: ${VANTREL_TEST_LABELS})")
        endif()
    endforeach()
endfunction()

# vantrel_test(NAME <name> LABELS <label>... COMMAND <command>... [PROPERTIES <property>...]):
# add_test with its labels and any further test properties.
function(vantrel_test)
    cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME" "LABELS;COMMAND;PROPERTIES")
    vantrel_check_test_labels(${T_NAME} "${T_LABELS}")
    add_test(NAME ${T_NAME} COMMAND ${T_COMMAND})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" ${T_PROPERTIES})
endfunction()

# vantrel_gtest_suites(<target> PREFIX <prefix> LABELS <label>... [RUNNER <command>...]
#                      [ARGS <argument>...] [PROPERTIES <property>...]): one CTest entry
# <prefix>.<Suite> per GoogleTest suite of the test program, so that a failure names its suite;
# each runs the program through the runner (the cross-compiling emulator when none is given).
# The suites are read from the program's own --gtest_list_tests (through the emulator, when there
# is one) when CTest starts after the program was built (cmake/GTestSuites.cmake).
function(vantrel_gtest_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 S "" "PREFIX" "LABELS;RUNNER;ARGS;PROPERTIES")
    if(NOT S_RUNNER)
        set(S_RUNNER ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    vantrel_check_test_labels(${S_PREFIX} "${S_LABELS}")
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(VANTREL_SUITES_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(VANTREL_SUITES_EMULATOR [==[${CMAKE_CROSSCOMPILING_EMULATOR}]==])
set(VANTREL_SUITES_RUNNER [==[${S_RUNNER}]==])
set(VANTREL_SUITES_PREFIX [==[${S_PREFIX}]==])
set(VANTREL_SUITES_ARGS [==[${S_ARGS}]==])
set(VANTREL_SUITES_LABELS [==[${S_LABELS}]==])
set(VANTREL_SUITES_PROPERTIES [==[${S_PROPERTIES}]==])
set(VANTREL_SUITES_LISTING [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
