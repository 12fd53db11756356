#!/usr/bin/env bash
# The CI time script must refuse bad input before it makes or removes anything.
# Usage: measure_ci_time_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
script="$src/scripts/measure-ci-time"
failures=0

# expect NAME EXIT TEXT -- COMMAND...: runs COMMAND, checks its exit code and that stderr holds TEXT.
expect() {
  local name=$1 want_rc=$2 want_text=$3
  shift 4
  local err rc
  err=$("$@" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne "$want_rc" ] || [[ "$err" != *"$want_text"* ]]; then
    echo "FAILED: $name: exit $rc (wanted $want_rc), said: $err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

outside=$(mktemp -d)
trap 'rm -rf -- "$outside"' EXIT
before=$(ls -A "$src/tests" | md5sum)

expect "temporary folder inside the working tree" 2 "lies inside the working tree" -- \
  env -C "$src" TMPDIR="$src/tests" bash "$script" 2
expect "cores that are no number" 2 "must be a whole number" -- env -C "$src" bash "$script" two
expect "no cores" 2 "at least one core" -- env -C "$src" bash "$script" 0
expect "outside a clone" 2 "run it from a clone" -- env -C "$outside" bash "$script" 2

if [ "$(ls -A "$src/tests" | md5sum)" != "$before" ] || [ -n "$(ls -A "$outside")" ]; then
  echo "FAILED: a refused run left or removed files"
  failures=$((failures + 1))
fi
exit $((failures > 0))
