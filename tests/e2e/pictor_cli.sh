#!/usr/bin/env bash
# pictor's command line through the real start-up: the usage lines without a name, the message
# for a missing file, and status 0 for both.
set -euo pipefail
build_dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

check() {  # check EXPECTED_TEXT ARGS...
  local expected=$1 status=0
  shift
  "$build_dir/pictor" "$@" >"$out/stdout" || status=$?
  printf '%s' "$expected" >"$out/expected"
  if [ "$status" -ne 0 ] || ! cmp -s "$out/expected" "$out/stdout"; then
    echo "pictor $* ended with status $status and printed:" >&2
    cat "$out/stdout" >&2
    exit 1
  fi
}

check $'format: pictor <filename without extension> [o] [b]\no - open: leave graphics mode open and don\'t use getch\nb - black: use black background\n' --headless
check 'problem opening file' "$out/nothing" --headless
check 'problem opening file' "$out/nothing" o b --headless
