# The fuzz targets' quick regression run: each target of tests/fuzz/targets.txt built with the
# normal compiler, without libFuzzer, its reader's files with AddressSanitizer and
# UndefinedBehaviorSanitizer and the rest of the portable core as it is, replays the kept corpus
# (tests/fuzz/corpus/<target>/) and the hand-written seeds once. The campaign itself runs on demand
# (scripts/fuzz.sh).

set(VANTREL_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/fuzz/targets.txt VANTREL_FUZZ_TARGETS REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/tests/fuzz/targets.txt)
foreach(line IN LISTS VANTREL_FUZZ_TARGETS)
    string(REPLACE " " ";" words "${line}")
    list(POP_FRONT words target)
    list(TRANSFORM words PREPEND ${CMAKE_SOURCE_DIR}/)
    set(replay vantrel_fuzz_replay_${target})
    add_executable(${replay} ${CMAKE_SOURCE_DIR}/tests/fuzz/${target}_fuzz.cpp
                   ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp ${words})
    target_link_libraries(${replay} PRIVATE vantrel_core)
    target_compile_options(${replay} PRIVATE ${VANTREL_FUZZ_SANITIZERS})
    target_link_options(${replay} PRIVATE ${VANTREL_FUZZ_SANITIZERS})
    vantrel_warnings(${replay})
    set(inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${target})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${target})
        list(APPEND inputs ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${target})
    endif()
    vantrel_test(NAME fuzz_replay.${target} LABELS unit COMMAND ${replay} ${inputs}
                 PROPERTIES ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endforeach()
