#!/usr/bin/env bash
# The stress script refuses bad input before it starts anything, repeats exactly the slowest
# suites of the record, fails when one of them fails, and leaves no busy thread behind.
# Run on a small build folder of its own, whose ctest entries are shell commands.
# Usage: stress_ci_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
script="$src/scripts/stress-ci"
failures=0
build=$(mktemp -d)
trap 'rm -rf -- "$build"' EXIT

check() {
  if eval "$2"; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    failures=$((failures + 1))
  fi
}

# run ARGS...: the script on the small build folder; its exit code in $rc, its output in $out.
run() {
  out=$(QUORELLE_BUILD_DIR="$build" QUORELLE_JOBS=2 bash "$script" "$@" 2>&1)
  rc=$?
}

# Busy threads left behind by the script carry its build folder in their environment. One grep
# reads every process's environment (NUL-separated entries): two processes per entry made the
# scan most of the check's time on a busy machine. A process that ends meanwhile is passed over.
leftovers() {
  grep -lszxF "QUORELLE_BUILD_DIR=$build" /proc/[0-9]*/environ | wc -l
}

# Bad input.
run --runs two
check "runs that are no number are refused" '[ "$rc" -eq 2 ] && [[ "$out" == *"takes a whole number"* ]]'
run --repeat 0
check "no repeats are refused" '[ "$rc" -eq 2 ] && [[ "$out" == *"takes at least 1"* ]]'
run --fast 1
check "an unknown option is refused" '[ "$rc" -eq 2 ] && [[ "$out" == *"usage:"* ]]'
run --slowest 2
check "the slowest suites without a record are refused" '[ "$rc" -eq 2 ] && [[ "$out" == *"no recorded times"* ]]'
check "nothing was started for bad input" '[[ "$out" != *"busy threads"* ]]'

# Three suites: the two slowest pass and count their runs, the quickest fails.
mkdir -p "$build/Testing/Temporary"
cat >"$build/CTestTestfile.cmake" <<EOF
add_test([=[slow:Longest]=] "sh" "-c" "echo x >> '$build/longest.count'")
add_test([=[slow:Second]=] "sh" "-c" "echo x >> '$build/second.count'")
add_test([=[quick:Failing]=] "sh" "-c" "echo x >> '$build/failing.count'; exit 1")
EOF
# The record also names a suite the build no longer has, the slowest of all.
printf 'slow:Longest 4 9.5\nquick:Failing 4 0.2\ngone:Renamed 2 30\nslow:Second 4 5\n---\nquick:Failing\n' \
  >"$build/Testing/Temporary/CTestCostData.txt"

run --slowest 2 --repeat 3 --busy 2
check "the two slowest pass" '[ "$rc" -eq 0 ]'
check "each ran three times" '[ "$(wc -l <"$build/longest.count")" -eq 3 ] && [ "$(wc -l <"$build/second.count")" -eq 3 ]'
check "the quickest was not run" '[ ! -e "$build/failing.count" ]'
check "a suite the build no longer has is passed over" '[[ "$out" == *"slow:Longest slow:Second"* ]] && [[ "$out" != *"gone:Renamed"* ]]'
check "the busy threads were named" '[[ "$out" == *"2 busy threads"* ]]'
check "no busy thread is left" '[ "$(leftovers)" -eq 0 ]'

printf 'quick:Failing 4 20\nslow:Longest 4 9.5\n---\n' >"$build/Testing/Temporary/CTestCostData.txt"
run --slowest 1 --repeat 3 --busy 2
check "a failing suite fails the run" '[ "$rc" -ne 0 ] && [[ "$out" == *"failed under load"* ]]'
check "it stopped at its first failure" '[ "$(wc -l <"$build/failing.count")" -eq 1 ]'
check "no busy thread is left after a failure" '[ "$(leftovers)" -eq 0 ]'

[ "$failures" -eq 0 ]
