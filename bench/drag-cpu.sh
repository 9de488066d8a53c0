#!/usr/bin/env bash
# Reports the CPU use of stereon while the user drags the model in a window (on a private Xvfb
# server): the pointer is captured, then moved back and forth every 10 ms with no button held
# (the model slides across the view) for a few seconds. Prints the program's share of one core
# and the X server's, which does the copying to the screen.
# Usage: bench/drag-cpu.sh BUILD_DIR [SECONDS] [STEREON OPTIONS...]   (run from models/)
set -euo pipefail
BUILD=$(cd "${1:?usage: drag-cpu.sh BUILD_DIR [SECONDS] [STEREON OPTIONS...]}" && pwd)
SECONDS_TO_MEASURE=${2:-5}
shift $(($# >= 2 ? 2 : 1))
source "$(dirname "$0")/../tests/e2e/lib/xvfb.bash"

start_xvfb 1600x1200
start_app stereon "$BUILD/stereon" "$@"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
captured() { xdotool getwindowname "$WINDOW" | grep -q "releases the mouse"; }
for _ in 1 2 3; do
  xdotool mousemove --window "$WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  wait_until 4 captured && break
done
captured || { echo "the window did not take the pointer"; exit 1; }
sleep 0.5

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
a0=$(ticks "$APP_PID")
x0=$(ticks "$XVFB_PID")
start=$(date +%s.%N)
steps=$((SECONDS_TO_MEASURE * 100))
for ((i = 0; i < steps; i++)); do
  if (((i / 25) % 2)); then xdotool mousemove_relative -- -4 0; else xdotool mousemove_relative -- 4 0; fi
  sleep 0.01
done
a1=$(ticks "$APP_PID")
x1=$(ticks "$XVFB_PID")
end=$(date +%s.%N)
awk -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v hz="$hz" -v s="$start" -v e="$end" \
  -v opts="$*" 'BEGIN { t = e - s; printf "stereon %s dragged in a window: %.1f%% of one core (X server %.1f%%) over %.1f s\n", opts, 100 * a / hz / t, 100 * x / hz / t, t }'
