#!/usr/bin/env bash
# The real Viewer and editor on the X11 platform, the one their users run. The other tests run
# offscreen, which takes other roads: above all its clipboard hands over nothing when nothing
# was copied, where X11 hands over a data object without a format, on which Qt 6.4's text
# boxes crash when they paste. A virtual X server of its own per run, so nothing was ever
# copied on it, and real X input (xdotool): the sample project opened, a page turned, a
# learner's text field typed in, every paste key (Ctrl+V, Shift+Insert, Ctrl+Shift+Insert, the
# Paste keys F18 and XF86Paste) and the middle button with nothing copied, with only the
# clipboard owned by another program and with only the selection owned by one (xclip), in the
# Viewer and in the editor's edit mode and test mode, and each program ended as a user ends it.
# On X11 Ctrl+Shift+Insert and the middle button paste the selection, the others the clipboard.
# Usage: x11_smoke_test.sh BIN_FOLDER SOURCE_FOLDER
set -u
bin=${1:?usage: x11_smoke_test.sh BIN_FOLDER SOURCE_FOLDER}
source_dir=${2:?usage: x11_smoke_test.sh BIN_FOLDER SOURCE_FOLDER}
# The longest one wait for a window or a sign of the program may take before it counts as a
# hang; every wait polls, so a quick machine goes on at once.
limit=${QUORELLE_X11_WAIT:-60}

for tool in Xvfb xdotool xclip ffmpeg; do
  command -v "$tool" >/dev/null || { echo "X11 smoke: $tool is missing; scripts/install-deps.sh installs it"; exit 1; }
done

mkdir -p "${TMPDIR:-/tmp}"
work=$(mktemp -d "${TMPDIR:-/tmp}/x11.XXXXXX")
server=
program=
owner=
name=
log=
finish() {
  [ -n "$program" ] && kill -9 "$program" 2>/dev/null
  [ -n "$owner" ] && kill "$owner" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf -- "$work"
}
trap finish EXIT

fail() {
  echo "X11 smoke: $*"
  if [ -n "$log" ] && [ -f "$log" ]; then
    echo "-- the last lines of the $name's output:"
    tail -n 30 "$log"
  fi
  exit 1
}

# Polls until the command succeeds. The program ending on the way, or the limit passing,
# fails the smoke.
wait_until() {
  local what=$1 end=$((SECONDS + limit)) status
  shift
  until "$@"; do
    if ! kill -0 "$program" 2>/dev/null; then
      wait "$program"
      status=$?
      program=
      fail "the $name ended (exit status $status) while waiting for $what"
    fi
    [ "$SECONDS" -lt "$end" ] || fail "no $what within $limit s"
    sleep 0.1
  done
}

# The server picks a free display itself and names it once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
end=$((SECONDS + limit))
until [ -s "$work/display" ]; do
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log"; server=; fail "the X server did not start"; }
  [ "$SECONDS" -lt "$end" ] || fail "the X server named no display within $limit s"
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY

# A user's own home, made afresh, with a copy of the sample project in it.
home=$work/home
mkdir -p "$home/Documents" "$home/tmp" "$work/run"
chmod 700 "$work/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
       XDG_RUNTIME_DIR=$work/run TMPDIR=$home/tmp QT_QPA_PLATFORM=xcb
# No session bus: one started on demand for the X server would outlive the run.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
# The programs' own lines of each page shown and of its arrows let back: what the keys wait on.
export QT_LOGGING_RULES="quorelle.pages.info=true"
cp -r "$source_dir/examples/Gaarden" "$source_dir/examples/Gaarden.qtb" "$home/Documents/"
project=$home/Documents/Gaarden.qtb
# The text field of the second page becomes one the learner writes in; the Viewer keeps what
# is written there in the field's text file.
sed -i 's/^\[T0S2\]\r$/&\nReadonly=0\r/' "$project"
grep -q '^Readonly=0' "$project" || fail "the sample project has no text field T0S2 to write in"
answer=$home/Documents/Gaarden/tekster/T0S2.txt
welcome=$home/Documents/Gaarden/tekster/T0S1.txt

start() {
  name=$1
  log=$work/$1.log
  shift
  "$@" >"$log" 2>&1 &
  program=$!
}

window=
# The program's shown window whose title begins with the text. (xdotool's own search by name
# also takes a window whose other name property matches.)
find_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    case "$(xdotool getwindowname "$id" 2>/dev/null)" in "$1"*) window=$id; return 0 ;; esac
  done
  return 1
}

# The tallest of the program's shown windows whose title begins with the text: the main
# window, not a tool window of the same title.
find_tallest_window() {
  local id WINDOW X Y WIDTH HEIGHT SCREEN tallest=0
  window=
  for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    case "$(xdotool getwindowname "$id" 2>/dev/null)" in "$1"*) ;; *) continue ;; esac
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$HEIGHT" -gt "$tallest" ] && { tallest=$HEIGHT; window=$id; }
  done
  [ -n "$window" ]
}

# A shown window of the program that is none of the given ones.
other_window=
find_other_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    case " $* " in *" $id "*) ;; *) other_window=$id; return 0 ;; esac
  done
  return 1
}

# The colour of a point of a window (in its own coordinates), as rrggbb, read from the screen.
colour_at() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ffmpeg -loglevel quiet -f x11grab -video_size 1x1 -i "$DISPLAY+$((X + $2)),$((Y + $3))" -frames:v 1 \
         -f rawvideo -pix_fmt rgb24 - </dev/null 2>/dev/null | od -An -tx1 | tr -d ' \n'
}
shows() { [ "$(colour_at "$1" "$2" "$3")" = "$4" ]; }

