#!/usr/bin/env bash
# The pictures of the view from the outside: the .mpo is two JPEGs that ImageMagick reads, found
# through the file's own index; the .jps is one JPEG twice an eye's width; the wiggle .gif has two
# frames of 14 hundredths of a second and the .apng two of 143 ms; swapped eyes turn parallel into
# cross; with the eyes together the interlaced views are the one picture; a tall model stands
# whole in the packed views; --record-view of the turntable script writes one picture of the view
# per frame and ends where it began.
# Usage: view_pictures.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
for tool in identify compare python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$SOURCE/models" || exit 1
view() { "$BUILD/stereon" --headless "$@" >/dev/null; [ $? -eq 1 ] || fail "stereon $* failed"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

for name in pair.mpo pair.jps wiggle.gif wiggle.apng wiggle.png; do
  view --view wiggle --mode faces --snapshot-view "$out/$name" torus.sim
done
view --view wiggle --mode faces --swap-eyes --snapshot-view "$out/swapped.mpo" torus.sim
# The multi-picture file: its index (after the first picture's "MPF" name) gives each picture's
# size and offset (tests/web/picture_files.py reads it); each is cut out (as NAME0.jpg,
# NAME1.jpg) and read by ImageMagick.
cut_mpo() {
  python3 - "$1" "$2" "$SOURCE/tests/web" <<'PY' || fail "the index of $1 does not lead to two JPEGs"
import sys
sys.path.insert(0, sys.argv[3])
from picture_files import mpo_pictures
pictures = mpo_pictures(open(sys.argv[1], 'rb').read())
assert len(pictures) == 2, 'not two pictures'
for i, (_, part) in enumerate(pictures):
    open(f'{sys.argv[2]}{i}.jpg', 'wb').write(part)
PY
}
cut_mpo "$out/pair.mpo" "$out/eye"
cut_mpo "$out/swapped.mpo" "$out/swapped"
png_size=$(identify -format '%wx%h' "$out/wiggle.png")
for eye in 0 1; do
  [ "$(identify -format '%m %wx%h' "$out/eye$eye.jpg")" = "JPEG $png_size" ] ||
    fail "eye $eye of the .mpo: $(identify "$out/eye$eye.jpg" 2>&1)"
done
# The left eye's picture first: it is the wiggle view's first picture, within the JPEG's loss.
error=$(compare -metric MAE "$out/wiggle.png" "$out/eye0.jpg" null: 2>&1 | sed 's/ .*//')
python3 -c "import sys; sys.exit(0 if float('$error') < 800 else 1)" ||
  fail "the .mpo's first picture is not the left eye's (error $error)"
same "$out/swapped0.jpg" "$out/eye1.jpg" && same "$out/swapped1.jpg" "$out/eye0.jpg" ||
  fail "--swap-eyes did not exchange the .mpo's pictures"
w=${png_size%x*} h=${png_size#*x}
[ "$(identify -format '%m %wx%h' "$out/pair.jps")" = "JPEG $((2 * w))x$h" ] ||
  fail "the .jps: $(identify "$out/pair.jps" 2>&1)"
# The .jps's order: the right eye's picture (the wiggle view's second) on the left.
for half in "0 1" "$w 0"; do
  read -r x frame <<<"$half"
  convert "$out/pair.jps" -crop "${w}x$h+$x+0" +repage "$out/half.png"
  error=$(compare -metric MAE "$out/half.png" "$out/wiggle.gif[$frame]" null: 2>&1 | sed 's/ .*//')
  python3 -c "import sys; sys.exit(0 if float('$error') < 800 else 1)" ||
    fail "the .jps half at $x is not the wiggle view's picture $frame (error $error)"
done
[ "$(identify -format '%T ' "$out/wiggle.gif")" = "14 14 " ] ||
  fail "the .gif's frames and delays: $(identify -format '%T ' "$out/wiggle.gif")"
python3 - "$out/wiggle.apng" <<'PY' || fail "the .apng has not two frames of 143 ms, for ever"
import struct, sys
data = open(sys.argv[1], 'rb').read()
at, kinds = 8, []
while at < len(data):
    (length,) = struct.unpack('>I', data[at:at + 4])
    kinds.append(data[at + 4:at + 8])
    if kinds[-1] == b'acTL':
        assert struct.unpack('>II', data[at + 8:at + 16]) == (2, 0), 'not two frames for ever'
    if kinds[-1] == b'fcTL':
        delay = struct.unpack('>HH', data[at + 28:at + 32])
        assert delay[0] * 1000 == 143 * delay[1], f'a delay of {delay[0]}/{delay[1]} s'
    at += 12 + length
assert kinds.count(b'fcTL') == 2 and kinds[-1] == b'IEND', kinds
PY

# Swapped eyes: the parallel pair is the crossed one.
view --view parallel --swap-eyes --snapshot-view "$out/swapped.png"
view --view cross --snapshot-view "$out/cross.png"
same "$out/swapped.png" "$out/cross.png" || fail "the swapped parallel pair is not the cross view"
view --view rows --swap-eyes --snapshot-view "$out/rows-swapped.png"
view --view rows --snapshot-view "$out/rows.png"
same "$out/rows.png" "$out/rows-swapped.png" && fail "--swap-eyes did not change the rows view"
# With the eyes together, each eye's picture is the same: so are rows, columns and checkerboard.
for v in rows columns checkerboard wiggle; do
  view --view "$v" --eye-separation 0 --snapshot-view "$out/together-$v.png"
done
for v in rows columns checkerboard; do
  same "$out/together-$v.png" "$out/together-wiggle.png" ||
    fail "$v with the eyes together is not the one picture"
done

# The views for other displays are framed as the anaglyph is: a tall model stands whole in them,
# its lit pixels 2 or more from every border.
for v in rows sbs-half over-under; do
  view --view "$v" --snapshot-view "$out/tower-$v.png" "$SOURCE/tests/support/tower.sim"
  read -r bw bh bx by w h < <(convert "$out/tower-$v.png" -format '%@ %w %h' info: | tr 'x+' '  ')
  [ "$bx" -ge 2 ] && [ "$by" -ge 2 ] && [ $((bx + bw)) -le $((w - 2)) ] && [ $((by + bh)) -le $((h - 2)) ] ||
    fail "$v: the tall model is not whole: lit ${bw}x$bh+$bx+$by in ${w}x$h"
done

# One full turn, a picture of the view for every frame; the last one is the first.
view --input "$SOURCE/docs/examples/turntable.txt" --view anaglyph --record-view "$out/turn" \
  --snapshot-view "$out/end.png"
view --view anaglyph --snapshot-view "$out/start.png"
frames=$(find "$out/turn" -name 'view-*.png' | wc -l)
[ "$frames" -ge 60 ] || fail "the turntable recorded $frames pictures"
[ "$(identify -format '%wx%h' "$out/turn/view-00001.png")" = "$(identify -format '%wx%h' "$out/start.png")" ] ||
  fail "the recorded pictures are not of the view"
same "$out/turn/view-$(printf %05d "$frames").png" "$out/end.png" ||
  fail "the last recorded picture is not the final view"
differing=$(compare -metric AE "$out/start.png" "$out/end.png" null: 2>&1)
[ "$differing" -lt 2000 ] || fail "the turntable did not turn once round: $differing pixels differ"
echo "ok"
