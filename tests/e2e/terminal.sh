#!/usr/bin/env bash
# The last line on a terminal: a program that ends in the middle of a line has it finished by
# the host, one that ends a line gets nothing more; a pipe gets exactly the program's bytes
# (pictor_cli.sh, stereon_start.sh), and a closed standard output costs nothing.
# Usage: terminal.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
SOURCE=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
on_terminal() { python3 "$SOURCE/tests/e2e/lib/on_terminal.py" "$@" >"$work/seen"; }
# The bytes expected are written with printf's escapes.
# shellcheck disable=SC2059
seen_is() { [ "$(od -An -c "$work/seen")" = "$(printf "$1" | od -An -c)" ]; }
cd "$work" || exit 1

on_terminal "$BUILD/pictor" nothing --headless || fail "pictor: status"
seen_is 'pictor: nothing.clt: No such file or directory\r\nproblem opening file\r\n' ||
  fail "pictor's last line: $(od -An -c "$work/seen")"

on_terminal "$BUILD/stereon" --headless
[ $? -eq 1 ] || fail "stereon: status"
seen_is '\r\n' || fail "stereon's empty line: $(od -An -c "$work/seen")"

# The settings message in red, its line finished after the colour is reset.
STEREON_ROOT=$work on_terminal "$BUILD/stereon" --headless
[ $? -eq 255 ] || fail "no settings: status"
seen_is "stereon: settings.dat: not found (looked for $work/tesser/settings.dat, settings.dat)\r\n\033[31m\a\r\r\nSorry, could not find SETTINGS.DAT.  Please put a copy\r\r\nof SETTINGS.DAT in current directory.\033[0m\r\n" ||
  fail "the settings message: $(od -An -c "$work/seen")"

"$BUILD/pictor" nothing --headless >&- 2>/dev/null
status=$?
[ "$status" -eq 0 ] || fail "pictor with standard output closed: status $status"
echo "ok"
