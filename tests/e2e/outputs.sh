#!/usr/bin/env bash
# What a run writes, whatever happens around it: an output named as one of the run's inputs is
# refused before anything is written; a FIFO is written in place; a closed standard output
# neither kills the run nor loses its pictures; SIGTERM and SIGINT end a run as a key press does,
# at once, with the snapshot written; a stop while the view is recorded leaves every frame whole.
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

# An output over an input, by its own name, another name, a link or a record frame's name; the
# default model, the settings file in use (in the current folder, and the first place looked in
# under STEREON_ROOT); the view's picture in each of its formats, and the record of the view.
# Two outputs that would be one file, one replacing the other.
ln -s cube.sim other-name.sim
ln -s rec-new/frame-00001.png dangling.sim
cp cube.sim shuttle.sim
printf 'wait 5\n' >script.txt
mkdir -p root/tesser rec-link rec-hard rec-clt rec-vlink rec-vhard
cp settings.dat root/tesser/
ln -s ../script.txt rec-link/frame-00002.png
ln cube.sim rec-hard/frame-00003.png
ln -s ../coffee.clt rec-clt/frame-00001.png
ln -s ../script.txt rec-vlink/view-00002.png
ln cube.sim rec-vhard/view-00003.png
inputs=(cube.sim coffee.raw coffee.clt shuttle.sim script.txt settings.dat root/tesser/settings.dat)
# command|what the message names
rows=()
for ending in png jpg mpo jps gif apng; do
  cp script.txt "script.$ending"
  ln -s cube.sim "link.$ending"
  ln script.txt "hard.$ending"
  inputs+=("script.$ending")
  rows+=("stereon --view wiggle --input script.$ending --snapshot-view script.$ending|script.$ending: is the input script.$ending"
         "stereon --view wiggle --snapshot-view link.$ending cube.sim|link.$ending: is the input cube.sim"
         "stereon --view wiggle --input script.txt --snapshot-view hard.$ending cube.sim|hard.$ending: is the input script.txt")
done
before=$(md5sum "${inputs[@]}")
for row in "${rows[@]}" \
           "stereon --snapshot cube.sim cube.sim|cube.sim: is the input cube.sim" \
           "stereon --snapshot-view other-name.sim cube.sim|other-name.sim: is the input cube.sim" \
           "stereon --snapshot shuttle.sim|shuttle.sim: is the input shuttle.sim" \
           "stereon --input script.txt --snapshot script.txt|script.txt: is the input script.txt" \
           "stereon --snapshot settings.dat cube.sim|settings.dat: is the input settings.dat" \
           "stereon --snapshot root/tesser/settings.dat cube.sim|is the input $work/root/tesser/settings.dat" \
           "stereon --record rec-new rec-new/frame-00001.png|rec-new/frame-00001.png: is the input rec-new/frame-00001.png" \
           "stereon --record ./rec-new rec-new/frame-00001.png|./rec-new/frame-00001.png: is the input rec-new/frame-00001.png" \
           "stereon --record rec-new dangling.sim|rec-new/frame-00001.png: is the input dangling.sim" \
           "stereon --snapshot both.png --snapshot-view ./both.png cube.sim|both.png: is also the output ./both.png" \
           "stereon --snapshot rec-new/frame-00002.png --record rec-new/ cube.sim|rec-new/frame-00002.png: is also the output rec-new/" \
           "stereon --input script.txt --record rec-link cube.sim|rec-link/frame-00002.png: is the input script.txt" \
           "stereon --record rec-hard cube.sim|rec-hard/frame-00003.png: is the input cube.sim" \
           "stereon --view wiggle --record-view rec-vnew rec-vnew/view-00001.png|rec-vnew/view-00001.png: is the input rec-vnew/view-00001.png" \
           "stereon --view wiggle --input script.txt --record-view rec-vlink cube.sim|rec-vlink/view-00002.png: is the input script.txt" \
           "stereon --view wiggle --record-view rec-vhard cube.sim|rec-vhard/view-00003.png: is the input cube.sim" \
           "pictor --snapshot coffee.raw coffee|coffee.raw: is the input coffee.raw" \
           "pictor --snapshot ./coffee.clt coffee|./coffee.clt: is the input coffee.clt" \
           "pictor --record rec-clt coffee|rec-clt/frame-00001.png: is the input coffee.clt"; do
  run=${row%%|*}
  read -r program args <<<"$run"
  # shellcheck disable=SC2086
  out=$(STEREON_ROOT="$work/root" timeout 20 "$BUILD/$program" --headless $args 2>&1)
  status=$?
  [ "$status" -eq 2 ] || fail "$run: status $status, not 2 ($out)"
  [[ "$out" == *"${row#*|}; nothing is written"* ]] || fail "$run said: $out"
