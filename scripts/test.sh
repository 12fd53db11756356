#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test. CI calls exactly this.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build.sh
build=${QUORELLE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
ctest --output-on-failure --parallel "${QUORELLE_JOBS:-$(nproc)}" --timeout 300
