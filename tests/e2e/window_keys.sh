#!/usr/bin/env bash
# The window's own keys under Xvfb: fullscreen (Alt+Enter, F11), a picture of the view into the
# pictures folder (Ctrl+Alt+S), the help over the picture and never in a picture (Ctrl+Alt+H),
# the next and previous view (Ctrl+Alt+Right, Left, PageDown, PageUp) and swapped eyes
# (Ctrl+Alt+E); the program keeps running after each, and then a plain key still ends it. The
# wiggle view changes its picture by itself.
# Usage: window_keys.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool import compare
running() { kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after $1"; }
title() { xdotool getwindowname "$WINDOW"; }
differs() { shot "$WORK/now.png" && [ "$(compare -metric AE "$1" "$WORK/now.png" null: 2>&1)" != 0 ]; }
same() { shot "$WORK/now.png" && [ "$(compare -metric AE "$1" "$WORK/now.png" null: 2>&1)" = 0 ]; }

export XDG_PICTURES_DIR="$WORK/pictures"
start_xvfb 1280x960 || exit 1
cd "$SOURCE/models" || exit 1
start_app stereon "$BUILD/stereon" --view parallel || fail "the window did not open"
wait_until 10 title_says "parallel view" || fail "title: $(title)"
sleep 0.5
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"

# The arrows, and the Page keys for desktops that keep Ctrl+Alt and the arrows.
for keys in "Right Left" "Next Prior"; do
  read -r next back <<<"$keys"
  xdotool key --window "$WINDOW" "ctrl+alt+$next"
  wait_until 10 title_says "cross view" || fail "Ctrl+Alt+$next did not go on to the next view: $(title)"
  running "Ctrl+Alt+$next"
  xdotool key --window "$WINDOW" "ctrl+alt+$back"
  wait_until 10 title_says "parallel view" || fail "Ctrl+Alt+$back did not go back: $(title)"
  running "Ctrl+Alt+$back"
done
xdotool key --window "$WINDOW" ctrl+alt+e
wait_until 10 title_says "parallel view, eyes .* apart, swapped" || fail "Ctrl+Alt+E did not swap: $(title)"
running "Ctrl+Alt+E"

xdotool key --window "$WINDOW" ctrl+alt+s
wait_until 10 test -s "$XDG_PICTURES_DIR/stereon-0001.png" || fail "Ctrl+Alt+S wrote no picture"
running "Ctrl+Alt+S"
xdotool key --window "$WINDOW" ctrl+alt+s
wait_until 10 test -s "$XDG_PICTURES_DIR/stereon-0002.png" || fail "a second picture did not take the next number"
# The picture is the swapped parallel pair: the cross view, as --snapshot-view writes it.
"$BUILD/stereon" --headless --view cross --snapshot-view "$WORK/cross.png" >/dev/null
[ "$(compare -metric AE "$WORK/cross.png" "$XDG_PICTURES_DIR/stereon-0001.png" null: 2>&1)" = 0 ] ||
  fail "the picture is not the view shown"

sleep 0.3
shot "$WORK/plain.png" || fail "no screenshot"
xdotool key --window "$WINDOW" ctrl+alt+h
wait_until 10 differs "$WORK/plain.png" || fail "Ctrl+Alt+H showed no help"
running "Ctrl+Alt+H"
# The help is the window's, over the picture: a picture taken while it is shown is the view alone.
xdotool key --window "$WINDOW" ctrl+alt+s
wait_until 10 test -s "$XDG_PICTURES_DIR/stereon-0003.png" || fail "Ctrl+Alt+S over the help wrote no picture"
[ "$(compare -metric AE "$WORK/cross.png" "$XDG_PICTURES_DIR/stereon-0003.png" null: 2>&1)" = 0 ] ||
  fail "the picture taken over the help is not the view alone"
xdotool key --window "$WINDOW" ctrl+alt+h
wait_until 10 same "$WORK/plain.png" || fail "the help did not go away"

# Fullscreen is the window manager's to grant, and Xvfb runs none: what is seen here is that
# the keys are the window's, since Enter (and F11, a key like any other to the program) would
# end the viewer.
for keys in alt+Return F11; do
  xdotool key --window "$WINDOW" "$keys"
  sleep 0.5
  running "$keys"
  xdotool key --window "$WINDOW" "$keys"
  sleep 0.5
  running "$keys twice"
done

# The wiggle view's picture changes by itself, the program drawing nothing new.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  title_says "wiggle view" && break
  xdotool key --window "$WINDOW" ctrl+alt+Left
  sleep 0.2
done
title_says "wiggle view" || fail "Ctrl+Alt+Left did not reach the wiggle view: $(title)"
sleep 0.3
shot "$WORK/wiggle.png" || fail "no screenshot"
wait_until 5 differs "$WORK/wiggle.png" || fail "the wiggle view stands still"
running "the wiggle view"

xdotool key --window "$WINDOW" q
wait_until 20 sh -c "! kill -0 $APP_PID 2>/dev/null" || fail "a plain key did not end the viewer"
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 1 ] || fail "the viewer ended with status $status"

# A run whose own snapshot goes into the pictures folder under the name Ctrl+Alt+S would take
# next: the window's picture passes it by, so that the snapshot written at the end replaces
# nothing.
start_app stereon "$BUILD/stereon" --view cross --snapshot "$XDG_PICTURES_DIR/stereon-0004.png" ||
  fail "the window did not open again"
wait_until 10 title_says "cross view" || fail "title: $(title)"
sleep 0.5
xdotool key --window "$WINDOW" ctrl+alt+s
wait_until 10 test -s "$XDG_PICTURES_DIR/stereon-0005.png" ||
  fail "Ctrl+Alt+S took no name past the snapshot's: $(ls "$XDG_PICTURES_DIR")"
xdotool key --window "$WINDOW" q
wait "$APP_PID"
APP_PID=""
[ "$(identify -format '%wx%h' "$XDG_PICTURES_DIR/stereon-0004.png")" = 640x350 ] ||
  fail "the run's snapshot was not written"
[ "$(compare -metric AE "$WORK/cross.png" "$XDG_PICTURES_DIR/stereon-0005.png" null: 2>&1)" = 0 ] ||
  fail "the window's picture was replaced"
echo "ok"
