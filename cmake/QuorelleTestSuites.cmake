# Run after a test program is linked (cmake -P): lists its tests and writes one ctest entry per
# test suite, which runs that suite's tests in one process. A process per test would start Qt
# and the media back end again for every test; a suite shares the start and still runs apart
# from the other suites.
# In: TEST_EXECUTABLE, TEST_PROGRAM (the program's name), CTEST_FILE, TIMEOUT (the limit of a
# suite never timed), COST_FILE (ctest's record of the times the suites took, if any),
# SHIPPED_COST_FILE (the times the suites took in a whole run, kept with the sources), TEMP_ROOT
# (the folder below which each suite gets a temporary folder of its own).
#
# A suite's limit is nine times its recorded time, at least 90 s and at most TIMEOUT: a busy
# thread per core makes a suite up to three times slower, and so loaded it still takes at most a
# third of its limit; a freeze costs minutes, not ten. The program learns its limit
# (QUORELLE_TEST_TIMEOUT) and, shortly before it, names the test that hangs.
#
# The suites come from the program's JSON listing, read with string(JSON): the printed listing
# carries parameter values ("# GetParam() = ...") that may hold ";", "[" or a trailing "\",
# and a CMake list made of its lines splits, joins or drops entries on them. The printed
# listing is still read, line by line with regular expressions, as a second witness: when the
# two disagree, or the entries would not cover exactly the tests the program lists, the build
# of the test program fails rather than let ctest pass over tests it never ran.

cmake_minimum_required(VERSION 3.25)

# A failed listing must not leave the entries of an older build behind: without the file, the
# program's ctest entry reports that it was not built.
file(REMOVE "${CTEST_FILE}")
set(json_file "${CTEST_FILE}.listing.json")
file(REMOVE "${json_file}")

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_output=json:${json_file}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${errors}")
endif()
if(NOT EXISTS "${json_file}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} wrote no JSON listing of its tests")
endif()
file(READ "${json_file}" json)
file(REMOVE "${json_file}")

function(quorelle_listing_error text)
  message(FATAL_ERROR "The tests of ${TEST_EXECUTABLE} cannot be registered: ${text}")
endfunction()

# ---- The JSON listing: suites and their test counts -----------------------------------------
string(JSON total ERROR_VARIABLE json_error GET "${json}" tests)
if(json_error)
  quorelle_listing_error("its JSON listing has no test count (${json_error})")
endif()
string(JSON suite_count ERROR_VARIABLE json_error LENGTH "${json}" testsuites)
if(json_error)
  quorelle_listing_error("its JSON listing has no suites (${json_error})")
endif()
if(suite_count EQUAL 0 OR total EQUAL 0)
  quorelle_listing_error("it lists no tests")
endif()

set(suites "")
set(covered 0)
math(EXPR last "${suite_count} - 1")
foreach(i RANGE ${last})
  # One parse of the whole listing per suite; the rest reads the suite's own small object.
  string(JSON suite GET "${json}" testsuites ${i})
  string(JSON name GET "${suite}" name)
  string(JSON tests LENGTH "${suite}" testsuite)
  string(JSON stated GET "${suite}" tests)
  # The entry's filter is "<suite>.*": a suite name must be one plain filter word.
  if(NOT name MATCHES "^[A-Za-z0-9_/]+$")
    quorelle_listing_error("the suite name \"${name}\" cannot stand in a test filter")
  endif()
  if(NOT tests EQUAL stated OR tests EQUAL 0)
    quorelle_listing_error("the suite ${name} lists ${tests} tests but counts ${stated}")
  endif()
  if(name IN_LIST suites)
    quorelle_listing_error("the suite ${name} is listed twice")
  endif()
  list(APPEND suites "${name}")
  math(EXPR covered "${covered} + ${tests}")
endforeach()
if(NOT covered EQUAL total)
  quorelle_listing_error("its suites hold ${covered} tests but the program counts ${total}")
endif()

