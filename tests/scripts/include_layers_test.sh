#!/usr/bin/env bash
# The layer check must catch an include that points up or across, between the libraries and
# inside a library along its folder order, and every relative "../" spelling; it must pass one
# that points down, and pass the tree as it stands.
# Usage: include_layers_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
check="$src/scripts/check-include-layers"
failures=0
tree=$(mktemp -d)
trap 'rm -rf -- "$tree"' EXIT

# A fresh small tree: a header in every library, core with the folders `.`, base and play in
# that order, the editor with a subfolder and no order. Files outside src/ are named from the
# tree's root (tests/..., apps/...).
fresh_tree() {
  rm -rf -- "$tree/src" "$tree/tests" "$tree/apps"
  mkdir -p "$tree/src"/{platform,core/play,core/base,controls,media,editor/events,viewer,installer,webview}
  mkdir -p "$tree/tests"/{core,editor,support} "$tree/apps/quorelle"
  for lib in platform core controls media editor viewer installer webview; do
    echo '#pragma once' > "$tree/src/$lib/$lib.h"
  done
  echo '#pragma once' > "$tree/src/core/play/rules.h"
  echo '#pragma once' > "$tree/src/core/base/status.h"
  echo '#pragma once' > "$tree/tests/editor/fixture.h"
  printf '# src/core\n\n## Folder order\n\nLowest first; a folder may include only itself and the folders before it:\n`.` < `base` < `play`\n\n## Notes\n\n`play` stands last.\n' \
    > "$tree/src/core/README.md"
}

