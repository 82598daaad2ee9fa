# Run by ctest (a test include file): adds one test per test suite of a gtest program,
# which runs all of the suite's tests in one process. Starting a process that makes a
# client costs more than most tests take, above all under the sanitizers, so a test per
# suite rather than per test spares most of the run; the suites still run side by side.
# Set by the include file: DUNMARRA_EXE (the program), DUNMARRA_NAME (the tests' prefix).

if(NOT EXISTS "${DUNMARRA_EXE}")
    # Not built: a test that fails and says so.
    add_test("${DUNMARRA_NAME}/NOT_BUILT" "${DUNMARRA_EXE}")
    return()
endif()

set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${DUNMARRA_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    # The listing failed: its test runs the listing again, so the failure shows.
    add_test("${DUNMARRA_NAME}/LISTING" "${DUNMARRA_EXE}" --gtest_list_tests)
    return()
endif()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts in the first column: "Suite." or "Prefix/Suite.  # TypeParam…".
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${DUNMARRA_NAME}/${suite}" "${DUNMARRA_EXE}" "--gtest_filter=${suite}.*")
        set_tests_properties("${DUNMARRA_NAME}/${suite}" PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endforeach()
