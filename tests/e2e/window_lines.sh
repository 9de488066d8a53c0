#!/usr/bin/env bash
# The shuttle's lines in a real window under Xvfb keep one width, in the screen as drawn and in
# the views that turn each eye's picture upright. The window is 1280x960 on a 1600x1200 display.
# The screen, 640x350 shown at 4:3, is twice as wide and 2.74 times as tall there; the left
# eye's picture, its 350 screen rows across and 308 screen columns down, shown at the screen's
# shape (1280x821), 3.66 times as wide and 2.67 times as tall; the anaglyph's, 351 rows by 309
# columns, 3.65 and 2.66 times. Whole blocks would leave more than a quarter of the window empty,
# so each is sharp-bilinear. Every straight stretch of a line sums across it to the brightness
# of its width on the screen times the factor, where pixels repeated by the nearest would make a
# line of one screen pixel two or three pixels thick here, three or four there.
# Usage: window_lines.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool import

start_xvfb 1600x1200 || exit 1
cd "$SOURCE/models" || exit 1
# lines_keep_one_width ACROSS DOWN: the factors by which the picture is enlarged across and down.
lines_keep_one_width() {
  shot "ppm:$WORK/lines.ppm" || return 1
  PYTHONPATH="$SOURCE/tests/e2e/lib" python3 - "$WORK/lines.ppm" "$1" "$2" <<'PY'
import fractions
import sys
import ppm
w, h, data, pos = ppm.read(sys.argv[1])
if (w, h) != (1280, 960): sys.exit(f"the window is {w}x{h}, not 1280x960")
def grey(x, y):
    return max(data[pos + 3 * (y * w + x): pos + 3 * (y * w + x) + 3])
def runs(line, n):
    found, i = [], 0
    while i < n:
        if line(i):
            start = i
            while i < n and line(i): i += 1
            found.append((start, i))
        i += 1
    return found
def colour(x, y):
    return data[pos + 3 * (y * w + x): pos + 3 * (y * w + x) + 3]
def widths(across, length, pixel, rgb):
    # Stretches of lines that run along `length`: the same short run across them eight pixels on,
    # of one colour within its two ends (where lines of two colours lie side by side, no width
    # can be read).
    out = []
    for a in range(0, length - 8, 3):
        here = runs(lambda i: pixel(a, i), across)
        on = set(runs(lambda i: pixel(a + 8, i), across))
        for s, e in here:
            if e - s > 8 or (s, e) not in on: continue
            if len({bytes(rgb(a, i)) for i in range(s + 1, e - 1)}) > 1: continue
            peak = max(pixel(a, i) for i in range(s, e))
            if peak >= 0xAA: out.append(sum(pixel(a, i) for i in range(s, e)) / peak)
    return sorted(out)
# Each stretch is as wide as the screen's own line, a whole number of screen pixels, times the
# factor; pixels repeated by the nearest at 2.74 give 2 or 3, 0.73 or 1.09 of a screen pixel.
across, down = (float(fractions.Fraction(a)) for a in sys.argv[2:4])
for name, found, factor in (
        ("upright", widths(w, h, lambda y, x: grey(x, y), lambda y, x: colour(x, y)), across),
        ("level", widths(h, w, lambda x, y: grey(x, y), lambda x, y: colour(x, y)), down)):
    if len(found) < 20: sys.exit(f"only {len(found)} {name} stretches of lines")
    odd = [x for x in found if abs(x / factor - round(x / factor)) > 0.05 or round(x / factor) < 1]
    if len(odd) > len(found) // 20:
        sys.exit(f"{len(odd)} of {len(found)} {name} stretches are no whole number of screen "
                 f"pixels wide: {sorted(set(round(x, 2) for x in odd))[:8]}")
PY
}
# View, factor across, factor down.
cases=(
  "screen   2        960/350"
  "left     1280/350 821/308"
  "anaglyph 1280/351 821/309"
)
for c in "${cases[@]}"; do
  read -r view across down <<<"$c"
  start_app stereon "$BUILD/stereon" --view "$view" || fail "$view: the window did not open"
  wait_until 10 lines_keep_one_width "$across" "$down" 2>/dev/null ||
    fail "$view: $(lines_keep_one_width "$across" "$down" 2>&1)"
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=""
done
echo "ok"
