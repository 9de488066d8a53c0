#!/usr/bin/env bash
# A mesh imported with simconv stands upright in the views a person uses: a cone whose apex
# points along the file's y axis (the usual up), seen in the left eye's view, has its apex at
# the top: the rows at the top of its picture are narrow, those at the bottom wide.
# Usage: imports_upright.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Wider than tall, so that the whole cone fits each eye's picture once fitted.
python3 - "$out/cone.obj" <<'PY'
import math, sys
n = 24
with open(sys.argv[1], 'w') as f:
    f.write("v 0 1 0\n")
    for i in range(n):
        a = 2 * math.pi * i / n
        f.write(f"v {2 * math.cos(a):.6f} -1 {2 * math.sin(a):.6f}\n")
    for i in range(n):
        f.write(f"f 1 {2 + (i + 1) % n} {2 + i}\n")
    f.write("f " + " ".join(str(2 + i) for i in range(n)) + "\n")
PY
"$BUILD/simconv" "$out/cone.obj" "$out/cone.sim" >/dev/null || fail "simconv failed"
cd "$SOURCE/models" || exit 1
"$BUILD/stereon" --headless --mode faces --view left --snapshot-view "$out/left.png" \
  "$out/cone.sim" >/dev/null
[ -s "$out/left.png" ] || fail "no view written"

# width_of GEOMETRY: the width of what is lit in that part of the picture.
width_of() { convert "$out/left.png" -crop "$1" +repage -trim -format '%w' info: 2>/dev/null; }
read -r w h x y < <(convert "$out/left.png" -trim -format '%w %h %X %Y\n' info:)
[ "$h" -ge 40 ] || fail "the cone is only $h pixels tall"
band=$((h / 8))
top=$(width_of "${w}x${band}+${x#+}+${y#+}")
bottom=$(width_of "${w}x${band}+${x#+}+$((${y#+} + h - band))")
[ "$((top * 3))" -lt "$bottom" ] ||
  fail "the apex is not at the top: $top pixels wide at the top, $bottom at the bottom"
echo "ok: $top pixels wide at the top, $bottom at the bottom"
