#!/usr/bin/env bash
# A window run without a terminal (standard input and output no terminal, as from a desktop
# entry or a file manager) that ends with a message shows it on the PC's text screen until a key,
# the window's close or one SIGTERM; its output still gets exactly the program's bytes. A run
# that ends without a message ends at once, and on a terminal nothing changes.
# Usage: no_terminal.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool import convert
# The window's part of the screen holds grey text on black.
shows_text() {
  shot "$WORK/text.png" &&
    [ "$(convert "$WORK/text.png" -format '%[fx:maxima]' info:)" != 0 ]
}
ended_with() {
  local deadline=$((SECONDS + 10))
  while kill -0 "$APP_PID" 2>/dev/null; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the program did not end"
    sleep 0.1
  done
  wait "$APP_PID"
  local status=$?
  APP_PID=""
  [ "$status" -eq "$1" ] || fail "ended with status $status, not $1"
}

start_xvfb 1024x768 || exit 1
cd "$SOURCE/models" || exit 1

# A missing model, a key: the message stays until the key.
start_app stereon "$BUILD/stereon" missing.sim </dev/null || fail "no window for the message"
wait_until 10 title_says "press a key to close" || fail "title: $(xdotool getwindowname "$WINDOW")"
wait_until 10 shows_text || fail "the window shows no text"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "the message did not wait for a key"
xdotool key --window "$WINDOW" x
ended_with 1
[ "$(cat "$WORK/app.out")" = "File not found." ] || fail "standard output: $(cat -A "$WORK/app.out")"

# pictor's usage, and one SIGTERM ends the wait.
start_app pictor "$BUILD/pictor" </dev/null || fail "no window for pictor's usage"
wait_until 10 title_says "press a key to close" || fail "title: $(xdotool getwindowname "$WINDOW")"
kill -TERM "$APP_PID"
ended_with 0

# No message: the key that ends stereon ends the run.
start_app stereon "$BUILD/stereon" </dev/null || fail "the window did not open"
wait_until 10 title_says "screen view" || fail "title: $(xdotool getwindowname "$WINDOW")"
xdotool key --window "$WINDOW" q 2>/dev/null  # the window may go before the key is let go
ended_with 1

# On a terminal the message is the terminal's: no window, the run ends at once.
timeout 20 python3 "$SOURCE/tests/e2e/lib/on_terminal.py" "$BUILD/stereon" missing.sim >"$WORK/seen"
status=$?
[ "$status" -eq 1 ] || fail "on a terminal: status $status: $(cat "$WORK/seen")"
grep -q "File not found." "$WORK/seen" || fail "on a terminal: $(cat "$WORK/seen")"
echo "ok"
