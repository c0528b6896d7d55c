# Registers each test suite of a GoogleTest program (what comes before the dot of a test's name) as one ctest
# test. Starting a test program costs more than most of its tests (Qt, its fonts and the application object,
# about a tenth of a second of CPU each time), so one process per suite instead of one per test saves minutes
# of a run on a small machine, while suites still run side by side.
#
# The suites are listed when ctest starts, from the program itself (as gtest_discover_tests does in its
# PRE_TEST mode), and listed again only when the program was rebuilt.
#
#   zelmar_add_test_suites(<target> [ENVIRONMENT <VAR=value>...] [COST <n>])
function(zelmar_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COST" "ENVIRONMENT")
    list(JOIN arg_ENVIRONMENT ";" environment)
    set(properties "ENVIRONMENT [==[${environment}]==]")
    if(DEFINED arg_COST)
        string(APPEND properties " COST ${arg_COST}")
    endif()
    # A suite whose every test was skipped (or disabled) reads as skipped, not as passed.
    string(APPEND properties [=[ SKIP_REGULAR_EXPRESSION [==[\[  PASSED  \] 0 tests\.]==]]=])

    set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT "set(program [==[$<TARGET_FILE:${target}>]==])
set(listed [==[${listed}]==])
set(properties [====[${properties}]====])
set(directory [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(target [==[${target}]==])
set(declared_by [==[${include_file}]==])
include([==[${ZELMAR_TEST_SUITES_SCRIPT}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

set(ZELMAR_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake")
