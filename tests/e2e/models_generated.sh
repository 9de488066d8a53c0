#!/usr/bin/env bash
# The shipped generated models are exactly what tools/shuttle/generate.py writes,
# so nobody edits a generated model by hand and loses it at the next run.
set -euo pipefail
source_dir=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$source_dir/tools/shuttle/generate.py" "$out" >/dev/null
for f in "$out"/*.sim; do
  if ! cmp -s "$f" "$source_dir/models/$(basename "$f")"; then
    echo "models/$(basename "$f") differs from what tools/shuttle/generate.py writes" >&2
    exit 1
  fi
done
