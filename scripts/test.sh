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
cd "$build"
ctest --output-on-failure --parallel "${QUORELLE_JOBS:-$(nproc)}" --timeout 300
