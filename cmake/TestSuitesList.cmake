# Run by ctest through the file zelmar_add_test_suites generates: lists the program's suites when the program
# is newer than the last listing, then declares one test per suite. `program`, `listed`, `properties`,
# `directory`, `target` and `declared_by` come from that file.
if(NOT EXISTS "${program}")
    add_test("${target}_NOT_BUILT" "${target}_NOT_BUILT")
    return()
endif()
if(NOT EXISTS "${listed}" OR "${program}" IS_NEWER_THAN "${listed}" OR "${declared_by}" IS_NEWER_THAN "${listed}")
    execute_process(COMMAND "${program}" --gtest_list_tests WORKING_DIRECTORY "${directory}"
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0)
        # A program that cannot list its tests fails as a test of its own instead of vanishing from the run.
        file(WRITE "${listed}" "add_test([==[${target}_LISTING]==] [==[${program}]==] --gtest_list_tests)\n")
        include("${listed}")
        file(REMOVE "${listed}")
        return()
    endif()
    set(declarations "")
    string(REPLACE "\n" ";" lines "${output}")
    foreach(line IN LISTS lines)
        # A suite's line is flush left and ends its name with a dot; a comment may follow (typed suites).
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            string(APPEND declarations
                "add_test([==[${suite}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
                "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${directory}]==] "
                "${properties})\n")
        endif()
    endforeach()
    file(WRITE "${listed}" "${declarations}")
endif()
include("${listed}")
