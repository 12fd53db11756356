#!/usr/bin/env bash
# The regrouping script, on a small repository of its own: it refuses a dirty tree and a file
# the mapping does not place, moves with history, spells includes anew so they find their files,
# rewrites paths in build files and documents, places its notes and patches, changes no other
# line of code, and a second run changes nothing.
# Usage: regroup_apply_test.sh SOURCE_DIR
set -uo pipefail
src=$(cd "$1" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failures=0
check() {  # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
contains() { grep -qF -- "$2" "$1"; }
lacks() { ! grep -qF -- "$2" "$1"; }

repo=$work/repo
mkdir -p "$repo"/{src/lib/gaze,src/viewer,tests/lib,tests/viewer,scripts/regroup/readmes/src/lib/files,scripts/regroup/patches,docs}
cd "$repo" || exit 1
git init -q . && git config user.email t@t && git config user.name t
cp "$src/scripts/regroup/apply" scripts/regroup/apply
cat > scripts/regroup/mapping.txt <<'EOF'
regroup src/lib
src/lib/save_file.h src/lib/files/save_file.h
src/lib/save_file.cpp src/lib/files/save_file.cpp
src/lib/status.h src/lib/base/status.h
src/lib/gaze src/lib/access/gaze
keep src/lib/stays.h
regroup tests/lib
tests/lib/save_file_test.cpp tests/lib/files/save_file_test.cpp
keep tests/lib/write_faults.h
EOF
printf '# src/lib/files\n\nOwns: safe writes.\n' > scripts/regroup/readmes/src/lib/files/README.md
printf '#pragma once\nstruct Status {};\n' > src/lib/status.h
printf '#pragma once\n#include "lib/status.h"\nStatus Save(); // see src/lib/save_file.cpp\n' > src/lib/save_file.h
printf '#include "lib/save_file.h"\n#include "status.h"\n#include "stays.h"\n#include "gaze/engine.h"\n#include <QString>\nStatus Save() { return {}; }\n#include "save_file.moc"\n' > src/lib/save_file.cpp
printf '#pragma once\n' > src/lib/stays.h
printf '#pragma once\n#include "lib/status.h"\n' > src/lib/gaze/engine.h
printf '#include "viewer.h"\n#include "lib/save_file.h"\n#include "lib/gaze/engine.h"\n' > src/viewer/viewer.cpp
printf '#pragma once\n' > src/viewer/viewer.h
printf '#pragma once\n' > tests/lib/write_faults.h
printf '#include "lib/save_file.h"\n#include "write_faults.h"\n#include "../viewer/fixture.h"\nint x = 1;\n' > tests/lib/save_file_test.cpp
printf '#pragma once\n' > tests/viewer/fixture.h
printf 'add_library(fuzz ${PROJECT_SOURCE_DIR}/src/lib/save_file.cpp)\n' > CMakeLists.txt
printf 'The atomic write is `lib/save_file.h`; gaze lives in `src/lib/gaze/`; `src/lib/save_file_other.h` is no file of ours.\n' > docs/notes.md
# A patch made against the moved tree, as the unity renames are.
cat > scripts/regroup/patches/0001-rename.patch <<'EOF'
diff --git a/src/lib/files/save_file.cpp b/src/lib/files/save_file.cpp
--- a/src/lib/files/save_file.cpp
+++ b/src/lib/files/save_file.cpp
@@ -3,5 +3,5 @@
 #include "lib/stays.h"
 #include "lib/access/gaze/engine.h"
 #include <QString>
-Status Save() { return {}; }
+Status Save() { return Status{}; }
 #include "save_file.moc"
EOF
# Enough lines of their own that git still knows each file once its includes change.
for f in $(find src tests -name '*.h' -o -name '*.cpp'); do
  for i in $(seq 1 30); do echo "// line $i of $(basename "$f")" >> "$f"; done
done
git add -A && git commit -qm start
apply() { python3 scripts/regroup/apply "$@"; }

echo change >> src/lib/stays.h
out=$(apply 2>&1); rc=$?
check "a dirty tree is refused" [ "$rc" -eq 1 ]
check "the refusal says why" bash -c '[[ "$1" == *"has changes"* ]]' _ "$out"
git checkout -q src/lib/stays.h

printf '#pragma once\n' > src/lib/newcomer.h && git add src/lib/newcomer.h && git commit -qm newcomer
out=$(apply --suggest 2>&1); rc=$?
check "an unplaced file stops the run" [ "$rc" -eq 1 ]
check "the unplaced file is named" bash -c '[[ "$1" == *"not placed by the mapping: src/lib/newcomer.h"* ]]' _ "$out"
check "nothing moved after the stop" test -f src/lib/save_file.cpp
echo "keep src/lib/newcomer.h" >> scripts/regroup/mapping.txt
git commit -qam "place the newcomer"

before=$(git rev-parse HEAD)
out=$(apply 2>&1); rc=$?
check "the run succeeds" [ "$rc" -eq 0 ]
[ "$rc" -eq 0 ] || echo "$out"
git commit -qm applied
check "the file moved" test -f src/lib/files/save_file.cpp
check "the folder moved" test -f src/lib/access/gaze/engine.h
check "the emptied folder is gone" test ! -e src/lib/gaze
check "history follows the move" bash -c '[ "$(git log --follow --format=%s -- src/lib/files/save_file.cpp | tail -1)" = start ]'
check "a root include is spelt from the root" contains src/lib/files/save_file.h '#include "lib/base/status.h"'
check "a folder-relative include of a moved file is spelt from the root" contains src/lib/files/save_file.cpp '#include "lib/base/status.h"'
check "an include of a file that stayed finds it" contains src/lib/files/save_file.cpp '#include "lib/stays.h"'
check "a folder-relative include into a moved folder" contains src/lib/files/save_file.cpp '#include "lib/access/gaze/engine.h"'
check "the moc include is left alone" contains src/lib/files/save_file.cpp '#include "save_file.moc"'
check "an include in a file that did not move" contains src/viewer/viewer.cpp '#include "lib/files/save_file.h"'
check "a relative include that still finds its file is left alone" contains src/viewer/viewer.cpp '#include "viewer.h"'
check "a moved test reaches its old neighbour" contains tests/lib/files/save_file_test.cpp '#include "lib/write_faults.h"'
check "a ../ include stays relative" contains tests/lib/files/save_file_test.cpp '#include "../../viewer/fixture.h"'
check "the build file names the new path" contains CMakeLists.txt '${PROJECT_SOURCE_DIR}/src/lib/files/save_file.cpp'
check "a comment names the new path" contains src/lib/files/save_file.h 'see src/lib/files/save_file.cpp'
check "the document names the new paths" contains docs/notes.md '`lib/files/save_file.h`; gaze lives in `src/lib/access/gaze/`'
check "a longer name is not taken for a moved path" contains docs/notes.md '`src/lib/save_file_other.h`'
check "the folder's README is placed" contains src/lib/files/README.md 'Owns: safe writes.'
check "the patch is applied" contains src/lib/files/save_file.cpp 'return Status{};'
# Every line of code but the include lines and the patched one is as it was.
changed=$(git diff -M "$before" HEAD -- '*.cpp' '*.h' | grep '^[-+][^-+]' | grep -v '^[-+]#include' | grep -v 'Status{}\|return {}' | grep -v 'see src/lib/')
check "no other line of code changed" [ -z "$changed" ]
[ -z "$changed" ] || echo "$changed"

out=$(apply 2>&1); rc=$?
check "a second run succeeds" [ "$rc" -eq 0 ]
check "a second run changes nothing" [ -z "$(git status --porcelain)" ]

[ "$failures" -eq 0 ]
