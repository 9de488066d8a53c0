#!/usr/bin/env bash
# Every example command of the README runs as written from where the README says to run it: the
# source folder, after the quick start. Each line of each ```sh block runs in order, in a scratch
# folder that stands for the source folder (its entries linked, but build/, which is this build,
# and out/, which the examples make; HOME a folder of its own); a program that would open a
# window gets --headless. A line passes when it ends with status 0, or 1 (stereon's normal end),
# with nothing on standard error and no failure message on standard output. Lines that change the machine (./scripts/install-deps, apt-get,
# sudo) are not run, nor the package's `cpack`, which builds in the build tree while other tests
# run its programs: .ci/run runs that one as written. The options the README's table lists are
# ones --help lists.
# Usage: readme_examples.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/src" "$work/home"
for entry in "$SOURCE"/* "$SOURCE"/.[!.]*; do
  case $(basename "$entry") in build* | out) continue ;; esac
  [ -e "$entry" ] && ln -s "$entry" "$work/src/$(basename "$entry")"
done
ln -s "$BUILD" "$work/src/build"
export HOME=$work/home PATH=$work/home/.local/bin:$PATH LC_ALL=C.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset DISPLAY WAYLAND_DISPLAY STEREON_ROOT STEREON_DRIVE_C STEREON_DRIVE_D

# The README's example script is the file the example runs.
grep -qF "$(cat "$SOURCE/docs/examples/look.txt")" "$SOURCE/README.md" ||
  fail "the README does not show docs/examples/look.txt as it is"

# CI runs the README's test command as written.
test_command=$(grep -m1 '^\./scripts/install-deps tests ' "$SOURCE/README.md") ||
  fail "the README has no test command"
grep -qxF "$test_command" "$SOURCE/.ci/run" || fail ".ci/run does not run the README's test command"

# stereon or pictor run as a command (not named, as in `man stereon`).
program='(^|[;&|(] *)(([^ ;&|()]*/)?(stereon|pictor))( |$)'
ran=0
while IFS= read -r line; do
  case $line in ''|'#'*|./scripts/install-deps*|apt-get\ *|sudo\ *|*cpack\ *) continue ;; esac
  command=$line
  if grep -Eq "$program" <<<"$line" && ! grep -q -- '--headless' <<<"$line"; then
    command=$(sed -E "s#$program#\\1\\2 --headless\\5#g" <<<"$line")
  fi
  (cd "$work/src" && timeout 120 bash -c "$command") >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" -gt 1 ] || [ -s "$work/err" ] || { grep -Eq "$program" <<<"$line" &&
    grep -q -e 'File not found' -e 'Sorry, could not find' -e 'problem opening file' "$work/out"; }; then
    fail "$line (run as: $command) ended with status $status: $(cat "$work/out" "$work/err")"
  fi
  ran=$((ran + 1))
done < <(awk '/^```/ { inside = ($0 == "```sh"); next } inside' "$SOURCE/README.md")
[ "$ran" -ge 10 ] || fail "only $ran example commands found in the README"

# The turntable's animated picture loops without a flash or a pause: no blank frame, and no
# frame the same as the one after it, the last and the first among them.
gif=$work/src/out/turntable.gif
[ -s "$gif" ] || fail "the turntable recipe made no animated picture"
frames=$(convert "$gif" -coalesce -format '%k %#\n' info:) || fail "the turntable's picture does not read"
awk '$1 == 1 { print "a blank frame: " NR; bad = 1 }
     NR > 1 && $2 == last { print "frames " NR - 1 " and " NR " are the same"; bad = 1 }
     NR == 1 { first = $2 } { last = $2 }
     END { if (NR < 30) { print "only " NR " frames"; bad = 1 }
           if (last == first) { print "the last frame is the first"; bad = 1 }
           exit bad }' <<<"$frames" >"$work/loop" || fail "the turntable's loop: $(head -n 3 "$work/loop")"

# The examples write into out/ alone: anything else new in the source folder is litter.
litter=$(find "$work/src" -mindepth 1 -maxdepth 1 ! -type l ! -name out -printf '%f ')
[ -z "$litter" ] || fail "the README's examples leave files in the source folder: $litter"

# Each option of the README's table is one that stereon or pictor takes.
help=$("$BUILD/stereon" --help; "$BUILD/pictor" --help)
# shellcheck disable=SC2016  # the backquotes are the README's, not the shell's
for option in $(grep -o '^| `-[^|]*' "$SOURCE/README.md" | grep -o -e '--[a-z-]*' -e '`-[a-zA-Z]`' | tr -d '`'); do
  grep -q -- "$option" <<<"$help" || fail "the README lists $option, which no --help lists"
done
echo "ok: $ran example commands"
