#!/usr/bin/env bash
# stereon started headless: the shipped model loads, fits and reaches the main loop, which the
# key that ends every headless run closes with an empty line and status 1; a model it cannot
# read and a malformed one end with their messages and status 1; a bad option with status 2.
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

cp "$source_dir/models/settings.dat" "$work/"
run "$work"
[ "$status" -eq 1 ] && [ "$out" = "File not found." ] || fail "no shuttle.sim: $status $out"

printf '3 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 15\n1 2 15\n2 0 15\n3 0 1 9 4\n' > "$work/bad.sim"
run "$work" bad.sim
[ "$status" -eq 1 ] || fail "malformed model: status $status"
[ "$out" = "bad.sim: line 8: corner 3 of face 0 is 9; it must lie between 0 and 2" ] ||
  fail "malformed model: $out"

run "$source_dir/models" --mode lines
[ "$status" -eq 2 ] || fail "bad --mode: status $status"
exit 0
