#!/usr/bin/env bash
# pictor's command line through the real start-up: the usage lines without a name, the message
# for a missing file, and status 0 for both; the file and the reason on standard error; its
# help lists what it takes and no more.
set -euo pipefail
build_dir=$1
source_dir=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

check() {  # check EXPECTED_TEXT ARGS...
  local expected=$1 status=0
  shift
  "$build_dir/pictor" "$@" >"$out/stdout" 2>"$out/stderr" || status=$?
  printf '%s' "$expected" >"$out/expected"
  if [ "$status" -ne 0 ] || ! cmp -s "$out/expected" "$out/stdout"; then
    echo "pictor $* ended with status $status and printed:" >&2
    cat "$out/stdout" >&2
    exit 1
  fi
}

check $'format: pictor <filename without extension> [o] [b]\no - open: leave graphics mode open and don\'t use getch\nb - black: use black background\n' --headless
check 'problem opening file' "$out/nothing" --headless
[ "$(cat "$out/stderr")" = "pictor: $out/nothing.clt: No such file or directory" ] ||
  { echo "missing table, standard error: $(cat "$out/stderr")" >&2; exit 1; }
check 'problem opening file' "$out/nothing" o b --headless
# "--" ends the options; the base name follows it, and may start with "--".
check 'problem opening file' --headless -- "--nothing"
[ "$(cat "$out/stderr")" = "pictor: --nothing.clt: No such file or directory" ] ||
  { echo "a base name after --, standard error: $(cat "$out/stderr")" >&2; exit 1; }
# The table opens, the image does not.
cp "$source_dir/models/coffee.clt" "$out/half.clt"
check 'problem opening file' "$out/half" --headless
[ "$(cat "$out/stderr")" = "pictor: $out/half.raw: No such file or directory" ] ||
  { echo "missing image, standard error: $(cat "$out/stderr")" >&2; exit 1; }

help=$("$build_dir/pictor" -h)
for option in --headless --input --snapshot --record --help --version; do
  grep -q -- "$option" <<<"$help" || { echo "pictor -h does not list $option" >&2; exit 1; }
done
if grep -q -- '--view\|--mode\|--eye-separation' <<<"$help"; then
  echo "pictor -h lists another program's options:" >&2
  echo "$help" >&2
  exit 1
fi
[ "$("$build_dir/pictor" -V)" = "$("$build_dir/pictor" --version)" ] || { echo "pictor -V" >&2; exit 1; }
# The views are stereon's: before pictor's base name --view is an unknown option (status 2);
# after it, an argument pictor does not know, ignored with a note.
status=0
"$build_dir/pictor" --view anaglyph "$out/nothing" --headless >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "pictor took --view (status $status)" >&2; exit 1; }
status=0
note=$("$build_dir/pictor" "$out/nothing" --headless --view anaglyph 2>&1 >/dev/null) || status=$?
[ "$status" -eq 0 ] && [[ "$note" == *"ignoring the unknown option '--view'"* ]] ||
  { echo "pictor did not ignore a later --view (status $status): $note" >&2; exit 1; }
