#!/usr/bin/env bash
# The map check must fail on a name docs/architecture.md gives that the tree does not have (a
# routine, a member of a class, a file, a folder, a test entry), pass the names that are there, and
# pass the map of the tree as it stands.
# Usage: architecture_map_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
check="$src/scripts/check-architecture-map"
failures=0
tree=$(mktemp -d)
trap 'rm -rf -- "$tree"' EXIT

# A small tree whose map names only what it has.
fresh_tree() {
  rm -rf -- "${tree:?}"/*
  mkdir -p "$tree"/{src/media/page,src/viewer/pages,tests/support,docs}
  printf 'class PagePlayer\n{\n    void stepForward();\n    void waitTick();\n};\n' > "$tree/src/media/page/page_player.h"
  printf 'void StepForward();\nclass Other\n{\n    void leave();\n};\n' > "$tree/src/viewer/pages/page_change.h"
  printf 'class WaitingClockDriver;\n' > "$tree/tests/support/clock_driver.h"
  printf 'add_test(NAME scripts:MapNames\n         COMMAND true)\n' > "$tree/tests/CMakeLists.txt"
  cat > "$tree/docs/architecture.md" <<'MAP'
# A map

The turn: `StepForward` (`viewer/pages/page_change`) → `PagePlayer::stepForward` → `waitTick`
(`media/page`, `page_player.h`, `pages/page_change`), `core::StepForward`; the test clock's
`WaitingClockDriver`; the check `scripts:MapNames`; `bash scripts/build.sh all`, `build/bin/`,
`<name>.desktop`, `-Werror`.
MAP
}

# expect NAME WANT_EXIT WANT_TEXT
expect() {
  local name=$1 want_rc=$2 want_text=$3 out rc
  out=$(python3 "$check" "$tree" 2>&1)
  rc=$?
  if [ "$rc" -ne "$want_rc" ] || [[ "$out" != *"$want_text"* ]]; then
    echo "FAILED: $name: exit $rc (wanted $want_rc), said: $out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# plant NAME WANT_TEXT TEXT: TEXT added to the map of a fresh tree must fail the check.
plant() {
  fresh_tree
  printf '\n%s\n' "$3" >> "$tree/docs/architecture.md"
  expect "$1" 1 "$2"
}

fresh_tree
expect "a map naming what the tree has" 0 "every name of the map is in the tree"

plant "a routine that exists nowhere" \
  'docs/architecture.md:8: `pageChangeAfterSoundTick` is no name of code' 'Then `pageChangeAfterSoundTick` waits.'
plant "a routine whose case differs" '`RunPendingPageChange`' '`RunPendingPageChange` opens the project.'
plant "a member named on a class that does not hold it" '`Other::stepForward`' '`Other::stepForward` turns.'
plant "a class that does not exist" '`ViewerPagePlayer::stepForward`' '`ViewerPagePlayer::stepForward`'
plant "a file that moved" '`media/play/show_page_sequence` is no file or folder' 'In `media/play/show_page_sequence`.'
plant "a folder that does not exist" '`viewer/timers/`' 'See `viewer/timers/`.'
plant "a file name of no file" '`page_runner.h`' 'Its host is in `page_runner.h`.'
plant "a test entry nobody registers" '`scripts:ArchitectureMap`' 'The test `scripts:ArchitectureMap` runs it.'

# The tree as it stands.
out=$(python3 "$check" "$src" 2>&1)
if [ $? -ne 0 ]; then
  echo "FAILED: the map of the tree: $out"
  failures=$((failures + 1))
else
  echo "ok: the map of the tree"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case passed"
