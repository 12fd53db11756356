# cmake -P: the registration of test suites (cmake/QuorelleTestSuites.cmake) over fake test
# programs, each printing a listing as GoogleTest does and writing its JSON twin.
# In: SOURCE_DIR (the project), WORK_DIR (a scratch folder of the build tree).
#
# Parameter values print after a test's name; those below hold ";", an unbalanced "[" and a
# trailing "\", the three that split, join or drop the lines of a listing read as a CMake list.

cmake_minimum_required(VERSION 3.25)

set(script "${SOURCE_DIR}/cmake/QuorelleTestSuites.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(fail text)
  message(SEND_ERROR "${text}")
endfunction()

# A program that prints `listing`, writes `json` where --gtest_output asks and exits `code`.
function(make_program name listing json code)
  file(WRITE "${WORK_DIR}/${name}.txt" "${listing}")
  file(WRITE "${WORK_DIR}/${name}.json" "${json}")
  file(WRITE "${WORK_DIR}/${name}.sh"
    "#!/bin/sh\n"
    "[ \"$1\" = --gtest_list_tests ] || exit 9\n"
    "cat '${WORK_DIR}/${name}.txt'\n"
    "cp '${WORK_DIR}/${name}.json' \"\${2#--gtest_output=json:}\"\n"
    "exit ${code}\n")
  file(CHMOD "${WORK_DIR}/${name}.sh" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# Runs the registration for a program; sets `<name>_result` and `<name>_entries` (the names of
# the ctest entries written, with their filters) in the caller.
function(register name)
  set(ctest_file "${WORK_DIR}/${name}_suites.cmake")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DTEST_EXECUTABLE=${WORK_DIR}/${name}.sh" "-DTEST_PROGRAM=${name}"
            "-DCTEST_FILE=${ctest_file}" -DTIMEOUT=180 "-DTEMP_ROOT=${WORK_DIR}/temp" ${register_cost} -P "${script}"
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(entries "")
  if(EXISTS "${ctest_file}")
    # Each entry on one line of its own: add_test([==[name]==] [==[program]==] [==[filter]==]).
    file(STRINGS "${ctest_file}" lines REGEX "^add_test")
    foreach(line IN LISTS lines)
      if(line MATCHES "^add_test\\(\\[==\\[([^]]*)\\]==\\] \\[==\\[[^]]*\\]==\\] \\[==\\[--gtest_filter=([^]]*)\\]==\\]\\)$")
        list(APPEND entries "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
      else()
        list(APPEND entries "unreadable entry")
      endif()
    endforeach()
  endif()
  set(${name}_result "${result}" PARENT_SCOPE)
  set(${name}_entries "${entries}" PARENT_SCOPE)
  set(${name}_error "${err}" PARENT_SCOPE)
endfunction()

# ---- A listing whose parameters print ";", "[" and "\" ------------------------------------
set(listing [==[Captions/RefreshCaptions.
  ShowWhatEachTriggerDoes/0  # GetParam() = lblMusKlik;ExeFile=notes
  ShowWhatEachTriggerDoes/1  # GetParam() = btnLink;MK_2P=..\Other\
  ShowWhatEachTriggerDoes/2  # GetParam() = [unbalanced
AfterTheBackslash.
  RunsOne
  RunsTwo
Folders/Paths.
  Keep/0  # GetParam() = Sub\Deep\
LastSuite.
  Fails
]==])
set(json [==[{
  "tests": 7,
  "name": "AllTests",
  "testsuites": [
    {
      "name": "Captions/RefreshCaptions",
      "tests": 3,
      "testsuite": [
        {"name": "ShowWhatEachTriggerDoes/0", "value_param": "lblMusKlik;ExeFile=notes", "file": "a.cpp", "line": 1},
        {"name": "ShowWhatEachTriggerDoes/1", "value_param": "btnLink;MK_2P=..\\Other\\", "file": "a.cpp", "line": 1},
        {"name": "ShowWhatEachTriggerDoes/2", "value_param": "[unbalanced", "file": "a.cpp", "line": 1}
      ]
    },
    {
      "name": "AfterTheBackslash",
      "tests": 2,
      "testsuite": [
        {"name": "RunsOne", "file": "b.cpp", "line": 1},
        {"name": "RunsTwo", "file": "b.cpp", "line": 2}
      ]
    },
    {
      "name": "Folders/Paths",
      "tests": 1,
      "testsuite": [
        {"name": "Keep/0", "value_param": "Sub\\Deep\\", "file": "c.cpp", "line": 1}
      ]
    },
    {
      "name": "LastSuite",
      "tests": 1,
      "testsuite": [
        {"name": "Fails", "file": "d.cpp", "line": 1}
      ]
    }
  ]
}
]==])
make_program(awkward "${listing}" "${json}" 0)
register(awkward)
set(expected
  "awkward:Captions/RefreshCaptions|Captions/RefreshCaptions.*"
  "awkward:AfterTheBackslash|AfterTheBackslash.*"
  "awkward:Folders/Paths|Folders/Paths.*"
  "awkward:LastSuite|LastSuite.*")
if(NOT awkward_result EQUAL 0)
  fail("the awkward listing was refused:\n${awkward_error}")
elseif(NOT awkward_entries STREQUAL expected)
  fail("the awkward listing gave the entries\n  ${awkward_entries}\nnot\n  ${expected}")
endif()

# ---- Time limits: nine times a suite's recorded time, within 90 s and the given limit --------
# The record is ctest's: "<entry> <runs> <average seconds>" lines, then "---" and the entries
# that failed last. A suite never timed, or one of another program, has the given limit.
file(WRITE "${WORK_DIR}/cost.txt"
  "awkward:AfterTheBackslash 3 15.5\n"
  "awkward:LastSuite 2 0.2\n"
  "awkward:Folders/Paths 1 400\n"
  "other:Captions/RefreshCaptions 1 20\n"
  "---\n"
  "awkward:Captions/RefreshCaptions\n")
set(register_cost "-DCOST_FILE=${WORK_DIR}/cost.txt")
register(awkward)
set(register_cost "")
# The limits the last registration wrote, "<suite>=<seconds>" each.
function(read_limits out)
  file(STRINGS "${WORK_DIR}/awkward_suites.cmake" limits REGEX "^set_tests_properties.* PROPERTIES TIMEOUT ")
  set(read "")
  foreach(line IN LISTS limits)
    if(line MATCHES "^set_tests_properties\\(\\[==\\[awkward:([^]]*)\\]==\\] PROPERTIES TIMEOUT ([0-9]+) ENVIRONMENT QUORELLE_TEST_TIMEOUT=([0-9]+)\\)$"
       AND CMAKE_MATCH_2 STREQUAL CMAKE_MATCH_3)
      list(APPEND read "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    else()
      list(APPEND read "unreadable limit")
    endif()
  endforeach()
  set(${out} "${read}" PARENT_SCOPE)
endfunction()
read_limits(read_limits)
set(expected_limits "Captions/RefreshCaptions=180" "AfterTheBackslash=138" "Folders/Paths=180" "LastSuite=90")
if(NOT read_limits STREQUAL expected_limits)
  fail("the recorded times gave the limits\n  ${read_limits}\nnot\n  ${expected_limits}")
endif()

# ---- The shipped times: the order of a fresh build folder, never a limit -------------------
# The build's own record comes first; a suite it lacks takes the shipped time as its cost, and
# no shipped time shortens a limit (another machine's times say nothing of this one's).
file(WRITE "${WORK_DIR}/shipped.txt"
  "# a comment line\n"
  "awkward:AfterTheBackslash 1 99\n"
  "awkward:LastSuite 1 0.5\n"
  "awkward:Captions/RefreshCaptions 1 3.25\n")
set(register_cost "-DCOST_FILE=${WORK_DIR}/cost.txt" "-DSHIPPED_COST_FILE=${WORK_DIR}/shipped.txt")
register(awkward)
set(register_cost "")
file(STRINGS "${WORK_DIR}/awkward_suites.cmake" costs REGEX "^set_tests_properties.* PROPERTIES COST ")
set(read_costs "")
foreach(line IN LISTS costs)
  if(line MATCHES "^set_tests_properties\\(\\[==\\[awkward:([^]]*)\\]==\\] PROPERTIES COST ([0-9.]+)\\)$")
    list(APPEND read_costs "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
  else()
    list(APPEND read_costs "unreadable cost")
  endif()
endforeach()
set(expected_costs "Captions/RefreshCaptions=3.25" "AfterTheBackslash=15.5" "Folders/Paths=400" "LastSuite=0.2")
if(NOT read_costs STREQUAL expected_costs)
  fail("the recorded and shipped times gave the costs\n  ${read_costs}\nnot\n  ${expected_costs}")
endif()
read_limits(read_limits)
if(NOT read_limits STREQUAL expected_limits)
  fail("the shipped times changed the limits: ${read_limits}")
endif()

# Each suite writes below a temporary folder of its own, which the run checks after the suites.
file(STRINGS "${WORK_DIR}/awkward_suites.cmake" folders REGEX "TMPDIR=")
set(read_folders "")
foreach(line IN LISTS folders)
  if(line MATCHES "^set_tests_properties\\(\\[==\\[awkward:([^]]*)\\]==\\] PROPERTIES ENVIRONMENT_MODIFICATION \\[==\\[TMPDIR=set:([^]]*)\\]==\\] FIXTURES_REQUIRED temporary_folder\\)$")
    list(APPEND read_folders "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
  endif()
endforeach()
set(expected_folders "Captions/RefreshCaptions=${WORK_DIR}/temp/a1" "AfterTheBackslash=${WORK_DIR}/temp/a2"
    "Folders/Paths=${WORK_DIR}/temp/a3" "LastSuite=${WORK_DIR}/temp/a4")
if(NOT read_folders STREQUAL expected_folders)
  fail("the suites' temporary folders are\n  ${read_folders}\nnot\n  ${expected_folders}")
endif()

# ---- Listings whose entries would not cover what the program lists: the build fails ---------
# The printed listing names a suite that the JSON listing lacks.
string(REPLACE "LastSuite.\n  Fails\n" "LastSuite.\n  Fails\nHidden.\n  NeverRuns\n" more_printed "${listing}")
make_program(extra_suite "${more_printed}" "${json}" 0)
# The printed listing holds a test more than the JSON listing.
string(REPLACE "  RunsTwo\n" "  RunsTwo\n  RunsThree\n" more_tests "${listing}")
make_program(extra_test "${more_tests}" "${json}" 0)
# The JSON listing's count and its suites disagree.
string(REPLACE "\"tests\": 7" "\"tests\": 8" wrong_total "${json}")
make_program(wrong_total "${listing}" "${wrong_total}" 0)
# A suite twice.
string(REPLACE "\"name\": \"LastSuite\"" "\"name\": \"AfterTheBackslash\"" twice "${json}")
string(REPLACE "LastSuite." "AfterTheBackslash." twice_printed "${listing}")
make_program(twice "${twice_printed}" "${twice}" 0)
# No JSON at all, or not JSON.
make_program(not_json "${listing}" "AfterTheBackslash.\n  RunsOne\n" 0)
# The program fails to list.
make_program(broken "${listing}" "${json}" 1)
# The program lists nothing.
make_program(empty "" "{\"tests\": 0, \"name\": \"AllTests\", \"testsuites\": []}" 0)

foreach(name extra_suite extra_test wrong_total twice not_json broken empty)
  register(${name})
  if(${name}_result EQUAL 0)
    fail("the listing '${name}' was taken: ${${name}_entries}")
  elseif(${name}_entries)
    fail("the refused listing '${name}' left the entries ${${name}_entries}")
  endif()
endforeach()

# A refused listing also removes the entries of the build before it.
make_program(stale "${listing}" "${json}" 0)
register(stale)
make_program(stale "${more_printed}" "${json}" 0)
register(stale)
if(stale_result EQUAL 0 OR stale_entries)
  fail("a refused listing kept the entries of the build before it: ${stale_entries}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
