#!/usr/bin/env bash
# stereon in a real window under Xvfb: the shuttle appears, the title names the view, a drag
# with the left button held turns it (the picture changes), and a key ends the viewer with
# status 1.
# Usage: stereon_window.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool import convert

shows_picture() { shot "$WORK/before.png" && [ "$(convert "$WORK/before.png" -format '%[fx:maxima]' info:)" != 0 ]; }
# Two frames of the same still picture are the same; wait for one that differs from before.
changed() {
  shot "$WORK/after.png" &&
    [ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" != 0 ]
}

start_xvfb 1024x768 || exit 1
cd "$SOURCE/models" || exit 1
start_app stereon "$BUILD/stereon" --mode edges || fail "the window did not open"
wait_until 20 shows_picture || fail "the window shows no picture"
# The title names the view, the screen as drawn too.
wait_until 10 title_says "^stereon - screen view, eyes 6.2 apart (mouse wheel" || fail "the title does not name the view: $(xdotool getwindowname "$WINDOW")"
# Let the first frames settle, then take the picture to compare with.
sleep 0.5
shot "$WORK/before.png" || fail "no screenshot"

# A click captures the pointer (and only captures it); then a drag with the left button turns
# the shuttle.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
# On a busy machine a click can arrive before the window has the focus, which only focuses it:
# click again until the title says the pointer is captured.
capture() {
  xdotool mousemove --window "$WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  wait_until 4 title_says "releases the mouse"
}
capture || capture || capture || fail "a click did not capture the mouse"
xdotool mousedown 1
sleep 0.2
for _ in 1 2 3 4 5; do
  xdotool mousemove_relative -- 12 8
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
wait_until 10 changed || fail "the drag did not change the picture"

xdotool key q
wait_until 20 sh -c "! kill -0 $APP_PID 2>/dev/null" || fail "the viewer did not end on a key"
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 1 ] || fail "the viewer ended with status $status"
echo "window test passed"
