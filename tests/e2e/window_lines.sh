#!/usr/bin/env bash
# The shuttle's lines in a real window under Xvfb keep one width: the left eye's picture, 481
# columns, shown 2.66 times as large in the 1280x960 window that a 1600x1200 display gives, where
# whole blocks of two would leave more than a quarter of the room empty. Every straight upright
# stretch of a line, one picture pixel wide, sums to the same brightness across a row of the
# window, about 2.66 pixels' worth, where pixels repeated by the nearest would make it two or
# three.
# Usage: window_lines.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$SOURCE/tests/e2e/lib/xvfb.bash"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb 1600x1200 || exit 1
cd "$SOURCE/models" || exit 1
start_app stereon "$BUILD/stereon" --view left || fail "the window did not open"
lines_keep_one_width() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -depth 8 "ppm:$WORK/lines.ppm" 2>/dev/null || return 1
  PYTHONPATH="$SOURCE/tests/e2e/lib" python3 - "$WORK/lines.ppm" <<'PY'
import sys
import ppm
w, h, data, pos = ppm.read(sys.argv[1])
if w < 1200: sys.exit(f"the window is {w} wide, not 1280")
def grey(x, y):
    return max(data[pos + 3 * (y * w + x): pos + 3 * (y * w + x) + 3])
def runs(y):
    found, x = [], 0
    while x < w:
        if grey(x, y):
            start = x
            while x < w and grey(x, y): x += 1
            found.append((start, x))
        x += 1
    return found
widths = []
for y in range(0, h - 8, 3):
    here = runs(y)
    # A stretch of an upright line: the same short run eight rows down, nothing else near it.
    below = set(runs(y + 8))
    for a, b in here:
        if b - a > 4 or (a, b) not in below: continue
        peak = max(grey(x, y) for x in range(a, b))
        if peak < 0xAA: continue
        widths.append(sum(grey(x, y) for x in range(a, b)) / peak)
if len(widths) < 20: sys.exit(f"only {len(widths)} upright stretches of lines")
widths.sort()
low, high = widths[len(widths) // 10], widths[len(widths) * 9 // 10]
if high - low > 0.5: sys.exit(f"line widths from {low:.2f} to {high:.2f} in {len(widths)} stretches")
PY
}
wait_until 10 lines_keep_one_width 2>/dev/null || fail "$(lines_keep_one_width 2>&1)"
echo "ok"
