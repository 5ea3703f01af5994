# SPDX-License-Identifier: GPL-3.0-or-later
# Run after a test program is built (cmake -P): asks the program for its tests
# and writes the CTest file that runs them, one CTest test per test suite, named
# <program>/<suite>, each a process of its own that runs the suite's tests one
# after another. The test main checks after each test that it left no hook or
# process-wide object set, so the tests of a suite share the process safely. A
# suite named in OWN_PROCESS gets one process per test instead, named
# <suite>.<test>, for a test that needs a process nobody used before it.
#
# Expects TEST_EXECUTABLE, TEST_NAME (the program's name), TEST_WORKING_DIR,
# TEST_ENVIRONMENT (list), OWN_PROCESS (list of suites), CTEST_FILE and
# TEST_DISCOVERY_TIMEOUT.
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT ${TEST_DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A suite whose every test the program skips ends with this exit code, which
# CTest then shows as skipped; a suite where some tests ran shows as passed, and
# GoogleTest's output names the skipped ones.
set(skip_code 77)
set(environment ${TEST_ENVIRONMENT} "MULDREX_TEST_ALL_SKIPPED_EXIT=${skip_code}")

# One name a line: "Suite." (with "  # TypeParam = ..." for typed suites), then
# "  Test" (with "  # GetParam() = ..." for parameterised tests).
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  ([^ ]+)")
        set(test "${CMAKE_MATCH_1}")
        list(APPEND "tests_of_${suite}" "${test}")
        if(NOT test MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
            set("enabled_${suite}" TRUE)
        endif()
    elseif(line MATCHES "^([^ ]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set("tests_of_${suite}")
        set("enabled_${suite}" FALSE)
    endif()
endforeach()

function(quoted out text)
    set(guard "=")
    while(text MATCHES "]${guard}]")
        string(APPEND guard "=")
    endwhile()
    set(${out} "[${guard}[${text}]${guard}]" PARENT_SCOPE)
endfunction()

set(script "")
function(add_entry name filter disabled)
    quoted(qname "${name}")
    quoted(qexe "${TEST_EXECUTABLE}")
    quoted(qfilter "--gtest_filter=${filter}")
    quoted(qdir "${TEST_WORKING_DIR}")
    quoted(qenv "${environment}")
    string(APPEND script "add_test(${qname} ${qexe} ${qfilter} --gtest_brief=1)\n")
    string(APPEND script "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${qdir} "
                         "SKIP_RETURN_CODE ${skip_code} ENVIRONMENT ${qenv})\n")
    if(disabled)
        string(APPEND script "set_tests_properties(${qname} PROPERTIES DISABLED TRUE)\n")
    endif()
    set(script "${script}" PARENT_SCOPE)
endfunction()

foreach(suite IN LISTS suites)
    if(suite IN_LIST OWN_PROCESS)
        foreach(test IN LISTS "tests_of_${suite}")
            set(disabled FALSE)
            if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
                set(disabled TRUE)
            endif()
            add_entry("${suite}.${test}" "${suite}.${test}" ${disabled})
        endforeach()
    else()
        # A suite of disabled tests only stays listed as disabled, as its tests were.
        set(disabled TRUE)
        if(enabled_${suite})
            set(disabled FALSE)
        endif()
        add_entry("${TEST_NAME}/${suite}" "${suite}.*" ${disabled})
    endif()
endforeach()

file(WRITE "${CTEST_FILE}" "${script}")
