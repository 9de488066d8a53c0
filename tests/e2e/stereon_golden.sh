#!/usr/bin/env bash
# stereon's pictures, headless, equal their golden images: the shuttle still in the three draw
# modes, and after scripted moves, turns and button chords (scripts/*.txt); the window's views of
# the still shuttle (--snapshot-view), registered on its centre and framed for the view, and the
# screen as drawn with the constants kept (--framing as-drawn). The same script run
# twice gives the same picture. UPDATE_GOLDEN=1 bash tests/e2e/stereon_golden.sh BUILD_DIR
# SOURCE_DIR writes new golden images (look at every one before committing it).
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
command -v compare >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
source "$source_dir/tests/e2e/lib/golden.bash" "$build_dir" "$source_dir"
scripts=$source_dir/tests/e2e/scripts
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Golden image, draw mode, input script (- for none).
cases=(
  "shuttle-points points -"
  "shuttle-edges  edges  -"
  "shuttle-faces  faces  -"
  "shuttle-move-edges  edges  move.txt"
  "shuttle-turn-points points turn.txt"
  "shuttle-turn-edges  edges  turn.txt"
  "shuttle-turn-faces  faces  turn.txt"
  "shuttle-chord-edges edges  chord.txt"
)

# shoot NAME MODE SCRIPT [OPTIONS...]: the shuttle's snapshot in $out/NAME.png; fails unless
# the run ends through the closing key (status 1, an empty line).
shoot() {
  local name=$1 mode=$2 script=$3 input=() rc
  shift 3
  [ "$script" != - ] && input=(--input "$scripts/$script")
  (cd "$source_dir/models" && timeout 60 "$build_dir/stereon" --headless --mode "$mode" \
    "${input[@]}" "$@" --snapshot "$out/$name.png" shuttle.sim) >"$out/$name.log" 2>&1
  rc=$?
  if [ "$rc" -ne 1 ] || [ -n "$(tr -d '\n' <"$out/$name.log")" ] || [ ! -s "$out/$name.png" ]; then
    echo "$name: status $rc, output: $(cat "$out/$name.log")" >&2
    return 1
  fi
}

status=0
for entry in "${cases[@]}"; do
  read -r name mode script <<<"$entry"
  shoot "$name" "$mode" "$script" && golden_check "$name" "$out/$name.png" || status=1
done

# Each upright view of the still shuttle, framed for it; and with the constants as drawn, the
# screen of a view's run is the screen view's own.
for view in parallel cross anaglyph left right; do
  name=views_shuttle_$view
  if shoot "$name-screen" edges - --view "$view" --snapshot-view "$out/$name.png"; then
    golden_check "$name" "$out/$name.png" || status=1
  else
    status=1
  fi
done
if shoot as-drawn edges - --view anaglyph --framing as-drawn; then
  golden_check shuttle-edges "$out/as-drawn.png" || status=1
else
  status=1
fi

# Identical input, identical pictures: every frame of two runs of the same script, in the mode
# whose face order depends on the most state.
mkdir -p "$out/first" "$out/second"
if shoot first faces chord.txt --record "$out/first" && shoot second faces chord.txt --record "$out/second"; then
  frames=$(find "$out/first" -mindepth 1 -maxdepth 1 | wc -l)
  [ "$frames" -gt 5 ] || { echo "chord.txt recorded only $frames frames" >&2; status=1; }
  diff -r "$out/first" "$out/second" >/dev/null || { echo "two runs of chord.txt drew different frames" >&2; status=1; }
else
  status=1
fi
exit $status
