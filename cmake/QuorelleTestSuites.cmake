# Run after a test program is linked (cmake -P): lists its tests and writes one ctest entry per
# test suite, which runs that suite's tests in one process. A process per test would start Qt
# and the media back end again for every test; a suite shares the start and still runs apart
# from the other suites.
# In: TEST_EXECUTABLE, TEST_PROGRAM (the program's name), CTEST_FILE, TIMEOUT.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${errors}")
endif()

# Suite lines stand at the start of a line and end with "." (a parameterised suite may carry
# "  # TypeParam" or a prefix with "/"); test lines are indented.
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests")
endif()

set(content "")
foreach(suite IN LISTS suites)
  set(test "${TEST_PROGRAM}:${suite}")
  string(APPEND content
    "add_test([==[${test}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES TIMEOUT ${TIMEOUT})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