place() {
  case $1 in tests/* | apps/*) echo "$tree/$1" ;; *) echo "$tree/src/$1" ;; esac
}

# case_ NAME WANT_EXIT WANT_TEXT FILE INCLUDE [EXTRA_HEADER...]: FILE includes INCLUDE in a
# fresh tree with the extra headers; the check runs with the options in $options.
options=()
case_() {
  local name=$1 want_rc=$2 want_text=$3 file=$4 include=$5
  shift 5
  fresh_tree
  local extra
  for extra in "$@"; do
    mkdir -p "$(dirname "$(place "$extra")")"
    echo '#pragma once' > "$(place "$extra")"
  done
  mkdir -p "$(dirname "$(place "$file")")"
  printf '#include "%s"\n#include <QString>\n' "$include" > "$(place "$file")"
  expect "$name" "$want_rc" "$want_text"
}

# expect NAME WANT_EXIT WANT_TEXT: the check on the small tree as it stands.
expect() {
  local name=$1 want_rc=$2 want_text=$3 out rc
  out=$(python3 "$check" "${options[@]}" "$tree" 2>&1)
  rc=$?
  if [ "$rc" -ne "$want_rc" ] || [[ "$out" != *"$want_text"* ]]; then
    echo "FAILED: $name: exit $rc (wanted $want_rc), said: $out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# Between the libraries.
case_ "core including the Viewer" 1 "src/core/x.cpp:1: core includes viewer/viewer.h of viewer" core/x.cpp viewer/viewer.h
case_ "platform including core" 1 "which platform may not use" platform/x.cpp core/core.h
case_ "media including the editor" 1 "of editor" media/x.h editor/editor.h
case_ "the editor including the Viewer" 1 "of viewer" editor/events/x.cpp viewer/viewer.h
case_ "the Viewer including the editor" 1 "of editor" viewer/x.cpp editor/editor.h
case_ "the installer including media" 1 "of media" installer/x.cpp media/media.h
case_ "the Viewer including core" 0 "points down" viewer/x.cpp core/play/rules.h
case_ "the editor including media" 0 "points down" editor/events/x.cpp media/media.h
case_ "a sibling in the same folder" 0 "points down" core/play/x.cpp rules.h
case_ "a header of no library" 0 "points down" core/x.cpp QtCore/QString

# Inside a library, along its folder order.
case_ "a folder including a later folder" 1 \
  "src/core/base/x.cpp:1: core/base includes core/play/rules.h of core/play, which core/base may not include" \
  core/base/x.cpp core/play/rules.h
case_ "the top folder including a subfolder" 1 "core/. includes core/base/status.h of core/base" core/x.cpp core/base/status.h
case_ "a folder including an earlier folder" 0 "points down" core/play/x.cpp core/base/status.h
case_ "a subfolder including the top folder" 0 "points down" core/base/x.cpp core/core.h
case_ "a folder the order leaves out" 1 "src/core/README.md: the folder order leaves out core/access/gaze" \
  core/access/gaze/x.cpp QtCore/QString
case_ "an include into a folder the order leaves out" 1 \
  "src/core/play/x.cpp:1: core/play includes core/access/gaze/gaze.h of core/access/gaze, a folder the folder order of core does not name" \
  core/play/x.cpp core/access/gaze/gaze.h core/access/gaze/gaze.h
fresh_tree
rm -- "$tree/src/core/play/rules.h"
expect "an order naming a folder without code" 1 "src/core/README.md: the folder order names core/play, which holds no .h or .cpp"
case_ "a library with subfolders and no order, by default" 0 "no folder order yet: editor" editor/events/x.cpp editor/editor.h
options=(--every-library)
case_ "a library with subfolders and no order, every library asked" 1 \
  "src/editor/README.md: no folder order" editor/events/x.cpp editor/editor.h
options=(--library editor)
case_ "a library asked by name without an order" 1 "src/editor/README.md: no folder order" editor/events/x.cpp QtCore/QString
options=(--library editor)
case_ "the folders of a library not asked are not checked" 0 "points down" core/x.cpp core/base/status.h
options=()

# Relative spellings, wherever they land.
case_ "a relative include inside a library" 1 "src/core/play/x.cpp:1: includes ../base/status.h by a relative path" \
  core/play/x.cpp ../base/status.h
case_ "a relative include into another library" 1 "by a relative path" core/play/x.cpp ../../controls/controls.h
case_ "a relative include in a test" 1 "tests/editor/events/x_test.cpp:1: includes ../fixture.h by a relative path" \
  tests/editor/events/x_test.cpp ../fixture.h

# Include lists stay sorted: a source's own header first, then quoted before angled, each in
# byte order.
sorted_case() {
  local name=$1 want_rc=$2 want_text=$3 file=$4
  shift 4
  fresh_tree
  mkdir -p "$(dirname "$(place "$file")")"
  printf '%s\n' "$@" > "$(place "$file")"
  expect "$name" "$want_rc" "$want_text"
}
sorted_case "a sorted include list" 0 "points down" core/play/rules.cpp \
  '#include "core/play/rules.h"' '#include "core/base/status.h"' '#include <QString>' '#include <QWidget>'
sorted_case "an include list out of order" 1 "src/core/play/x.cpp:2: the include list is not sorted" core/play/x.cpp \
  '' '#include "core/play/rules.h"' '#include "core/base/status.h"'
sorted_case "an angled include before a quoted one" 1 "the include list is not sorted" core/play/x.cpp \
  '#include <QString>' '#include "core/base/status.h"'
sorted_case "lists apart from each other are sorted each alone" 0 "points down" core/play/x.cpp \
  '#include "core/play/rules.h"' '' '#include "core/base/status.h"'

# Tests and programs: the library layers only.
case_ "a test of core including controls" 1 "tests/core/x_test.cpp:1: core includes controls/controls.h of controls" \
  tests/core/x_test.cpp controls/controls.h
case_ "a test including a test header from tests/" 0 "points down" tests/editor/events/x_test.cpp editor/fixture.h
case_ "a test of the editor including the Viewer" 0 "points down" tests/editor/x_test.cpp viewer/viewer.h
case_ "a test of core including a later folder of core" 0 "points down" tests/core/base/x_test.cpp core/play/rules.h
case_ "a program including the editor" 0 "points down" apps/quorelle/main.cpp editor/editor.h

# The tree as it stands; every library keeps a folder order (a README that loses its section
# would otherwise let its folders go unchecked).
out=$(python3 "$check" --every-library "$src" 2>&1)
if [ $? -ne 0 ]; then
  echo "FAILED: the tree has includes against the layers:"
  echo "$out"
  failures=$((failures + 1))
else
  echo "ok: the tree"
fi
# The editor's folders along its order, on a copy of the tree as it stands: the order keeps each
# subsystem's folders together (a subfolder ranked among other subsystems would be an exception
# the map does not show), and an include planted upward in it fails.
editor_order=$(python3 - "$check" "$src/src/editor/README.md" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("check", sys.argv[1])
spec = importlib.util.spec_from_loader("check", loader)
check = importlib.util.module_from_spec(spec)
loader.exec_module(check)
print(" ".join(check.read_folder_order(sys.argv[2]) or []))
PY
)
seen=()
previous=
apart=
for folder in $editor_order; do
  top=${folder%%/*}
  if [ "$top" != "$previous" ] && [[ " ${seen[*]} " == *" $top "* ]]; then
    apart="$apart $folder"
  fi
  seen+=("$top")
  previous=$top
done
if [ -z "$editor_order" ] || [ -n "$apart" ]; then
  echo "FAILED: the editor's order keeps each subsystem together; apart from their own:$apart (order: $editor_order)"
  failures=$((failures + 1))
else
  echo "ok: the editor's order keeps each subsystem together"
fi
copy_editor_tree() {
  rm -rf -- "${tree:?}"/*
  cp -r "$src/src" "$tree/src"
}
planted_case() {
  local name=$1 want_text=$2 file=$3 include=$4
  copy_editor_tree
  printf '#include "%s"\n' "$include" > "$tree/src/$file"
  options=(--library editor)
  expect "$name" 1 "$want_text"
  options=()
}
copy_editor_tree
options=(--library editor)
expect "the editor's folders as they stand" 0 "points down"
options=()
planted_case "the objects' undo store including the tool window" \
  "editor/objects/undo includes editor/tools/tools_window.h of editor/tools" \
  editor/objects/undo/planted.cpp editor/tools/tools_window.h
planted_case "common including the undo store" "editor/common includes editor/objects/undo/undo_store.h" \
  editor/common/planted.cpp editor/objects/undo/undo_store.h
planted_case "project including the tool window" "editor/project includes editor/tools/tools_window.h" \
  editor/project/planted.cpp editor/tools/tools_window.h

[ "$failures" -eq 0 ]
