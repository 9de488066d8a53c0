#!/usr/bin/env bash
# Runs one end-to-end script as its test; when it skips (status 77), its "SKIP: why" line is left
# in STEREON_SKIP_NOTES/NAME for the end of the ctest run to print (tests/skip_notes.cmake).
# Usage: skip_note.sh NAME SCRIPT ARGS...
set -uo pipefail
name=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
bash "$@" | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -eq 77 ] && [ -n "${STEREON_SKIP_NOTES:-}" ]; then
  mkdir -p "$STEREON_SKIP_NOTES"
  why=$(sed -n 's/^SKIP: //p' "$out" | head -n1)
  echo "${why:-(no reason given)}" >"$STEREON_SKIP_NOTES/$name"
fi
exit "$status"
