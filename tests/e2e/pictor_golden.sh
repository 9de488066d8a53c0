#!/usr/bin/env bash
# pictor shows the shipped picture exactly as its golden image, headless, and ends by itself.
# UPDATE_GOLDEN=1 bash tests/e2e/pictor_golden.sh BUILD_DIR SOURCE_DIR writes a new golden image
# (look at it before committing it).
set -euo pipefail
build_dir=$1
source_dir=$2
source "$source_dir/tests/e2e/lib/golden.bash" "$build_dir" "$source_dir"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

status=0
"$build_dir/pictor" "$source_dir/models/coffee" --headless --snapshot "$out/actual.png" \
  >"$out/stdout" || status=$?
if [ "$status" -ne 0 ] || [ -s "$out/stdout" ]; then
  echo "pictor ended with status $status and printed: $(cat "$out/stdout")" >&2
  exit 1
fi
golden_check pictor_coffee "$out/actual.png"
