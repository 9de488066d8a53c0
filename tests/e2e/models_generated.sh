#!/usr/bin/env bash
# The shipped generated models are exactly what tools/shuttle/generate.py writes,
# so nobody edits a generated model by hand and loses it at the next run; a folder that is not
# there is named, with nothing written.
set -euo pipefail
source_dir=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
python3 "$source_dir/tools/shuttle/generate.py" "$out/none" >/dev/null 2>"$out/err" || status=$?
if [ "$status" -ne 2 ] || ! grep -q "generate.py: error: $out/none: no such folder" "$out/err" ||
  grep -q Traceback "$out/err"; then
  echo "a missing folder: status $status: $(cat "$out/err")" >&2
  exit 1
fi
rm "$out/err"
python3 "$source_dir/tools/shuttle/generate.py" "$out" >/dev/null
[ -z "$(find "$out" -name '.*' -type f)" ] || { echo "temporary files were left behind" >&2; exit 1; }
for f in "$out"/*.sim; do
  if ! cmp -s "$f" "$source_dir/models/$(basename "$f")"; then
    echo "models/$(basename "$f") differs from what tools/shuttle/generate.py writes" >&2
    exit 1
  fi
done