done
[ "$(md5sum "${inputs[@]}")" = "$before" ] || fail "an input was changed"
[ -L rec-link/frame-00002.png ] && [ -L rec-clt/frame-00001.png ] && [ -L rec-vlink/view-00002.png ] ||
  fail "a link was replaced"
for ending in png jpg mpo jps gif apng; do
  [ -L "link.$ending" ] && [ "hard.$ending" -ef script.txt ] || fail "a link to an input was replaced"
done
[ ! -e rec-new ] && [ ! -e rec-vnew ] && [ ! -e both.png ] ||
  fail "a refused run wrote: $(ls -d rec-new rec-vnew both.png 2>&1)"
[ "$(find rec-link rec-hard rec-clt rec-vlink rec-vhard -name '*-0*' | wc -l)" -eq 5 ] ||
  fail "a frame was written beside a clash: $(find rec-link rec-hard rec-clt rec-vlink rec-vhard)"
rm shuttle.sim

# An output's name linked to an input after the start, while the run waits for its model from a
# FIFO (once the record's second frame is there): it is refused when its turn comes, the input
# kept; a frame of the record of the screen or of the view, the picture of the view.
mkfifo late.sim
# options|the name linked late
for row in "--record rec-late|rec-late/frame-00003.png" \
           "--record-view rec-late|rec-late/view-00003.png" \
           "--record-view rec-late --snapshot-view late.mpo|late.mpo"; do
  IFS='|' read -r options linked <<<"$row"
  rm -rf rec-late late.mpo
  mkdir rec-late
  # shellcheck disable=SC2086
  "$BUILD/stereon" --headless --input script.txt $options late.sim >late.out 2>&1 &
  pid=$!
  for _ in $(seq 50); do compgen -G 'rec-late/*-00002.png' >/dev/null && break; sleep 0.1; done
  ln script.txt "$linked"
  cat cube.sim >late.sim
  wait "$pid"
  status=$?
  [ "$status" -eq 2 ] || fail "$options: $linked linked late: status $status ($(cat late.out))"
  grep -q "$linked: is the input script.txt; nothing is written" late.out ||
    fail "$options: $linked linked late said: $(cat late.out)"
  [ "$(md5sum script.txt)" = "$(grep ' script.txt$' <<<"$before")" ] || fail "the script was changed"
done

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
# The record of a framed view takes back its pictures made before the framing, but never a FIFO
# or a link in a frame's place: they stay and get the record's pictures, of the view's one size.
rm -rf rec-kept
mkdir rec-kept
mkfifo rec-kept/view-00001.png
: >kept.png
ln -s ../kept.png rec-kept/view-00002.png
(cat rec-kept/view-00001.png >/dev/null; cat rec-kept/view-00001.png >from-frame.png) &
reader=$!
timeout 20 "$BUILD/stereon" --headless --view anaglyph --record-view rec-kept cube.sim >/dev/null 2>&1
status=$?
wait "$reader"
[ "$status" -eq 1 ] || fail "a record of the view into a FIFO and a link: status $status"
[ -p rec-kept/view-00001.png ] && [ -L rec-kept/view-00002.png ] || fail "a FIFO or a link among the frames was taken back"
whole_png from-frame.png && whole_png kept.png || fail "the FIFO's reader or the link's file did not get a whole picture"
size=$(identify -format '%wx%h' rec-kept/view-00003.png)
[ "$(identify -format '%wx%h' from-frame.png)" = "$size" ] && [ "$(identify -format '%wx%h' kept.png)" = "$size" ] ||
  fail "the FIFO or the link got a picture of another size than the record's"

