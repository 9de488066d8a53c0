#!/usr/bin/env bash
# Reports the CPU use of a program that sits idle in a window (on a private Xvfb server): the
# share of one core it takes over a few seconds while nothing happens.
# Usage: bench/idle-cpu.sh BUILD_DIR [SECONDS] [PROGRAM [ARGS...]]
#   default program: the host's test program pcdemo, which polls the mouse and kbhit() in a loop
#   as the viewer's frame cycle does. Run from the folder the program expects (models/ for
#   stereon).
set -euo pipefail
BUILD=$(cd "${1:?usage: idle-cpu.sh BUILD_DIR [SECONDS] [PROGRAM [ARGS...]]}" && pwd)
SECONDS_TO_MEASURE=${2:-5}
shift $(( $# >= 2 ? 2 : 1 ))
if [ $# -eq 0 ]; then set -- "$BUILD/pcdemo"; fi
NAME=$(basename "$1")
source "$(dirname "$0")/../tests/e2e/lib/xvfb.bash"

start_xvfb 1600x1200
start_app "$NAME" "$@"
sleep 1   # let start-up work finish before measuring

ticks() { awk '{ print $14 + $15 }' "/proc/$APP_PID/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
start=$(date +%s.%N)
sleep "$SECONDS_TO_MEASURE"
t1=$(ticks)
end=$(date +%s.%N)
awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$start" -v e="$end" -v name="$NAME" \
  'BEGIN { printf "%s idle in a window: %.2f%% of one core over %.1f s\n", name, 100 * t / hz / (e - s), e - s }'
