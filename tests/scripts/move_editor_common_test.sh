#!/usr/bin/env bash
# The move of the editor's common modules is run again after other branches are merged: on a
# small tree that still has the old places, and includes others wrote since, it must move each
# module with its test, rewrite and re-sort every include of it, put the new folders in the
# folder order, leave the modules that stay where they are, and change nothing on a second run.
# Usage: move_editor_common_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
script="$src/scripts/move-editor-common"
failures=0
tree=$(mktemp -d)
trap 'rm -rf -- "$tree"' EXIT

fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# want NAME FILE TEXT: FILE holds exactly TEXT.
want() {
  local got
  got=$(cat "$tree/$2" 2>/dev/null) || { fail "$1: $2 is missing"; return; }
  [ "$got" == "$3" ] && echo "ok: $1" || fail "$1: $2 holds
$got
wanted
$3"
}

cd "$tree" || exit 1
git init -q . && git config user.email t@t && git config user.name t
mkdir -p src/editor/common src/editor/objects tests/editor/common apps bench
for m in log_host main_window_services page_runtime startup_files; do
  echo '#pragma once' > "src/editor/common/$m.h"
done
printf '#include "editor/common/log_host.h"\n\n#include "editor/common/main_window_services.h"\n' \
  > src/editor/common/log_host.cpp
printf '# src/editor\n\n## Folder order\n\nLowest first; a folder may include only itself and the folders before it:\n`common` < `objects`\n' \
  > src/editor/README.md
printf '# src/editor/objects\n\nMay use: media and below, never the Viewer (the rule of `src/editor`); inside `src/editor` only the folders before it in the folder order of `src/editor/README.md`, today `common/`.\n' \
  > src/editor/objects/README.md
# An include list another branch wrote: the moved names must find their places in it.
printf '#include "editor/objects/shapes.h"\n\n#include "editor/common/page_runtime.h"\n#include "editor/common/log_host.h"\n#include "editor/common/main_window_services.h"\n#include <QString>\n\nint x;\n' \
  > src/editor/objects/shapes.cpp
echo '#pragma once' > src/editor/objects/shapes.h
printf '#include "editor/common/log_host.h"\n' > tests/editor/log_host_test.cpp
printf '#include "editor/common/page_runtime.h"\n' > tests/editor/common/page_runtime_test.cpp
printf '#include "editor/common/log_host.h" // the user log\n' > apps/main.cpp
git add -A && git commit -qm start

python3 "$script" "$tree" > /dev/null || fail "the first run ends well"

[ -f src/editor/common/windows/log_host.h ] && [ -f src/editor/common/windows/log_host.cpp ] \
  && [ -f src/editor/common/play/page_runtime.h ] && [ ! -e src/editor/common/log_host.h ] \
  && echo "ok: the modules moved" || fail "the modules moved"
[ -f src/editor/common/main_window_services.h ] && echo "ok: a module that stays stays" || fail "a module that stays stays"
[ -f tests/editor/common/windows/log_host_test.cpp ] && [ -f tests/editor/common/play/page_runtime_test.cpp ] \
  && echo "ok: the tests moved beside them" || fail "the tests moved beside them"
git status --porcelain | grep -qx 'R  src/editor/common/log_host.h -> src/editor/common/windows/log_host.h' \
  && echo "ok: git keeps the history" || fail "git keeps the history: $(git status --porcelain)"
want "an include run sorted again, the own header first" src/editor/objects/shapes.cpp \
  "$(printf '#include "editor/objects/shapes.h"\n\n#include "editor/common/main_window_services.h"\n#include "editor/common/play/page_runtime.h"\n#include "editor/common/windows/log_host.h"\n#include <QString>\n\nint x;')"
want "a moved module's own header stays first" src/editor/common/windows/log_host.cpp \
  "$(printf '#include "editor/common/windows/log_host.h"\n\n#include "editor/common/main_window_services.h"')"
want "an include with a comment after it" apps/main.cpp '#include "editor/common/windows/log_host.h" // the user log'
grep -q '^`common` < `common/windows` < `common/files` < `common/play` < `objects`$' src/editor/README.md \
  && echo "ok: the folder order" || fail "the folder order: $(cat src/editor/README.md)"
grep -q 'today `common/`, `common/play/`, `common/windows/`\.$' src/editor/objects/README.md \
  && echo "ok: the folders a folder uses" || fail "the folders a folder uses: $(cat src/editor/objects/README.md)"
[ -f src/editor/common/windows/README.md ] && [ -f src/editor/common/files/README.md ] && [ -f src/editor/common/play/README.md ] \
  && echo "ok: the new folders' READMEs" || fail "the new folders' READMEs"
python3 "$src/scripts/check-include-layers" --library editor "$tree" > /dev/null \
  && echo "ok: the include check passes the moved tree" || fail "the include check passes the moved tree"

git add -A && git commit -qm moved
# Another branch, merged after the move, still includes a module at its old place.
printf '#include "editor/common/log_host.h"\n#include "editor/common/main_window_services.h"\n' > src/editor/objects/later.cpp
git add -A && git commit -qm later
python3 "$script" "$tree" > /dev/null || fail "the second run ends well"
want "a later include follows" src/editor/objects/later.cpp \
  "$(printf '#include "editor/common/main_window_services.h"\n#include "editor/common/windows/log_host.h"')"
git checkout -q -- src/editor/objects/later.cpp
[ -z "$(git status --porcelain)" ] && echo "ok: nothing else changes on a second run" \
  || fail "nothing else changes on a second run: $(git status --porcelain)"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
