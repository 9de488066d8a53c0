#!/usr/bin/env bash
# Every scale number a settings file can hold goes into the written formulas: zero collapses the
# picture, a negative number mirrors it, a huge one spreads it far past the screen. In every draw
# mode, moved and turned, stereon draws such pictures without fault and ends through its key as
# usual (status 1, an empty line); a scale that puts the eyes' centres outside their halves of the
# screen, or one too tall for the fixed point, is named on standard error, once.
# Usage: stereon_settings.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
outside="puts the eyes' centres outside their halves of the screen"
too_tall="makes the vertical scale"
# numbers|what standard error says (nothing, or the note on the eyes' centres or the height)
for row in "0 0|$outside" "-280 280|$outside" "280 -280|" "1 1|$outside" "20 20|" \
           "100000 -100000|$outside" "2147483647 -2147483648|$outside" "280 28100|" \
           "280 28200|$too_tall" "280 -100000|$too_tall"; do
  numbers=${row%%|*}
  said=${row#*|}
  # The first place looked in, under either name the root folder may be given.
  mkdir -p "$work/tesser"
  echo "$numbers" | tee "$work/settings.dat" >"$work/tesser/settings.dat"
  for mode in points edges faces; do
    for script in move.txt turn.txt; do
      out=$(cd "$work" && STEREON_ROOT="$work" timeout 120 "$build_dir/stereon" --headless \
        --mode "$mode" --input "$source_dir/tests/e2e/scripts/$script" \
        "$source_dir/models/shuttle.sim" 2>&1)
      rc=$?
      if [ "$rc" -ne 1 ] || { [ -z "$said" ] && [ -n "$out" ]; } ||
         { [ -n "$said" ] && { [[ "$out" != *"$said"*"the screen may stay black" ]] ||
                               [ "$(wc -l <<<"$out")" -ne 1 ]; }; }; then
        echo "settings \"$numbers\", $mode, $script: status $rc, output: $out" >&2
        status=1
      fi
    done
  done
done
exit $status
