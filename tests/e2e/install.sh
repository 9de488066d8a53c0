#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives working programs that start from any folder: the
# settings and the default model come from PREFIX/share/stereon, the window module from
# PREFIX/lib/stereon (checked in a window under Xvfb, when installed); the man pages render
# without a warning and name every option --help lists, and only those; the desktop entry,
# its icon and the model files' type fit together.
# Usage: install.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$BUILD" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
data=$prefix/share/stereon

for program in stereon pictor simconv rawconv; do
  [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
  [ -s "$prefix/share/man/man1/$program.1" ] || fail "no man page for $program"
done
for file in "$SOURCE"/models/*.sim settings.dat coffee.raw coffee.clt coffee.txt; do
  cmp -s "$SOURCE/models/$(basename "$file")" "$data/$(basename "$file")" ||
    fail "share/stereon/$(basename "$file") is not the shipped one"
done

# From a folder that holds nothing of stereon's, with no variable pointing anywhere.
mkdir "$work/elsewhere"
cd "$work/elsewhere" || exit 1
unset STEREON_ROOT STEREON_DRIVE_C STEREON_DRIVE_D
run() {  # run EXPECTED_STATUS COMMAND...: fails unless it ends so, with nothing on stderr
  local expected=$1 status
  shift
  "$@" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq "$expected" ] && [ ! -s "$work/err" ] ||
    fail "$* ended with $status: $(cat "$work/out" "$work/err")"
}
run 1 "$prefix/bin/stereon" --headless
# The data folder's settings file and default model, which the run reads, take none of its
# pictures.
for shipped in "$data/shuttle.sim" "$data/settings.dat"; do
  before=$(md5sum <"$shipped")
  out=$("$prefix/bin/stereon" --headless --snapshot "$shipped" 2>&1)
  status=$?
  [ "$status" -eq 2 ] && [[ "$out" == *": is the input $shipped; nothing is written"* ]] ||
    fail "a snapshot onto $shipped: status $status: $out"
  [ "$(md5sum <"$shipped")" = "$before" ] || fail "$shipped was changed"
done
[ "$(cat "$work/out")" = "" ] || fail "stereon's end: $(cat "$work/out")"
run 1 "$prefix/bin/stereon" --headless --mode faces --snapshot teapot.png "$data/teapot.sim"
[ -s teapot.png ] || fail "no snapshot of the teapot"
run 0 "$prefix/bin/pictor" "$data/coffee" --headless --snapshot cup.png
[ -s cup.png ] || fail "no snapshot of the cup"
run 0 "$prefix/bin/rawconv" to-png "$data/coffee" cup-back.png
# -h is --help and -V is --version, for every program and tool.
version=$(sed -n 's/^project(stereon VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
for program in stereon pictor simconv rawconv; do
  run 0 "$prefix/bin/$program" -V
  [ "$(cat "$work/out")" = "$program $version" ] || fail "$program -V: $(cat "$work/out")"
  [ "$("$prefix/bin/$program" -h)" = "$("$prefix/bin/$program" --help)" ] || fail "$program -h"
  grep -q '^usage: ' <("$prefix/bin/$program" -h) || fail "$program -h shows no usage"
done
# shellcheck disable=SC2012  # the names are the test's own, without blanks
[ "$(ls -A | tr '\n' ' ')" = "cup-back.png cup.png teapot.png " ] ||
  fail "the folder holds more than the pictures asked for: $(ls -A)"

# The README is installed with everything its links lead to and every example file it names.
docs=$prefix/share/doc/stereon
[ -s "$docs/README.md" ] || fail "no README in $docs"
while IFS= read -r link; do
  [ -s "$docs/$link" ] || fail "the installed README links to $link, which is not installed"
done < <({ grep -o '](docs/[^)]*)' "$docs/README.md" | sed 's/^](//; s/)$//'
           grep -o 'docs/examples/[A-Za-z0-9._-]*' "$docs/README.md"; } | sort -u)

# Each man page renders cleanly and names exactly the options its program's --help lists.
options() { grep -o -e '--[a-z][a-z-]*' -e '^ *-[a-zA-Z],' | tr -d ' ,' | sort -u; }  # -h, --mode ...
for program in stereon pictor simconv rawconv; do
  page=$prefix/share/man/man1/$program.1
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$program.1: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b |
    sed -n '/^OPTIONS/,/^[A-Z]/p' >"$work/man.txt"
  "$prefix/bin/$program" --help >"$work/help.txt"
  diff <(options <"$work/help.txt") <(options <"$work/man.txt") >"$work/diff" ||
    fail "$program: --help (<) and the man page's OPTIONS (>) differ: $(cat "$work/diff")"
done

# The desktop entry starts the installed stereon with the file, shows the installed icon and
# claims the type the installed MIME package gives *.sim files.
entry=$prefix/share/applications/stereon.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry is not valid"
fi
grep -qx 'Exec=stereon %f' "$entry" || fail "the desktop entry's Exec line"
[ -s "$prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg" ] ||
  fail "no icon for the desktop entry"
type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$entry")
grep -q "<mime-type type=\"$type\">" "$prefix/share/mime/packages/stereon-model.xml" &&
  grep -q '<glob pattern="\*.sim"/>' "$prefix/share/mime/packages/stereon-model.xml" ||
  fail "no MIME type $type for *.sim"

# In a window the installed program finds the installed module.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: the window run needs $tool"; exit 0; }
done
source "$SOURCE/tests/e2e/lib/xvfb.bash"
trap 'cleanup; rm -rf "$work"' EXIT
start_xvfb 1024x768 || exit 1
start_app stereon "$prefix/bin/stereon" "$data/cube.sim" || fail "the installed stereon opened no window"
xdotool key --window "$WINDOW" q
wait_until 20 bash -c "! kill -0 $APP_PID 2>/dev/null" || fail "a key did not end the window run"
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 1 ] || fail "the window run ended with $status: $(cat "$WORK/app.err")"
echo "ok"
