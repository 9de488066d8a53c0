# Shared by the window tests and the CPU measurements: a private X server and a program window
# on it. Source it; it sets DISPLAY and cleans up after itself on exit.

XVFB_PID=""
APP_PID=""
WORK="$(mktemp -d)"
# What a window run remembers stays with the test (or the measurement) and its programs.
export XDG_CONFIG_HOME="$WORK/config"

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
# The display's system libraries (D-Bus, the GL driver) keep allocations until exit, which a
# sanitizer build would report as leaks of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# need_tools TOOL...: a test that finds one of them not installed is skipped (status 77).
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# fail WHY: the test fails, and shows what the program in the window wrote.
fail() {
  echo "FAIL: $*"
  echo "--- program output"
  cat "$WORK/app.out" "$WORK/app.err" 2>/dev/null
  exit 1
}

# title_says PATTERN: the window's title matches PATTERN (grep's).
title_says() { xdotool getwindowname "$WINDOW" | grep -q -- "$1"; }

# shot FILE: the window's part of the screen, 8 bits a channel, into FILE ("ppm:PATH" for a
# PPM). The screen, not the window: a window drawn through OpenGL may read back empty. Leaves
# the window's place in X, Y, WIDTH and HEIGHT.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -depth 8 "$1" 2>/dev/null
}

# wait_until SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds or time is up.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# start_xvfb WIDTHxHEIGHT: a server on a free display number, chosen by the server itself. It
# does not reset when its last client leaves: a program connecting during a reset would find no
# display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  wait_until 20 test -s "$WORK/display" || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; return 1; }
  DISPLAY=":$(head -n1 "$WORK/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# start_app NAME COMMAND...: runs the program in a window, its output in $WORK/app.out, and
# sets WINDOW to its window once it is mapped.
start_app() {
  local name=$1
  shift
  "$@" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  WINDOW=""
  # shellcheck disable=SC2317  # called through wait_until
  find_window() { WINDOW=$(xdotool search --onlyvisible --name "^$name" 2>/dev/null | head -n1); [ -n "$WINDOW" ]; }
  wait_until 20 find_window || { echo "no window for $name"; cat "$WORK/app.err"; return 1; }
}
