#!/usr/bin/env bash
# A window run remembers the view and pair size last chosen in the window: the next window run
# opens with them, --view holds over the view, a run that chose nothing keeps the file as it
# was, a broken file is noted and passed over, and headless runs never read it.
# Usage: window_state.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool
state=$XDG_CONFIG_HOME/stereon/window
# end_app: SIGTERM ends a window run as closing the window does.
end_app() { kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""; }

start_xvfb 1280x1024 || exit 1
cd "$SOURCE/models" || exit 1

# Nothing remembered: the screen as drawn. The wheel goes on to the parallel pair, Ctrl and the
# wheel toward oneself make it smaller.
start_app stereon "$BUILD/stereon" || fail "the window did not open"
wait_until 10 title_says "screen view" || fail "title: $(xdotool getwindowname "$WINDOW")"
xdotool mousemove --window "$WINDOW" 300 300 click 5
wait_until 10 title_says "parallel view" || fail "the wheel did not go on to the parallel view"
xdotool keydown ctrl click 5 keyup ctrl
sleep 0.3
end_app
grep -qx "view parallel" "$state" || fail "the chosen view was not kept: $(cat "$state" 2>&1)"
grep -qx "pair-size 0.8" "$state" ||
  fail "the chosen pair size was not kept: $(cat "$state")"
[ "$(find "$XDG_CONFIG_HOME/stereon" -mindepth 1 | wc -l)" -eq 1 ] || fail "more than the state file was left"

# The next window run opens as chosen; --view holds over it, and a run that chose nothing
# leaves the file as it was.
start_app stereon "$BUILD/stereon" || fail "the window did not open"
wait_until 10 title_says "parallel view" || fail "the remembered view was not shown: $(xdotool getwindowname "$WINDOW")"
end_app
cp "$state" "$WORK/kept"
start_app stereon "$BUILD/stereon" --view cross || fail "the window did not open"
wait_until 10 title_says "cross view" || fail "--view did not hold: $(xdotool getwindowname "$WINDOW")"
end_app
cmp -s "$state" "$WORK/kept" || fail "a run that chose nothing changed the state: $(cat "$state")"

# A broken file: one note naming it, and the window as without it.
printf 'view sideways\n' >"$state"
start_app stereon "$BUILD/stereon" || fail "the window did not open"
wait_until 10 title_says "screen view" || fail "a broken state changed the view: $(xdotool getwindowname "$WINDOW")"
end_app
grep -q "^stereon: $state: line 1: 'sideways' is no view" "$WORK/app.err" ||
  fail "no note on the broken state: $(cat "$WORK/app.err")"

# Headless runs never read it (nor write it).
"$BUILD/stereon" --headless >"$WORK/app.out" 2>"$WORK/app.err"
[ ! -s "$WORK/app.err" ] || fail "a headless run read the state"
grep -qx "view sideways" "$state" || fail "a headless run wrote the state"
echo "ok"
