#!/usr/bin/env bash
# Without a display, a window run needs one only once the program waits for the user: a usage
# error, pictor's usage lines, a missing file and a missing settings file read exactly as in a
# headless run (output, messages and status), and a run that reaches its key wait ends with the
# one-line reason and status 2. pictor passes over an unknown option after its base name.
# Usage: no_display.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

mkdir -p "$work/empty" "$work/with-settings" "$work/root"
cp "$source_dir/models/settings.dat" "$work/with-settings/"

# run NAME DIR PROGRAM ARGS...: the program in DIR without a display, its stdout, stderr and
# status in $work/NAME.{out,err,status}. No settings file is found outside DIR.
run() {
  local name=$1 dir=$2 program=$3
  shift 3
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u STEREON_DRIVE_C -u STEREON_DRIVE_D \
    STEREON_ROOT="$work/root" timeout 60 "$build_dir/$program" "$@" >"$work/$name.out" 2>"$work/$name.err")
  echo $? >"$work/$name.status"
}

# same_as_headless NAME DIR PROGRAM ARGS...: the window run reads exactly as the headless one.
same_as_headless() {
  local name=$1 dir=$2 program=$3
  shift 3
  run "$name" "$dir" "$program" "$@"
  run "$name.headless" "$dir" "$program" --headless "$@"
  for part in out err status; do
    cmp -s "$work/$name.$part" "$work/$name.headless.$part" ||
      fail "$name: the window run's $part differs: $(cat "$work/$name.$part") / $(cat "$work/$name.headless.$part")"
  done
}

same_as_headless pictor-usage "$work/empty" pictor
same_as_headless pictor-missing "$work/empty" pictor nothing o b
same_as_headless stereon-usage "$work/with-settings" stereon --mode lines
same_as_headless stereon-host-usage "$work/with-settings" stereon --frobnicate
same_as_headless stereon-no-model "$work/with-settings" stereon nothing.sim
same_as_headless stereon-no-settings "$work/empty" stereon "$source_dir/models/shuttle.sim"

[ "$(cat "$work/pictor-usage.status")" = 0 ] || fail "pictor without a name: status $(cat "$work/pictor-usage.status")"
grep -q '^format: pictor <filename without extension> \[o\] \[b\]$' "$work/pictor-usage.out" ||
  fail "pictor without a name printed: $(cat "$work/pictor-usage.out")"
[ "$(cat "$work/stereon-no-model.out")" = "File not found." ] ||
  fail "a missing model printed: $(cat "$work/stereon-no-model.out")"
[ "$(cat "$work/stereon-no-settings.status")" = 255 ] ||
  fail "a missing settings file: status $(cat "$work/stereon-no-settings.status")"

# Both programs come to wait for a key: there the window is needed.
for program in "stereon $source_dir/models/shuttle.sim" "pictor $source_dir/models/coffee"; do
  read -r exe arg <<<"$program"
  run wait "$work/with-settings" "$exe" "$arg"
  [ "$(cat "$work/wait.status")" = 2 ] || fail "$exe waiting without a display: status $(cat "$work/wait.status")"
  grep -q "^$exe: no display (DISPLAY and WAYLAND_DISPLAY are not set); use --headless" "$work/wait.err" ||
    fail "$exe waiting without a display said: $(cat "$work/wait.err")"
done

# pictor ignores what it does not know after its base name; the host keeps its own options.
run unknown "$work/empty" pictor --headless "$source_dir/models/coffee" --foo b --snapshot "$work/shot.png"
[ "$(cat "$work/unknown.status")" = 0 ] || fail "pictor with --foo: status $(cat "$work/unknown.status"): $(cat "$work/unknown.err")"
[ "$(cat "$work/unknown.err")" = "pictor: ignoring the unknown option '--foo'" ] ||
  fail "pictor with --foo said: $(cat "$work/unknown.err")"
[ -s "$work/shot.png" ] || fail "pictor with --foo wrote no snapshot"
exit $status
