#!/usr/bin/env bash
# stereon started headless: the shipped model loads, fits and reaches the main loop, which the
# key that ends every headless run closes with an empty line and status 1, also from a folder
# without a model or settings (both come from the data folder, the source tree's models/), and
# when given through a pipe or a FIFO; the largest and a lopsided model load too; a model it
# cannot read and a malformed one end with their messages and status 1; a bad option with
# status 2; a missing settings file with its message and status 255.
set -uo pipefail
build_dir=$1
source_dir=$2
stereon=$build_dir/stereon
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# Runs stereon in folder $1 with the rest as arguments; sets out (standard output), err
# (standard error) and status.
run() {
  local dir=$1
  shift
  out=$(cd "$dir" && timeout 60 "$stereon" --headless "$@" 2>"$work/err")
  status=$?
  err=$(cat "$work/err")
}

# A model file of counts $1 $2 $3: points on a grid, edges joining neighbours, triangles.
model_of() {
  awk -v p="$1" -v e="$2" -v f="$3" 'BEGIN {
    print p, e, f
    for (i = 0; i < p; i++) print i % 181, int(i / 181), 0
    for (i = 0; i < e; i++) print i % p, (i + 1) % p, 15
    for (i = 0; i < f; i++) print 3, i % p, (i + 1) % p, (i + 2) % p, 4
  }'
}

run "$source_dir/models"
[ "$status" -eq 1 ] || fail "shipped model: status $status, output: $out"
[ -z "$out" ] || fail "shipped model: expected an empty line, got: $out"

run "$work"
[ "$status" -eq 1 ] && [ -z "$out" ] || fail "from an empty folder: $status $out"

# A shuttle.sim of the user's is the one shown, even when it cannot be read.
mkdir "$work/shuttle.sim"
out=$(cd "$work" && timeout 60 "$stereon" --headless 2>/dev/null)
status=$?
[ "$status" -eq 1 ] && [ "$out" = "File not found." ] || fail "unreadable shuttle.sim: $status $out"
rmdir "$work/shuttle.sim"
run "$work" nothing.sim
[ "$status" -eq 1 ] && [ "$out" = "File not found." ] || fail "missing model: $status $out"
[ "$err" = "stereon: nothing.sim: No such file or directory" ] || fail "missing model: $err"

# Through a pipe and through a FIFO the model loads as from its file: the same picture.
models=$source_dir/models
run "$models" --snapshot "$work/file.png" shuttle.sim
[ "$status" -eq 1 ] && [ -z "$out" ] || fail "shuttle.sim: $status $out $err"
run "$models" --snapshot "$work/pipe.png" <(cat "$models/shuttle.sim")
[ "$status" -eq 1 ] && [ -z "$out" ] || fail "model through a pipe: $status $out $err"
cmp -s "$work/file.png" "$work/pipe.png" || fail "the model through a pipe draws differently"
mkfifo "$work/fifo.sim"
cat "$models/shuttle.sim" > "$work/fifo.sim" &
run "$models" --snapshot "$work/fifo.png" "$work/fifo.sim"
wait
[ "$status" -eq 1 ] && [ -z "$out" ] || fail "model through a FIFO: $status $out $err"
cmp -s "$work/file.png" "$work/fifo.png" || fail "the model through a FIFO draws differently"

# Every count at the format's limit, and a model whose edges and faces are each less than a
# twentieth of the total.
for counts in "32767 32767 32767" "30000 600 40"; do
  # shellcheck disable=SC2086  # the three counts, one word each
  model_of $counts > "$work/big.sim"
  run "$work" --mode faces big.sim
  [ "$status" -eq 1 ] && [ -z "$out" ] || fail "$counts: status $status, output: $out $err"
done

# A colour outside 0 … 15 is drawn in its low four bits, and said so once.
printf '3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 16\n1 2 17\n2 0 15\n3 0 1 2 -1\n' > "$work/colour.sim"
run "$work" colour.sim
[ "$status" -eq 1 ] && [ -z "$out" ] || fail "colour 16: $status $out"
[ "$err" = "stereon: colour.sim: line 5: edge colour 16 is drawn as 0" ] || fail "colour 16: $err"

printf '3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 9 4\n' > "$work/bad.sim"
run "$work" bad.sim
[ "$status" -eq 1 ] || fail "malformed model: status $status"
[ "$out" = "bad.sim: line 8: corner 3 of face 0 is 9; it must lie between 0 and 2" ] ||
  fail "malformed model: $out"

run "$source_dir/models" --mode lines
[ "$status" -eq 2 ] || fail "bad --mode: status $status"

# "--" ends the options: a model whose name starts with "--" is shown (also by its snapshot's
# check); an option given twice is refused.
cp "$models/cube.sim" "$work/--cube.sim"
run "$work" --snapshot "$work/dashes.png" -- --cube.sim
[ "$status" -eq 1 ] && [ -z "$out" ] && [ -s "$work/dashes.png" ] || fail "-- --cube.sim: $status $out $err"
run "$work" -- --snapshot --cube.sim
[ "$status" -eq 2 ] && [[ "$out$err" == *"only one model file"* ]] || fail "-- with two names: $status $err"
run "$work" --mode faces --mode edges cube.sim
[ "$status" -eq 2 ] && [[ "$err" == *"option '--mode' is given more than once"* ]] ||
  fail "--mode twice: $status $err"
run "$work" --eye-separation 0x10 cube.sim
[ "$status" -eq 2 ] && [[ "$err" == *"--eye-separation takes a number from 0 to 20 or auto, not: 0x10"* ]] ||
  fail "--eye-separation 0x10: $status $err"

# With a root set, the data folder is not the settings' first place: nowhere has one. The
# message stays exactly as written; standard error says where the file was looked for.
out=$(cd "$work" && STEREON_ROOT=$work timeout 60 "$stereon" --headless 2>"$work/err")
status=$?
[ "$status" -eq 255 ] || fail "no settings: status $status"
[ "$out" = $'\a\r\nSorry, could not find SETTINGS.DAT.  Please put a copy\r\nof SETTINGS.DAT in current directory.' ] ||
  fail "no settings: $out"
[ "$(cat "$work/err")" = "stereon: settings.dat: not found (looked for $work/tesser/settings.dat, settings.dat)" ] ||
  fail "no settings, standard error: $(cat "$work/err")"
exit 0
