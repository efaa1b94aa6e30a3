# Run by CTest as it reads the tests (see vantrel_gtest_suites in VantrelTests.cmake): lists the
# test program's suites once after each build of it, and adds one test per suite, which runs the
# program through the runner with --gtest_filter=<Suite>.* and carries the labels and properties
# given.

# The suite names in --gtest_list_tests output: the lines that do not start with a space, less
# the dot and any "# TypeParam = ..." note.
function(vantrel_suites_of listing out_var)
    string(REPLACE "\r" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            list(APPEND suites "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${out_var} ${suites} PARENT_SCOPE)
endfunction()

# The CTest script lines of one test: its command and its properties.
function(vantrel_suite_test name filter out_var)
    set(words ${VANTREL_SUITES_RUNNER} "${VANTREL_SUITES_PROGRAM}" "--gtest_filter=${filter}"
        ${VANTREL_SUITES_ARGS})
    set(command)
    foreach(word IN LISTS words)
        string(APPEND command " [==[${word}]==]")
    endforeach()
    set(properties "LABELS [==[${VANTREL_SUITES_LABELS}]==]")
    foreach(word IN LISTS VANTREL_SUITES_PROPERTIES)
        string(APPEND properties " [==[${word}]==]")
    endforeach()
    set(${out_var} "add_test([==[${name}]==]${command})
set_tests_properties([==[${name}]==] PROPERTIES ${properties})
" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${VANTREL_SUITES_PROGRAM}")
    add_test("${VANTREL_SUITES_PREFIX}.NOT_BUILT" "${VANTREL_SUITES_PROGRAM}")
    set_tests_properties("${VANTREL_SUITES_PREFIX}.NOT_BUILT" PROPERTIES
                         LABELS "${VANTREL_SUITES_LABELS}")
    return()
endif()

if(NOT EXISTS "${VANTREL_SUITES_LISTING}" OR
   "${VANTREL_SUITES_PROGRAM}" IS_NEWER_THAN "${VANTREL_SUITES_LISTING}")
    execute_process(COMMAND ${VANTREL_SUITES_EMULATOR} "${VANTREL_SUITES_PROGRAM}"
                            --gtest_list_tests
                    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                    TIMEOUT 300)
    vantrel_suites_of("${listing}" suites)
    set(script "")
    if(NOT result EQUAL 0 OR NOT suites)
        # Nothing is lost: the whole program runs as one test, which shows why it cannot list.
        message(WARNING "${VANTREL_SUITES_PROGRAM} --gtest_list_tests failed (${result}): "
                        "${errors}")
        vantrel_suite_test("${VANTREL_SUITES_PREFIX}.all_suites" "*" script)
        # Listed again on the next run.
        file(WRITE "${VANTREL_SUITES_LISTING}.failed" "${script}")
        include("${VANTREL_SUITES_LISTING}.failed")
        file(REMOVE "${VANTREL_SUITES_LISTING}" "${VANTREL_SUITES_LISTING}.failed")
        return()
    endif()
    foreach(suite IN LISTS suites)
        vantrel_suite_test("${VANTREL_SUITES_PREFIX}.${suite}" "${suite}.*" lines)
        string(APPEND script "${lines}")
    endforeach()
    file(WRITE "${VANTREL_SUITES_LISTING}" "${script}")
endif()
include("${VANTREL_SUITES_LISTING}")
