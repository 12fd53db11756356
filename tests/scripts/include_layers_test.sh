#!/usr/bin/env bash
# The layer check must catch an include that points up or across, pass one that points down,
# and pass the tree as it stands.
# Usage: include_layers_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
check="$src/scripts/check-include-layers"
failures=0
tree=$(mktemp -d)
trap 'rm -rf -- "$tree"' EXIT

# case NAME WANT_EXIT WANT_TEXT FILE INCLUDE: a fresh small tree where FILE includes INCLUDE.
case_() {
  local name=$1 want_rc=$2 want_text=$3 file=$4 include=$5
  rm -rf -- "$tree/src"
  mkdir -p "$tree/src"/{platform,core/play,controls,media,editor/events,viewer,installer,webview}
  for lib in platform core controls media editor viewer installer webview; do
    echo '#pragma once' > "$tree/src/$lib/$lib.h"
  done
  echo '#pragma once' > "$tree/src/core/play/rules.h"
  mkdir -p "$(dirname "$tree/src/$file")"
  printf '#include <QString>\n#include "%s"\n' "$include" > "$tree/src/$file"
  local out rc
  out=$(python3 "$check" "$tree" 2>&1)
  rc=$?
  if [ "$rc" -ne "$want_rc" ] || [[ "$out" != *"$want_text"* ]]; then
    echo "FAILED: $name: exit $rc (wanted $want_rc), said: $out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

case_ "core including the Viewer" 1 "src/core/x.cpp:2: core includes viewer/viewer.h of viewer" core/x.cpp viewer/viewer.h
case_ "platform including core" 1 "which platform may not use" platform/x.cpp core/core.h
case_ "media including the editor" 1 "of editor" media/x.h editor/editor.h
case_ "the editor including the Viewer" 1 "of viewer" editor/events/x.cpp viewer/viewer.h
case_ "the Viewer including the editor" 1 "of editor" viewer/x.cpp editor/editor.h
case_ "the installer including media" 1 "of media" installer/x.cpp media/media.h
case_ "a subfolder of core including upward by a relative path" 1 "of controls" core/play/x.cpp ../../controls/controls.h
case_ "the Viewer including core" 0 "points down" viewer/x.cpp core/play/rules.h
case_ "the editor including media" 0 "points down" editor/events/x.cpp media/media.h
case_ "a sibling in the same folder" 0 "points down" core/play/x.cpp rules.h
case_ "a header of no library" 0 "points down" core/x.cpp QtCore/QString

out=$(python3 "$check" "$src" 2>&1)
if [ $? -ne 0 ]; then
  echo "FAILED: the tree has includes against the layers:"
  echo "$out"
  failures=$((failures + 1))
else
  echo "ok: the tree"
fi
[ "$failures" -eq 0 ]
