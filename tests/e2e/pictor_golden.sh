#!/usr/bin/env bash
# pictor shows the shipped picture exactly as its golden image, headless, and ends by itself.
# UPDATE_GOLDEN=1 bash tests/e2e/pictor_golden.sh BUILD_DIR SOURCE_DIR writes a new golden image
# (look at it before committing it).
set -euo pipefail
build_dir=$1
source_dir=$2
golden=$source_dir/tests/golden/pictor_coffee.png
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

status=0
"$build_dir/pictor" "$source_dir/models/coffee" --headless --snapshot "$out/actual.png" \
  >"$out/stdout" || status=$?
if [ "$status" -ne 0 ] || [ -s "$out/stdout" ]; then
  echo "pictor ended with status $status and printed: $(cat "$out/stdout")" >&2
  exit 1
fi
if [ -n "${UPDATE_GOLDEN:-}" ]; then
  cp "$out/actual.png" "$golden"
  echo "wrote $golden"
  exit 0
fi
# compare prints the number of differing pixels and exits 1 when there are any.
differing=$(compare -metric AE "$golden" "$out/actual.png" "$out/diff.png" 2>&1) || true
if [ "$differing" != "0" ]; then
  keep=$build_dir/golden-failures
  mkdir -p "$keep"
  cp "$out/actual.png" "$keep/pictor_coffee.actual.png"
  [ -f "$out/diff.png" ] && cp "$out/diff.png" "$keep/pictor_coffee.diff.png"
  echo "snapshot differs from $golden in $differing pixels; actual and difference in $keep" >&2
  exit 1
fi
