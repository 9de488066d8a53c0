#!/usr/bin/env bash
# What a run writes, whatever happens around it: an output named as one of the run's inputs is
# refused before anything is written; a FIFO is written in place; a closed standard output
# neither kills the run nor loses its pictures; SIGTERM and SIGINT end a run as a key press does,
# at once, with the snapshot written.
# Usage: outputs.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
SOURCE=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$SOURCE/tests/e2e/lib/png.bash"
cp "$SOURCE/models/settings.dat" "$SOURCE/models/cube.sim" "$SOURCE/models/coffee.raw" \
  "$SOURCE/models/coffee.clt" "$work/"
cd "$work" || exit 1

# An output over an input, by its own name, another name or the default model's.
ln -s cube.sim other-name.sim
cp cube.sim shuttle.sim
printf 'wait 5\n' >script.txt
before=$(md5sum cube.sim coffee.raw coffee.clt shuttle.sim script.txt)
for run in "stereon --snapshot cube.sim cube.sim" "stereon --snapshot-view other-name.sim cube.sim" \
           "stereon --snapshot shuttle.sim" "stereon --input script.txt --snapshot script.txt" \
           "pictor --snapshot coffee.raw coffee" "pictor --snapshot ./coffee.clt coffee"; do
  read -r program args <<<"$run"
  # shellcheck disable=SC2086
  out=$(timeout 20 "$BUILD/$program" --headless $args 2>&1)
  status=$?
  [ "$status" -eq 2 ] || fail "$run: status $status, not 2 ($out)"
  [[ "$out" == *"is the input"*"nothing is written"* ]] || fail "$run said: $out"
done
[ "$(md5sum cube.sim coffee.raw coffee.clt shuttle.sim script.txt)" = "$before" ] ||
  fail "an input was changed"
rm shuttle.sim

# A FIFO is written in place: the reader gets the picture, the FIFO stays.
mkfifo pipe.png
cat pipe.png >from-pipe.png &
reader=$!
timeout 20 "$BUILD/stereon" --headless --snapshot pipe.png cube.sim >/dev/null 2>&1
status=$?
wait "$reader"
[ "$status" -eq 1 ] || fail "snapshot into a FIFO: status $status"
[ -p pipe.png ] || fail "the FIFO was replaced"
whole_png from-pipe.png || fail "the FIFO's reader did not get a whole picture"

# Standard output closed before the end: the pictures are written and the status is the
# program's own (stereon ends with 1).
rm -rf rec
(sleep 0.3; timeout 20 "$BUILD/stereon" --headless --snapshot closed.png --record rec cube.sim
 echo "$?" >status) | true
[ "$(cat status)" = 1 ] || fail "with standard output closed: status $(cat status)"
whole_png closed.png || fail "with standard output closed: no snapshot"
last=$(find rec -name 'frame-*.png' | sort | tail -n1)
[ -n "$last" ] && whole_png "$last" || fail "with standard output closed: no last record frame"

# SIGTERM and SIGINT: a headless run of a day's script ends on the signal as on a key (status
# 1), with the snapshot written, well within a second.
printf 'wait 100\nwait 86400000\n' >day.txt
set -m  # background jobs of their own, which do not ignore SIGINT
for signal in TERM INT; do
  rm -f "stop-$signal.png"
  "$BUILD/stereon" --headless --input day.txt --snapshot "stop-$signal.png" cube.sim >/dev/null 2>&1 &
  pid=$!
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the day's run ended by itself"
  start=$(date +%s%N)
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  [ "$status" -eq 1 ] || fail "SIG$signal: status $status"
  [ "$took" -lt 1000 ] || fail "SIG$signal: the run took $took ms to end"
  whole_png "stop-$signal.png" || fail "SIG$signal: no snapshot"
done
echo "outputs test passed"
