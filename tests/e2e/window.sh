#!/usr/bin/env bash
# The test program in a real window under Xvfb: the shown page appears at 4:3, letterboxed when
# the window is not 4:3, and real mouse motion, clicks and keys reach the emulated PC.
# Usage: window.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
SOURCE=$2
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool import python3

# Until the emulated PC shows graphics there is nothing to look at.
"$BUILD/pcdemo" --headless --snapshot "$WORK/probe.png" >/dev/null 2>&1
[ -s "$WORK/probe.png" ] || { echo "SKIP: the emulated PC shows no graphics yet"; exit 77; }

start_xvfb 1600x1200 || exit 1
start_app pcdemo "$BUILD/pcdemo" || fail "the window did not open"
wait_until 20 grep -q ready "$WORK/app.out" || fail "the program did not get ready"

# picture_matches: a screenshot of the window shows the columns page of the test program, the
# 640x350 picture stretched to the largest 4:3 rectangle centred in the window, black around it.
picture_matches() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  # The screen, not the window: a window drawn through OpenGL may read back empty.
  import -window root -depth 8 "ppm:$WORK/shot.ppm" 2>/dev/null || return 1
  PYTHONPATH="$SOURCE/tests/e2e/lib" python3 - "$WORK/shot.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
import sys
import ppm
path, wx, wy, ww, wh = sys.argv[1], *map(int, sys.argv[2:])
sw, sh, data, pos = ppm.read(path)
if wx < 0 or wy < 0 or wx + ww > sw or wy + wh > sh: sys.exit("the window is not all on the screen")
px = lambda x, y: tuple(data[pos + ((wy + y) * sw + wx + x) * 3: pos + ((wy + y) * sw + wx + x) * 3 + 3])
w, h = ww, wh
ega = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
rgb = lambda c: ((c >> 16) & 255, (c >> 8) & 255, c & 255)
if w * 3 > h * 4: dh, dw = h, h * 4 // 3
else: dw, dh = w, w * 3 // 4
dx, dy = (w - dw) // 2, (h - dh) // 2
bad = []
for band in range(16):
    for half, py in ((0, 87), (1, 262)):
        colour = band if half == 0 else 15 - band
        x = dx + (band * 40 + 20) * dw // 640
        y = dy + py * dh // 350
        if px(x, y) != rgb(ega[colour]): bad.append((x, y, px(x, y), colour))
# The bars beside or above the picture are black.
if dx > 2 and px(dx // 2, h // 2) != (0, 0, 0): bad.append(("left bar", px(dx // 2, h // 2)))
if dy > 2 and px(w // 2, dy // 2) != (0, 0, 0): bad.append(("top bar", px(w // 2, dy // 2)))
# The seam between two columns falls where the scale puts it.
edge = dx + 40 * dw // 640
if not (px(edge - 2, dy + 87 * dh // 350) == rgb(ega[0]) and px(edge + 2, dy + 87 * dh // 350) == rgb(ega[1])):
    bad.append(("seam", edge))
if bad: sys.exit(f"{len(bad)} samples wrong, first {bad[:3]}")
PY
}

wait_until 10 picture_matches 2>/dev/null || fail "the window does not show the page at 4:3: $(picture_matches 2>&1)"
# A window that is not 4:3: the picture keeps its shape, with bars at the sides.
xdotool windowsize "$WINDOW" 1200 600
wait_until 10 picture_matches 2>/dev/null || fail "the resized window does not letterbox the page: $(picture_matches 2>&1)"

# The mouse: a click captures the pointer (the title says so), motion and the right button then
# reach the driver, and q ends the program.
# On a busy machine a click can arrive before the window has the focus, which only focuses it:
# click again until the title says the pointer is captured.
capture() {
  xdotool mousemove --window "$WINDOW" 300 300 click 1
  wait_until 4 title_says "releases the mouse"
}
capture || capture || capture || fail "a click did not capture the mouse"
xdotool mousemove_relative -- 50 30
xdotool click 3
xdotool key q
wait_until 20 grep -q mickeys "$WORK/app.out" || fail "the program did not end on a key"
read -r _ dx dy _ left right < <(grep mickeys "$WORK/app.out")
[ "$dx" -ge 40 ] && [ "$dx" -le 60 ] && [ "$dy" -ge 20 ] && [ "$dy" -le 40 ] ||
  fail "mouse motion 50,30 arrived as $dx,$dy"
[ "$left" -eq 0 ] && [ "$right" -eq 1 ] || fail "presses arrived as left $left, right $right"
grep -q "key 113" "$WORK/app.out" || fail "the q key did not arrive"
# Without a terminal the window shows what the program wrote until a key.
wait_until 10 title_says "press a key to close" || fail "the window does not show the program's last words"
xdotool key q
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "window test passed"
