#!/usr/bin/env bash
# The anaglyph with no other option, as a new user first sees it: every shipped model and a tall
# one lies whole in the picture, its lit pixels 2 pixels or more from every border, their box
# centred within a tenth of the picture; in the faces mode the cube, the torus and the
# icosahedron show at least three colours where both eyes' copies lie, where the anaglyph of each
# eye's strongest component shows one.
# Usage: framing.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
SOURCE=$2
fail() { echo "FAIL: $*"; exit 1; }
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$SOURCE/models" || exit 1

# measure PICTURE.png: "x0 y0 x1 y1 width height both", the lit box, the picture's size and the
# number of colours (of 200 pixels or more) that both glasses pass, among the pixels of the
# colour of both their neighbours across (the picture is widened to square pixels, which blends
# the colours at each border of two).
measure() {
  convert "$1" -depth 8 "ppm:$out/p.ppm" || return 1
  PYTHONPATH="$SOURCE/tests/e2e/lib" python3 - "$out/p.ppm" <<'PY'
import collections, sys
import ppm
w, h, data, pos = ppm.read(sys.argv[1])
xs, ys, both = [], [], collections.Counter()
for i in range(w * h):
    r, g, b = data[pos + 3 * i: pos + 3 * i + 3]
    if r or g or b:
        xs.append(i % w)
        ys.append(i // w)
    x = i % w
    same = 0 < x < w - 1 and data[pos + 3 * i - 3: pos + 3 * i] == data[pos + 3 * i: pos + 3 * i + 3] \
        == data[pos + 3 * i + 3: pos + 3 * i + 6]
    if r and (g or b) and same:
        both[(r, g, b)] += 1
print(min(xs), min(ys), max(xs), max(ys), w, h, sum(1 for n in both.values() if n >= 200))
PY
}

for model in shuttle cube icosahedron teapot tetrahedron torus triangle "$SOURCE/tests/support/tower"; do
  for mode in edges faces; do
    "$BUILD/stereon" --headless --mode "$mode" --view anaglyph --snapshot-view "$out/a.png" \
      "$model.sim" >/dev/null 2>"$out/err"
    [ -s "$out/a.png" ] || fail "$model $mode: no picture: $(cat "$out/err")"
    [ ! -s "$out/err" ] || fail "$model $mode: said $(cat "$out/err")"
    read -r x0 y0 x1 y1 w h both < <(measure "$out/a.png") || fail "$model: cannot read the picture"
    name=$(basename "$model")
    [ "$x0" -ge 2 ] && [ "$y0" -ge 2 ] && [ "$x1" -le $((w - 3)) ] && [ "$y1" -le $((h - 3)) ] ||
      fail "$name $mode: lit pixels from ($x0, $y0) to ($x1, $y1) in $w x $h"
    [ $((5 * (x0 + x1 + 1 - w) / w)) -eq 0 ] && [ $((5 * (y0 + y1 + 1 - h) / h)) -eq 0 ] ||
      fail "$name $mode: the lit box ($x0, $y0) to ($x1, $y1) is off the centre of $w x $h"
    case "$name $mode" in
      "cube faces" | "torus faces" | "icosahedron faces")
        [ "$both" -ge 3 ] || fail "$name faces: $both colours where both eyes' copies lie"
        "$BUILD/stereon" --headless --mode faces --view anaglyph --anaglyph pure \
          --snapshot-view "$out/p.png" "$model.sim" >/dev/null
        read -r _ _ _ _ _ _ both < <(measure "$out/p.png")
        [ "$both" -eq 1 ] || fail "$name faces: the pure anaglyph shows $both colours, not white alone"
        ;;
    esac
  done
done
echo "ok"
