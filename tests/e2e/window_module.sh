#!/usr/bin/env bash
# The window lives in a module of its own: a headless run never loads it (nor SDL, nor libspnav
# and its X11 libraries), and a window run finds it only from the program's own file (beside it
# in the build tree, PREFIX/lib/stereon/ for a program outside it), never through the library
# path.
# Usage: window_module.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

loaded=$(LD_DEBUG=files "$BUILD/pcdemo" --headless 2>&1 >/dev/null | grep -E 'SDL|stereon-window|spnav|X11' | head -3)
[ -z "$loaded" ] || fail "a headless run loaded: $loaded"

# A copy of the program outside the build tree with no module under its prefix: headless it
# runs as before; a window run ends with the one-line reason even when the library path, or the
# folder of the program, leads to a module.
mkdir "$work/bin"
cp "$BUILD/pcdemo" "$BUILD/stereon-window.so" "$work/bin/"
"$work/bin/pcdemo" --headless --snapshot "$work/shot.png" >/dev/null 2>"$work/err" || fail "headless without the module: $(cat "$work/err")"
[ -s "$work/shot.png" ] || fail "headless without the module wrote no snapshot"
DISPLAY=:0 LD_LIBRARY_PATH="$BUILD" "$work/bin/pcdemo" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a window run without the module ended with status $status"
grep -q "^pcdemo: cannot load the window module ($work/lib/stereon/stereon-window.so: " "$work/err" ||
  fail "a window run without the module said: $(cat "$work/err")"
echo "ok"
