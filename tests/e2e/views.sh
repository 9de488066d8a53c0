#!/usr/bin/env bash
# stereon's views from the outside: --snapshot-view writes the chosen view while --snapshot keeps
# the screen as drawn; in a window (under Xvfb, when installed) the mouse wheel and a middle
# click change the view and the title names it, and the parallel pair of the points mode, shown
# smaller than drawn, keeps its single points at full brightness.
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
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
# The fitted centre shows without parallax at any eye separation: a box's eight corners and its
# centre in the points mode; in the anaglyph of each eye's strongest component only the centre's
# two copies meet (a grey or white pixel, red and cyan at once), and with the eyes together every
# point's do.
printf '9 4 0\n' >"$out/box.sim"
for c in "-6 -3 -3" "6 -3 -3" "-6 3 -3" "6 3 -3" "-6 -3 3" "6 -3 3" "-6 3 3" "6 3 3" "0 0 0"; do
  echo "$c" >>"$out/box.sim"
done
printf '0 1 15\n2 3 15\n4 5 15\n6 7 15\n' >>"$out/box.sim"
for separation in 0 2 6.2 20; do
  "$BUILD/stereon" --headless --mode points --view anaglyph --anaglyph pure --eye-separation "$separation" \
    --snapshot-view "$out/box.png" "$out/box.sim" >/dev/null
  meeting=$(convert "$out/box.png" -fx '(r==g && g==b && r>0) ? 1 : 0' -format '%[fx:mean*w*h]' info:)
  lit=$(convert "$out/box.png" -fx '(r+g+b>0) ? 1 : 0' -format '%[fx:mean*w*h]' info:)
  if [ "$separation" = 0 ]; then
    [ "$meeting" -eq "$lit" ] && [ "$lit" -ge 9 ] ||
      fail "with the eyes together the copies do not meet: $meeting of $lit pixels"
  else
    # The centre, one pixel drawn, one picture column of the view, widened to square pixels
    # across at most three columns of the picture written (the middle one whole).
    [ "$meeting" -ge 1 ] && [ "$meeting" -le 3 ] && [ "$lit" -ge 17 ] ||
      fail "eye separation $separation: $meeting meeting pixels of $lit"
  fi
done
"$BUILD/stereon" --headless --convergence 0 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--convergence 0 was not refused with status 2"
"$BUILD/stereon" --headless --view sideways >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown view was not refused with status 2"

source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool
start_xvfb 1600x1200 || exit 1
start_app stereon "$BUILD/stereon" --view parallel || fail "the window did not open"
wait_until 10 title_says "parallel view, eyes [0-9.]* apart (mouse wheel" || fail "title: $(xdotool getwindowname "$WINDOW")"
xdotool mousemove --window "$WINDOW" 300 300 click 5
wait_until 10 title_says "cross view" || fail "the wheel did not go on to the cross view"
sleep 0.4  # one view per stroke of the wheel
xdotool click 2
wait_until 10 title_says "anaglyph view" || fail "a middle click did not go on to the anaglyph"
kill -0 "$APP_PID" 2>/dev/null || fail "changing the view ended the program"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null

# The points mode's single pixels in the reduced parallel pair: the window shows the 992 columns
# of the pair in fewer, and every lit pixel keeps its own brightness (the drawing colours'
# strongest component is AA or FF, 55 only for dark grey).
command -v import >/dev/null || { echo "SKIP: import is not installed"; exit 77; }
start_app stereon "$BUILD/stereon" --view parallel --mode points || fail "the window did not open"
points_are_bright() {
  shot "ppm:$out/points.ppm" || return 1
  PYTHONPATH="$SOURCE/tests/e2e/lib" python3 - "$out/points.ppm" <<'PY'
import sys
import ppm
w, h, data, pos = ppm.read(sys.argv[1])
lit, cols = [], set()
for i in range(w * h):
    b = max(data[pos + 3 * i: pos + 3 * i + 3])
    if b:
        lit.append(b)
        cols.add(i % w)
if len(lit) < 200: sys.exit(f"only {len(lit)} lit pixels")
span = max(cols) - min(cols) + 1
if span >= 992: sys.exit(f"the pair is not reduced: {span} columns")
lit.sort()
median = lit[len(lit) // 2]
if median < 0xAA: sys.exit(f"the points fade: median brightness {median} of {len(lit)} lit pixels")
PY
}
wait_until 10 points_are_bright 2>/dev/null || fail "$(points_are_bright 2>&1)"
echo "ok"
