#!/usr/bin/env bash
# stereon's views from the outside: --snapshot-view writes the chosen view while --snapshot keeps
# the screen as drawn; in a window (under Xvfb, when installed) the mouse wheel and a middle
# click change the view and the title names it.
# Usage: views.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
SOURCE=$2
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$SOURCE/models" || exit 1

size() { python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$1"; }
# stereon's own end is status 1.
"$BUILD/stereon" --headless --view anaglyph --snapshot "$out/screen.png" \
  --snapshot-view "$out/view.png"
[ $? -eq 1 ] && [ -s "$out/view.png" ] || fail "the headless run failed"
[ "$(size "$out/screen.png")" = "640 350" ] || fail "--snapshot is not the screen: $(size "$out/screen.png")"
[ "$(size "$out/view.png")" != "640 350" ] || fail "--snapshot-view wrote the screen, not the anaglyph"
"$BUILD/stereon" --headless --view sideways >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown view was not refused with status 2"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$SOURCE/tests/e2e/lib/xvfb.bash"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
start_xvfb 1600x1200 || exit 1
start_app stereon "$BUILD/stereon" --view parallel || fail "the window did not open"
title_says() { xdotool getwindowname "$WINDOW" | grep -q "$1"; }
wait_until 10 title_says "parallel view (mouse wheel" || fail "title: $(xdotool getwindowname "$WINDOW")"
xdotool mousemove --window "$WINDOW" 300 300 click 5
wait_until 10 title_says "cross view" || fail "the wheel did not go on to the cross view"
sleep 0.4  # one view per stroke of the wheel
xdotool click 2
wait_until 10 title_says "anaglyph view" || fail "a middle click did not go on to the anaglyph"
kill -0 "$APP_PID" 2>/dev/null || fail "changing the view ended the program"
echo "ok"
