#!/usr/bin/env bash
# Installs the dependencies, builds the programs and the tests and runs every test. CI calls
# exactly this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Everything the tests use; the benchmark programs are run by hand and built by build.sh alone.
bash scripts/build.sh all
build=${QUORELLE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
status=0
# The Viewer's learner's session runs once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, so that a use after free shows even where it does not crash. Its
# build folder makes only the libraries and the one small program it needs, unoptimised and
# without debug information, the cheapest to compile (docs/notes/build-and-tests.md). On more
# than two cores it is built while the tests run, at the lowest priority: the tests leave the
# cores idle while they wait on sound, video or a browser, and the build takes only that time;
# what is left once they are over runs at the script's own priority. On two cores or fewer the
# tests keep every core busy and a build beside them only slows both, so it is built after
# them. QUORELLE_SANITIZED_SESSIONS=0 leaves it out; QUORELLE_ASAN_OPT chooses another
# optimisation level (-O1, -O2, -O3, -Os; a build folder made at another level is configured
# again).
sanitized=${QUORELLE_SANITIZED_SESSIONS:-1}
asan=${QUORELLE_ASAN_BUILD_DIR:-build-asan}
asan_flags="${QUORELLE_ASAN_OPT:--O0} -DNDEBUG"
build_sanitized() {
  if [ ! -f "$asan/build.ninja" ] \
     || ! grep -qxF "CMAKE_CXX_FLAGS_RELEASE:STRING=$asan_flags" "$asan/CMakeCache.txt"; then
    cmake -S . -B "$asan" -G Ninja -DQUORELLE_ASAN=ON -DQUORELLE_BENCH=OFF -DCMAKE_BUILD_TYPE=Release \
          "-DCMAKE_CXX_FLAGS_RELEASE=$asan_flags"
  fi
  QUORELLE_BUILD_DIR="$asan" bash scripts/build.sh learner_sessions
}
asan_beside=0
if [ "$sanitized" != 0 ] && [ "$(nproc)" -gt 2 ]; then
  asan_beside=1
  asan_log=$(mktemp)
  (
    renice -n 19 -p "$BASHPID" >/dev/null 2>&1 || true
    build_sanitized
  ) </dev/null >"$asan_log" 2>&1 &
  asan_build=$!
fi
cd "$build"
# Each suite's entry carries its own time limit (cmake/QuorelleTestSuites.cmake). One suite
# more than the cores: many suites spend much of their time waiting on real sound, video or a
# browser, and the core one leaves idle then runs the next.
ctest --output-on-failure --parallel "${QUORELLE_JOBS:-$(( $(nproc) + 1 ))}" || status=$?
# Run as root, as CI runs, the suites whose answers depend on who runs them (file modes, another
# user, a full drive) run once more as an ordinary user, on a long temporary path
# (scripts/test-as-ordinary-user). QUORELLE_ORDINARY_USER_SUITES=0 leaves them out.
if [ "$(id -u)" = 0 ] && [ "${QUORELLE_ORDINARY_USER_SUITES:-1}" != 0 ]; then
  echo "== The suites as an ordinary user =="
  bash "$root/scripts/test-as-ordinary-user" "$PWD" || status=$?
fi
if [ "$sanitized" != 0 ]; then
  cd "$root"
  asan_built=0
  if [ "$asan_beside" = 1 ]; then
    # The tests are over: what is left of the sanitizer build runs at this script's own
    # priority, or on a busy machine the lowest priority would leave it waiting for as long as
    # the machine is busy. Only root may raise a priority again; anyone else's build goes on at
    # the lowest.
    raise() {
      local pid child
      for pid in "$@"; do
        renice -n "$(nice)" -p "$pid" >/dev/null 2>&1 || return 0
        for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do raise "$child"; done
      done
    }
    raise "$asan_build"
    wait "$asan_build" && asan_built=1
    echo "== The sanitizer build =="
    cat "$asan_log"
    rm -f -- "$asan_log"
  else
    echo "== The sanitizer build =="
    build_sanitized </dev/null 2>&1 && asan_built=1
  fi
  if [ "$asan_built" = 1 ]; then
    ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      ctest --test-dir "$asan" -R '^learner_sessions:' --output-on-failure || status=$?
  else
    echo "The sanitizer build failed"
    status=1
  fi
  cd "$build"
fi
if [ "$status" -ne 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    # The failures again, last, without the sound libraries' noise, so that the end of a long
    # log says what failed and why.
    echo "== What the failing tests reported =="
    awk '
        /^[0-9]+\/[0-9]+ Test: / { name = $3; n = 0; started = ""; ran = 0; delete kept; next }
        /^Output:$/ { inout = 1; next }
        /^<end of output>$/ { inout = 0; next }
        inout && /^\[ RUN +\] / { started = $0; sub(/^\[ RUN +\] /, "", started) }
        inout && /^\[==========\] .* ran\./ { ran = 1 }
        inout && !/^(ALSA lib|AL lib|qt\.multimedia|PulseAudioService|\[ +(RUN|OK) +\]|-+$)/ { kept[++n] = $0 }
        /^Test (Failed|Timeout)|^Test.*(Exception|Subprocess|Segmentation)/ {
            print "-- " name " (" $0 ")"
            # A program killed for hanging (ctest logs a timeout as a failure too) or crashed
            # prints no failure of its own: name the test it was in.
            if (started != "" && !ran) print "   cut off in the test: " started
            for (i = (n > 120 ? n - 119 : 1); i <= n; i++) print kept[i]
        }
    ' Testing/Temporary/LastTest.log
fi
exit "$status"