# ---- The printed listing, the second witness ------------------------------------------------
# Suite lines stand at the start of a line and end with "." (a typed suite adds "  # TypeParam
# = ..."); test lines are indented by two blanks. Only the first characters of a line are
# matched, so what a parameter prints after them cannot change the count.
string(REGEX MATCHALL "\n[A-Za-z0-9_/]+\\." printed_suites "\n${listing}")
string(REGEX MATCHALL "\n  [A-Za-z0-9_]" printed_tests "\n${listing}")
list(TRANSFORM printed_suites REPLACE "^\n(.*)\\.$" "\\1")
list(LENGTH printed_tests printed_total)
set(listed "${suites}")
list(SORT listed)
list(SORT printed_suites)
if(NOT listed STREQUAL printed_suites)
  quorelle_listing_error("the printed listing names the suites\n  ${printed_suites}\n"
                         "but the JSON listing names\n  ${listed}")
endif()
if(NOT printed_total EQUAL total)
  quorelle_listing_error("the printed listing holds ${printed_total} tests but the JSON listing ${total}")
endif()

# ---- The recorded times: lines "<test> <runs> <average seconds>", then "---" ---------------
function(quorelle_read_times file out)
  set(times "")
  if(file AND EXISTS "${file}")
    file(STRINGS "${file}" cost_lines)
    foreach(line IN LISTS cost_lines)
      if(line STREQUAL "---")
        break()
      endif()
      if(line MATCHES "^${TEST_PROGRAM}:([A-Za-z0-9_/]+) [0-9]+ ([0-9.]+)$")
        list(APPEND times "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endif()
  set(${out} "${times}" PARENT_SCOPE)
endfunction()
quorelle_read_times("${COST_FILE}" recorded)
# A fresh build folder has no times of its own, and ctest would start the suites in the order
# they are listed: a long suite met last keeps one core busy after all the others have ended.
# The shipped times order them longest first (ctest's COST) and set no limit: a limit comes
# only from this machine's own record.
quorelle_read_times("${SHIPPED_COST_FILE}" shipped)

# ---- One entry per suite ------------------------------------------------------------------
# A suite's temporary folder is named short (the program's letter and the suite's number); the
# windows show paths below it, and no test may depend on its length (the run as an ordinary user,
# scripts/test-as-ordinary-user, gives it a long one).
string(SUBSTRING "${TEST_PROGRAM}" 0 1 folder_letter)
if(TEST_PROGRAM STREQUAL "controls_tests")
  set(folder_letter "k")
endif()
set(suite_number 0)
set(content "")
foreach(suite IN LISTS suites)
  math(EXPR suite_number "${suite_number} + 1")
  set(test "${TEST_PROGRAM}:${suite}")
  set(limit ${TIMEOUT})
  set(own "${recorded}")
  list(FILTER own INCLUDE REGEX "^${suite}=")
  set(theirs "${shipped}")
  list(FILTER theirs INCLUDE REGEX "^${suite}=")
  set(cost "")
  if(own)
    list(GET own 0 own)
    string(REGEX REPLACE "^.*=" "" cost "${own}")
    string(REGEX REPLACE "^([0-9]+).*$" "\\1" seconds "${cost}")
    math(EXPR limit "9 * ${seconds} + 3")
    if(limit LESS 90)
      set(limit 90)
    elseif(limit GREATER TIMEOUT)
      set(limit ${TIMEOUT})
    endif()
  elseif(theirs)
    list(GET theirs 0 theirs)
    string(REGEX REPLACE "^.*=" "" cost "${theirs}")
  endif()
  if(NOT cost STREQUAL "")
    set(cost "set_tests_properties([==[${test}]==] PROPERTIES COST ${cost})\n")
  endif()
  string(APPEND content
    "add_test([==[${test}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES TIMEOUT ${limit} ENVIRONMENT QUORELLE_TEST_TIMEOUT=${limit})\n"
    "${cost}"
    "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT_MODIFICATION "
    "[==[TMPDIR=set:${TEMP_ROOT}/${folder_letter}${suite_number}]==] FIXTURES_REQUIRED temporary_folder)\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
