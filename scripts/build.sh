#!/usr/bin/env bash
# Installs the dependencies, then configures and builds everything into build/ (the benchmark
# programs too), or only the targets named as arguments. QUORELLE_JOBS caps the parallel jobs
# (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

# Cache entries name paths relative to the clone. The units built with a precompiled header are not
# cacheable as configured, so a second clean build folder compiles them again (docs/notes/build-and-tests.md).
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

build=${QUORELLE_BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# Qt's automoc keeps a parse cache that misses files added since the last build (after a
# merge, say), which then fail with a missing .moc; start it afresh when the file list changes.
list=$(find src tests apps bench -name '*.cpp' -o -name '*.h' 2>/dev/null | sort | md5sum)
if [ "$(cat "$build/.source-list" 2>/dev/null)" != "$list" ]; then
  find "$build" \( -name ParseCache.txt -o -name timestamp \) -path '*_autogen*' -delete 2>/dev/null || true
  echo "$list" > "$build/.source-list"
fi
# With no targets named: everything, the benchmark programs too (they are outside "all").
if [ $# -eq 0 ]; then
  set -- all
  if grep -q '^QUORELLE_BENCH:BOOL=ON' "$build/CMakeCache.txt"; then set -- all benchmarks; fi
fi
cmake --build "$build" --parallel "${QUORELLE_JOBS:-$(nproc)}" --target "$@"
