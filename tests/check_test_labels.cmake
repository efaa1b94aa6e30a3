# Every test of the build carries at least one label, and only labels of the list:
#   cmake -DCTEST=ctest -DBUILD_DIR=build/linux -DLABELS="unit;gl;..." -P check_test_labels.cmake
# CTest's own account of the tests is read, so the tests it makes when it starts (GoogleTest's)
# count too.
cmake_minimum_required(VERSION 3.25)
set(allowed ${LABELS})
list(JOIN allowed "|" any_allowed)

# The names of the tests `ctest -N <arguments>` lists.
function(listed_tests out_var)
    execute_process(COMMAND ${CTEST} -N ${ARGN} WORKING_DIRECTORY ${BUILD_DIR}
                    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
    endif()
    string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${listing}")
    set(names)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
        list(APPEND names "${name}")
    endforeach()
    set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

set(faults 0)
listed_tests(unlabelled -LE "^(${any_allowed})$")
foreach(name IN LISTS unlabelled)
    message("${name}: no label of the list (give it one of: ${allowed})")
    math(EXPR faults "${faults} + 1")
endforeach()

execute_process(COMMAND ${CTEST} --print-labels WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE printed)
string(REGEX MATCHALL "\n  [^\n]+" used "${printed}")
foreach(label IN LISTS used)
    string(STRIP "${label}" label)
    if(NOT label IN_LIST allowed)
        listed_tests(carriers -L "^${label}$")
        message("'${label}' is not one of the labels ${allowed}; carried by: ${carriers}")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} faults in the tests' labels")
endif()
message("every test carries its labels")
