#!/usr/bin/env bash
# Outputs on a full disk and on devices, for every program that writes: on a small file system of
# the test's own that fills up, each failed write says so, ends with a failing status and keeps
# the older file whole (and leaves no temporary file); a device node made in the test's folder is
# written in place and stays a device, and a full one is an error. Needs root (mount, mknod).
# Usage: outputs_full.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "SKIP: mounting a file system and making device nodes need root"; exit 77; }
work=$(mktemp -d)
small="$work/small"
cleanup() {
  mountpoint -q "$small" && umount -l "$small"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$SOURCE/tests/e2e/lib/png.bash"
mkdir -p "$small"
mount -t tmpfs -o size=2m tmpfs "$small" || { echo "SKIP: cannot mount a tmpfs here"; exit 77; }
mknod "$work/full" c 1 7 && mknod "$work/null" c 1 3 || { echo "SKIP: cannot make device nodes here"; exit 77; }
cp "$SOURCE/models/settings.dat" "$SOURCE/models/cube.sim" "$SOURCE/models/teapot.sim" \
  "$SOURCE/models/coffee.raw" "$SOURCE/models/coffee.clt" "$SOURCE/tests/tools/simconv/fixtures/cube.off" "$work/"
cd "$work" || exit 1

# expect_failure STATUS TEXT COMMAND...: the command ends with STATUS and says TEXT.
expect_failure() {
  local want=$1 text=$2
  shift 2
  out=$(timeout 60 "$@" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq "$want" ] || fail "$*: status $status, not $want ($out)"
  [[ "$out" == *"$text"* ]] || fail "$*: said '$out', not '$text'"
}

# fill_to BYTES: fills the small file system up to BYTES left free.
fill_to() {
  rm -f "$small/fill"
  local avail
  avail=$(df --output=avail -B1 "$small" | tail -n1)
  head -c $((avail - $1)) /dev/zero >"$small/fill" 2>/dev/null
}

# The older files, written while there is room; then the file system is filled.
"$BUILD/stereon" --headless --snapshot "$small/shot.png" --snapshot-view "$small/view.png" cube.sim >/dev/null
"$BUILD/simconv" cube.off "$small/cube.sim" >/dev/null || fail "simconv with room failed"
"$BUILD/rawconv" to-png coffee "$small/coffee.png" || fail "rawconv with room failed"
"$BUILD/pictor" coffee --headless --snapshot "$small/pictor.png" >/dev/null
cp "$small/cube.sim" older.sim
cp "$small/coffee.png" older.png
fill_to 0
kept="; the older file is kept"

# Each program, each output, onto the full file system.
expect_failure 2 "$small/shot.png: cannot write: No space left on device$kept" \
  "$BUILD/stereon" --headless --mode faces --snapshot "$small/shot.png" teapot.sim
whole_png "$small/shot.png" || fail "the older snapshot was damaged"
expect_failure 2 "$small/view.png: cannot write: No space left on device$kept" \
  "$BUILD/stereon" --headless --view anaglyph --snapshot-view "$small/view.png" teapot.sim
whole_png "$small/view.png" || fail "the older view snapshot was damaged"
expect_failure 2 "$small/pictor.png: cannot write: No space left on device$kept" \
  "$BUILD/pictor" coffee --headless --snapshot "$small/pictor.png"
whole_png "$small/pictor.png" || fail "pictor's older snapshot was damaged"
expect_failure 1 "$small/cube.sim: cannot write: No space left on device$kept" \
  "$BUILD/simconv" --size 100 cube.off "$small/cube.sim"
cmp -s older.sim "$small/cube.sim" || fail "simconv's older model was changed"
expect_failure 1 "$small/coffee.png: cannot write: No space left on device$kept" \
  "$BUILD/rawconv" to-png coffee "$small/coffee.png"
cmp -s older.png "$small/coffee.png" || fail "rawconv's older picture was changed"
expect_failure 1 "No space left on device" "$BUILD/rawconv" to-raw older.png "$small/copy"
[ ! -e "$small/copy.raw" ] && [ ! -e "$small/copy.clt" ] || fail "rawconv left part of its output"

# A record that runs out of room stops with its frames whole.
fill_to 100000
printf 'wait 100\n' >turn.txt
for _ in $(seq 40); do printf 'press left\nmove 20 7\nwait 40\nrelease left\nwait 40\n' >>turn.txt; done
expect_failure 2 "No space left on device" \
  "$BUILD/stereon" --headless --mode faces --input turn.txt --record "$small/rec" teapot.sim
frames=$(find "$small/rec" -name 'frame-*.png' | wc -l)
[ "$frames" -gt 0 ] || fail "the record wrote no frame before the disk was full"
for f in "$small"/rec/frame-*.png; do whole_png "$f" || fail "a torn record frame: $f"; done

# No program left a temporary file behind.
left=$(find "$small" -name '.*' | head -n3)
[ -z "$left" ] || fail "temporary files left: $left"

# Devices: written in place, never replaced; a full one is an error.
expect_failure 2 "$work/full: cannot write: No space left on device" \
  "$BUILD/stereon" --headless --snapshot "$work/full" cube.sim
expect_failure 2 "$work/full: cannot write: No space left on device" \
  "$BUILD/stereon" --headless --snapshot-view "$work/full" cube.sim
expect_failure 1 "$work/full: cannot write: No space left on device" \
  "$BUILD/simconv" cube.off "$work/full"
expect_failure 1 "$work/full: cannot write: No space left on device" \
  "$BUILD/rawconv" to-png coffee "$work/full"
"$BUILD/stereon" --headless --snapshot "$work/null" --snapshot-view "$work/null" cube.sim >/dev/null
[ $? -eq 1 ] || fail "stereon onto a null device did not end as usual"
"$BUILD/simconv" cube.off "$work/null" >/dev/null || fail "simconv onto a null device failed"
"$BUILD/rawconv" to-png coffee "$work/null" || fail "rawconv onto a null device failed"
[ -c "$work/full" ] && [ -c "$work/null" ] || fail "a device node was replaced or removed"
[ -z "$(find "$work" -maxdepth 1 -name '.*' | head -n1)" ] || fail "a temporary file was left beside a device"
echo "full and device outputs test passed"