holds() { grep -qF -- "$2" "$1" 2>/dev/null; }

# The program ends by itself now, with no fault.
ended() {
  local end=$((SECONDS + limit)) status
  while kill -0 "$program" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || fail "the $name did not end within $limit s"
    sleep 0.1
  done
  wait "$program"
  status=$?
  program=
  [ "$status" -eq 0 ] || fail "the $name ended with exit status $status"
}

# Another program that owns the clipboard ("clipboard") or the selection ("primary") and hands
# over the text until it is ended. One at a time; its taking of the ownership is waited on by
# reading it back, as any program would.
owned() { [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$2" ]; }
unowned() { ! xclip -o -selection "$1" >/dev/null 2>&1; }
own() {
  printf '%s' "$2" | xclip -quiet -selection "$1" -i >/dev/null 2>&1 &
  owner=$!
  wait_until "the $1 owned by another program" owned "$1" "$2"
}
release() {
  kill "$owner" 2>/dev/null
  wait "$owner" 2>/dev/null
  owner=
  wait_until "the $1 owned by no program" unowned "$1"
}

# Every paste key and the middle button in the focused text field; then a letter, whose
# arrival shows that the program took them all and lives. Each middle click is some pixels
# beside the one before, so that two of them never make a double click, whatever the time
# between them (in edit mode a double click on a field ends its typing).
step=12
paste_keys() {
  xdotool key ctrl+v shift+Insert ctrl+shift+Insert F18 XF86Paste
  step=$((-step))
  xdotool mousemove_relative -- "$step" 0 click 2
  xdotool type "$1"
}

# The pastes with nothing owned, with only the clipboard owned (holding CLIP) and with only the
# selection owned (holding SEL), each ended by its letter in the field's saved text: the first
# right after the text typed before, the second after the clipboard's text (pasted last by F18),
# the third after the selection's (pasted last by the middle button). The clipboard's text is
# pasted by Ctrl+V, Shift+Insert and F18, the selection's by Ctrl+Shift+Insert and the middle
# button; a source that holds nothing pastes nothing.
# Usage: paste_in_every_state FILE TYPED_BEFORE WHERE LETTER1 LETTER2 LETTER3 CLIP SEL
paste_in_every_state() {
  local file=$1 before=$2 where=$3 clip=$7 sel=$8
  paste_keys "$4"
  wait_until "letter typed after the pastes with nothing owned$where" holds "$file" "$before$4"
  own clipboard "$clip"
  paste_keys "$5"
  wait_until "letter typed after the pastes with the clipboard owned$where" holds "$file" "$clip$5"
  release clipboard
  own primary "$sel"
  paste_keys "$6"
  wait_until "letter typed after the pastes with the selection owned$where" holds "$file" "$sel$6"
  release primary
}

# ---- The Viewer: the learner's session ----
start Viewer "$bin/viewer" "$project"
wait_until "Viewer window" find_window "Dyrene"
viewer=$window
xdotool windowfocus --sync "$viewer"
# The page turn, by the page key, once the page takes one: its arrows are let back once its
# sound allows, and until then the key turns nothing.
wait_until "first page's arrows" holds "$log" "page 1: the arrows turn it"
xdotool key Next
wait_until "second page" holds "$log" "page 2 shown (played)"
# The field of the second page, in the window's own coordinates (the page lies at its origin).
xdotool mousemove --sync --window "$viewer" 580 300 click 1
xdotool type "xy"
wait_until "typed text in the learner's field" holds "$answer" "xy"
paste_in_every_state "$answer" xy "" q r s C1 S1
close_by_user() {
  local known
  known=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | tr '\n' ' ')
  xdotool key alt+F4
  wait_until "closing question" find_other_window $known
  xdotool windowfocus --sync "$other_window"
  xdotool key Return
  ended
}
# Ended as a learner ends it: Alt+F4 and yes to the question.
close_by_user

# ---- The editor: the author's edit mode, then test mode ----
start editor "$bin/quorelle" "$project"
wait_until "editor's main window" find_tallest_window "Dyrene"
editor=$window
# Edit mode plays nothing and logs no page: its first page is told by its colour on screen.
wait_until "first page in the editor" shows "$editor" 20 560 e6e6e6
xdotool windowfocus --sync "$editor"
# The author writes in the first page's text field, in edit mode.
xdotool mousemove --sync --window "$editor" 580 140 click 1
xdotool type "xy"
# Edit mode saves the field's text at each key, as test mode does.
paste_in_every_state "$welcome" xy " in edit mode" d e f C2 S2
xdotool type "t"
# Test mode, by its key: the switch saves the page, the field's text with it.
xdotool key F6
wait_until "text the author wrote, saved by the switch to test mode" holds "$welcome" "S2ft"
wait_until "test mode's window" find_window "Test projektet"
wait_until "first page's arrows in test mode" holds "$log" "page 1: the arrows turn it"
xdotool windowfocus --sync "$editor"
xdotool key Next
wait_until "second page in test mode" holds "$log" "page 2 shown (played)"
xdotool mousemove --sync --window "$editor" 580 300 click 1
# Test mode's own window took the focus when it was shown.
xdotool windowfocus --sync "$editor"
xdotool type "uv"
wait_until "typed text in the learner's field in test mode" holds "$answer" "uv"
paste_in_every_state "$answer" uv " in test mode" w g h C3 S3
# Ended as an author ends it: Alt+F4 and yes to the question (the project is saved).
close_by_user
echo "X11 smoke: the Viewer and the editor took every paste key with nothing owned, the clipboard owned and the selection owned, and ended cleanly"
