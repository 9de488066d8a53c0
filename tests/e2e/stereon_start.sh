#!/usr/bin/env bash
# stereon started headless: the shipped model loads, fits and reaches the main loop, which the
# key that ends every headless run closes with an empty line and status 1, also from a folder
# without a model or settings (both come from the data folder, the source tree's models/); a
# model it cannot read and a malformed one end with their messages and status 1; a bad option
# with status 2; a missing settings file with its message and status 255.
set -uo pipefail
build_dir=$1
source_dir=$2
stereon=$build_dir/stereon
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

# Runs stereon in folder $1 with the rest as arguments; sets out and status.
run() {
  local dir=$1
  shift
  out=$(cd "$dir" && timeout 60 "$stereon" --headless "$@" 2>&1)
  status=$?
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
out=$(cd "$work" && timeout 60 "$stereon" --headless nothing.sim 2>/dev/null)
status=$?
[ "$status" -eq 1 ] && [ "$out" = "File not found." ] || fail "missing model: $status $out"

printf '3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 9 4\n' > "$work/bad.sim"
run "$work" bad.sim
[ "$status" -eq 1 ] || fail "malformed model: status $status"
[ "$out" = "bad.sim: line 8: corner 3 of face 0 is 9; it must lie between 0 and 2" ] ||
  fail "malformed model: $out"

run "$source_dir/models" --mode lines
[ "$status" -eq 2 ] || fail "bad --mode: status $status"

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