# Standard output closed before the end: the pictures are written and the status is the
# program's own (stereon ends with 1).
rm -rf rec
(sleep 0.3; timeout 20 "$BUILD/stereon" --headless --snapshot closed.png --record rec cube.sim
 echo "$?" >status) | true
[ "$(cat status)" = 1 ] || fail "with standard output closed: status $(cat status)"
whole_png closed.png || fail "with standard output closed: no snapshot"
last=$(find rec -name 'frame-*.png' | sort | tail -n1)
[ -n "$last" ] && whole_png "$last" || fail "with standard output closed: no last record frame"

# SIGTERM, SIGINT and SIGHUP: a headless run of a day's script ends on the signal as on a key
# (status 1), with the snapshot written, well within a second.
printf 'wait 100\nwait 86400000\n' >day.txt
set -m  # background jobs of their own, which do not ignore SIGINT
for signal in TERM INT HUP; do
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
# A stop while the run is blocked (a FIFO with no writer as the model, the settings or pictor's
# image; one with no reader as the snapshot or a record frame) or busy with a model the script
# keeps moving: one signal ends it within a second or so, as a key would, with the pictures
# written where they can be; a picture that could not be written makes it fail. Blocked on its
# input script, before it has begun, it ends as the signal ends any program.
full=$BUILD/bench-models/full.sim
[ -f "$full" ] || full=$SOURCE/models/shuttle.sim
printf 'wait 100\npress left\n' >moving.txt
for _ in $(seq 20000); do printf 'move 9 4\nwait 30\n' >>moving.txt; done
mkdir -p blocked/root/tesser blocked/rec
mkfifo blocked/model.sim blocked/root/tesser/settings.dat blocked/shot.png blocked/shot.mpo \
  blocked/rec/frame-00002.png
cp coffee.clt blocked/
mkfifo blocked/coffee.raw blocked/script.txt
# command (run in blocked/)|STEREON_ROOT|status|the snapshot is written|what standard error says
for row in "stereon --snapshot out.png model.sim||1|yes|" \
           "stereon --snapshot out.png ../cube.sim|$work/blocked/root|1|yes|" \
           "pictor --snapshot out.png coffee||0|yes|" \
           "stereon --snapshot shot.png ../cube.sim||2|no|shot.png: not written: the run was stopped" \
           "stereon --snapshot-view shot.mpo ../cube.sim||2|no|shot.mpo: not written: the run was stopped" \
           "stereon --record rec --snapshot out.png ../cube.sim||2|yes|rec/frame-00002.png: not written" \
           "stereon --input ../moving.txt --snapshot out.png $full||1|yes|" \
           "stereon --view wiggle --input ../moving.txt --record-view wiggle --snapshot out.png $full||1|yes|" \
           "stereon --input script.txt --snapshot out.png ../cube.sim||143|no|"; do
  IFS='|' read -r run root want shot said <<<"$row"
  read -r program args <<<"$run"
  rm -f blocked/out.png blocked/rec/frame-0000[13].png
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  out=$(cd blocked && STEREON_ROOT="$root" \
        timeout --preserve-status -s TERM 1 "$BUILD/$program" --headless $args 2>&1)
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  [ "$status" -eq "$want" ] || fail "$run stopped: status $status, not $want ($out)"
  [ "$took" -lt 2500 ] || fail "$run stopped: the run took $took ms to end"
  if [ "$shot" = yes ]; then
    whole_png blocked/out.png || fail "$run stopped: no snapshot"
  fi
  [[ "$out" == *"$said"* ]] || fail "$run stopped said: $out"
done
[ -p blocked/shot.png ] && [ -p blocked/shot.mpo ] && [ -p blocked/rec/frame-00002.png ] && [ -p blocked/model.sim ] ||
  fail "a FIFO was replaced"
# The record of the moving model's wiggle view, stopped while it was written: every frame whole,
# no part of one left behind.
[ "$(find blocked/wiggle -name 'view-*.png' | wc -l)" -gt 1 ] || fail "the stopped wiggle record has no frames"
for f in blocked/wiggle/view-*.png; do whole_png "$f" || fail "a torn frame of the stopped record: $f"; done
[ -z "$(find blocked/wiggle -name '.*' | head -n1)" ] || fail "the stopped record left a part of a frame"

echo "outputs test passed"
