#!/usr/bin/env bash
# The display going away under a window run, on a private Xvfb: the window destroyed by another
# client, the connection dropped (xkill), the X server killed. Each ends the run at once with a
# clear message and status 2 (no raw Xlib error), with the snapshot and the record's last frame
# written. SIGTERM in a window ends the run as the close button does, with its snapshot; a
# display that does not answer at all is refused at start; and one that stops answering (a
# stopped server, a server that accepts the connection and never answers) ends the run within a
# few seconds, with one line and status 2; a run suspended for as long is not taken for one.
# Usage: display_faults.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
source "$SOURCE/tests/e2e/lib/xvfb.bash"
need_tools Xvfb xdotool xkill python3
source "$SOURCE/tests/e2e/lib/png.bash"
# destroy_window ID: another client destroys the window.
destroy_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XDestroyWindow(d, ctypes.c_ulong(int(sys.argv[1])))
x.XSync(d, 0)
x.XCloseDisplay(d)
PY
}
# ends_within MS: the program ends within MS milliseconds; sets status and took.
ends_within() {
  local start deadline=$(($(date +%s%N) / 1000000 + $1))
  start=$(date +%s%N)
  while kill -0 "$APP_PID" 2>/dev/null && [ $(($(date +%s%N) / 1000000)) -lt "$deadline" ]; do
    sleep 0.02
  done
  took=$((($(date +%s%N) - start) / 1000000))
  kill -0 "$APP_PID" 2>/dev/null && return 1
  wait "$APP_PID"
  status=$?
  APP_PID=""
}
# check_end NAME MESSAGE: status 2, the message, no raw Xlib error, the pictures whole.
check_end() {
  [ "$status" -eq 2 ] || fail "$1: status $status"
  grep -q "$2" "$WORK/app.err" || fail "$1: no message '$2'"
  ! grep -q "X Error\|XIO\|X connection" "$WORK/app.err" || fail "$1: a raw Xlib error"
  whole_png "$WORK/$1.png" || fail "$1: no snapshot"
  local last
  last=$(find "$WORK/$1" -name 'frame-*.png' | sort | tail -n1)
  [ -n "$last" ] && whole_png "$last" || fail "$1: no last record frame"
}

start_xvfb 1024x768 || exit 1
cd "$SOURCE/models" || exit 1

# A window destroyed by another client.
start_app stereon "$BUILD/stereon" --snapshot "$WORK/destroyed.png" --record "$WORK/destroyed" ||
  fail "the window did not open"
sleep 0.5
destroy_window "$WINDOW"
ends_within 1000 || fail "the run went on after its window was destroyed"
check_end destroyed "the window was closed by another program"

# The same for a program that only waits for a key, making no request its window's loss would
# fail: pictor.
start_app pictor "$BUILD/pictor" coffee --snapshot "$WORK/idle.png" || fail "pictor's window did not open"
sleep 0.5
destroy_window "$WINDOW"
ends_within 1000 || fail "pictor went on after its window was destroyed"
[ "$status" -eq 2 ] && grep -q "the window was closed by another program" "$WORK/app.err" ||
  fail "pictor's window destroyed: status $status"
whole_png "$WORK/idle.png" || fail "pictor's window destroyed: no snapshot"

# The connection dropped by the server (xkill).
start_app stereon "$BUILD/stereon" --snapshot "$WORK/dropped.png" --record "$WORK/dropped" ||
  fail "the window did not open"
sleep 0.5
xkill -id "$WINDOW" >/dev/null
ends_within 1000 || fail "the run went on after its connection was dropped"
check_end dropped "the connection to the display was lost"

# SIGTERM: as the close button, a key press; pictor ends on it with its own status 0.
start_app pictor "$BUILD/pictor" coffee --snapshot "$WORK/term.png" || fail "pictor's window did not open"
sleep 0.5
kill -TERM "$APP_PID"
ends_within 1000 || fail "pictor went on after SIGTERM"
[ "$status" -eq 0 ] || fail "pictor ended on SIGTERM with status $status"
whole_png "$WORK/term.png" || fail "no snapshot after SIGTERM"

# The X server stopped while the run draws: its next round trip never returns.
printf 'wait 300\npress left\n' >"$WORK/moving.txt"
for _ in $(seq 2000); do printf 'move 9 4\nwait 30\n' >>"$WORK/moving.txt"; done
start_app stereon "$BUILD/stereon" --input "$WORK/moving.txt" --snapshot "$WORK/stopped.png" \
  --record "$WORK/stopped" || fail "the window did not open"
