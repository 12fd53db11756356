#!/usr/bin/env bash
# Installs the dependencies, builds the editor and starts it on the sample project.
# The sample is copied into the projects folder the first time, so that the editor's writes
# (it saves the project as you work) change that copy, not the repository's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/build.sh quorelle viewer
build=${QUORELLE_BUILD_DIR:-build}

documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || true)
if [ -z "$documents" ] || [ "$documents" = "$HOME" ]; then
  documents="$HOME/Documents"
fi
projects="$documents/MQuorelle_Projects/Gaarden"
if [ ! -f "$projects/Gaarden.qtb" ]; then
  mkdir -p "$projects"
  cp -r examples/Gaarden examples/Gaarden.qtb "$projects/"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No desktop to show the editor on (DISPLAY is not set)." >&2
  exit 1
fi
echo "Opening $projects/Gaarden.qtb"
exec "$build/bin/quorelle" "$projects/Gaarden.qtb"
