#!/usr/bin/env bash
# Every shipped model loads and renders headless in the three draw modes without a fault: the
# run ends through the key that ends every headless run (status 1, an empty line), and its
# snapshot shows something in both eye viewports and nothing in the black strip between them.
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$2
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# brightest SHOT GEOMETRY: the brightest value (0..1) in that part of the snapshot.
brightest() { convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:; }

status=0
cd "$source_dir/models" || exit 1
for model in *.sim; do
  for mode in points edges faces; do
    run="$model --mode $mode"
    shot=$out/${model%.sim}-$mode.png
    timeout 60 "$build_dir/stereon" --headless --mode "$mode" --snapshot "$shot" "$model" \
      >"$out/log" 2>&1
    rc=$?
    if [ "$rc" -ne 1 ] || [ -n "$(tr -d '\n' <"$out/log")" ] || [ ! -s "$shot" ]; then
      echo "$run: status $rc, output: $(cat "$out/log")" >&2
      status=1
      continue
    fi
    [ "$(identify -format '%wx%h' "$shot")" = 640x350 ] || { echo "$run: not 640x350" >&2; status=1; }
    # The eye viewports with the default settings: columns 0-307 and 331-639, all rows.
    [ "$(brightest "$shot" 308x350+0+0)" != 0 ] || { echo "$run: the left eye is empty" >&2; status=1; }
    [ "$(brightest "$shot" 309x350+331+0)" != 0 ] || { echo "$run: the right eye is empty" >&2; status=1; }
    [ "$(brightest "$shot" 23x350+308+0)" = 0 ] || { echo "$run: drawn between the eyes" >&2; status=1; }
  done
done
exit $status