sleep 0.5
kill -STOP "$XVFB_PID"
ends_within 10000 || { kill -CONT "$XVFB_PID"; fail "the run went on after the X server stopped"; }
kill -CONT "$XVFB_PID"
# Mostly the round trip goes unanswered; once, on a loaded machine, Xlib found the connection
# broken first. Either way: one line, status 2, the pictures written.
check_end stopped "the display does not answer; ending\|the connection to the display was lost"
[ "$(wc -l <"$WORK/app.err")" -eq 1 ] || fail "more than one line for a stopped server"
# pictor, waiting for its key, makes no round trip to a stopped server; asked to stop, its end
# closes the window, which the server never answers: one line, status 2, the snapshot written.
start_app pictor "$BUILD/pictor" coffee --snapshot "$WORK/stopped-idle.png" ||
  fail "pictor's window did not open"
sleep 0.5
kill -STOP "$XVFB_PID"
kill -TERM "$APP_PID"
ends_within 10000 || { kill -CONT "$XVFB_PID"; fail "pictor went on after SIGTERM with the X server stopped"; }
kill -CONT "$XVFB_PID"
[ "$status" -eq 2 ] && [ "$(cat "$WORK/app.err")" = "pictor: the display does not answer; ending" ] ||
  fail "pictor stopped with the X server stopped: status $status"
whole_png "$WORK/stopped-idle.png" || fail "pictor stopped with the X server stopped: no snapshot"

# A run suspended (Ctrl+Z, SIGSTOP) for longer than a display is given to answer, then continued:
# no display kept it waiting, and it goes on until it is asked to stop.
for run in "stereon --input $WORK/moving.txt" "pictor coffee"; do
  # shellcheck disable=SC2086
  start_app "${run%% *}" "$BUILD"/$run --snapshot "$WORK/suspended.png" || fail "$run: no window"
  sleep 0.5
  kill -STOP "$APP_PID"
  sleep 6
  kill -CONT "$APP_PID"
  sleep 1.5
  kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; fail "$run ended after it was suspended"; }
  kill -TERM "$APP_PID"
  ends_within 2000 || fail "$run went on after SIGTERM"
  [ "$status" -eq "$([ "${run%% *}" = pictor ] && echo 0 || echo 1)" ] && [ ! -s "$WORK/app.err" ] ||
    fail "$run suspended and stopped: status $status"
done

# The X server killed.
start_app stereon "$BUILD/stereon" --snapshot "$WORK/killed.png" --record "$WORK/killed" ||
  fail "the window did not open"
sleep 0.5
kill "$XVFB_PID"
XVFB_PID=""
ends_within 1000 || fail "the run went on after the X server was killed"
check_end killed "the connection to the display was lost"

# A display that does not answer (no server there) is refused at start, where it was drawn to
# offscreen, unseen, for ever.
out=$(DISPLAY=:4242 timeout 20 "$BUILD/stereon" 2>&1)
status=$?
[ "$status" -eq 2 ] && [[ "$out" == *"cannot open the display (:4242 does not answer)"* ]] ||
  fail "a display that does not answer: status $status, $out"
# A server that accepts the connection and never answers, for either program: the run ends with
# one line and status 2 within a few seconds, rather than waiting for ever.
silent_port="$WORK/silent.port"
python3 - "$silent_port" <<'PY' &
import socket, sys, time
s = socket.socket()
for number in range(60, 200):
    try:
        s.bind(("127.0.0.1", 6000 + number))
        break
    except OSError:
        pass
s.listen(8)
open(sys.argv[1], "w").write(str(number))
held = []
while True:
    held.append(s.accept()[0])
PY
silent=$!
wait_until 10 test -s "$silent_port" || fail "the silent server did not start"
for run in "stereon" "pictor coffee"; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  out=$(DISPLAY="127.0.0.1:$(cat "$silent_port")" timeout --preserve-status 30 "$BUILD"/$run 2>&1)
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  [ "$status" -eq 2 ] && [ "$out" = "${run%% *}: the display does not answer; ending" ] ||
    { kill "$silent"; fail "$run on a silent server: status $status after $took ms: $out"; }
  [ "$took" -lt 10000 ] || { kill "$silent"; fail "$run on a silent server took $took ms"; }
done
kill "$silent"
echo "display faults test passed (last end took $took ms)"
