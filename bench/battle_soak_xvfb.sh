#!/usr/bin/env bash
# Memory of the real program over many battles, under a virtual display with the dummy sound
# driver: a copy of the game directory gets a field where battles come soon, and the shipped
# monsters 1 to 4 with "7" as the listed right answer of every problem (their problems, and so
# their typesetting, are the shipped ones). The hero walks to and fro, fights, types 7, Enter,
# and reads every window that follows with Return. Resident memory is read from /proc after
# the warm-up battles and after every tenth battle.
#   bench/battle_soak_xvfb.sh <buildDir> [battles (30)] [warm-up battles (3)]
set -u
build=$(cd "${1:-build}" && pwd)
battles=${2:-30}
warmup=${3:-3}
source "$(dirname "$0")/../tests/e2e_lib.bash"
e2e_prepare "$build" battle_soak

e2e_battle_field "$tmp/game/MAP2/MAP90.DAT" ためしの原
# The first answer after each problem's header line becomes the right answer 7.
for dir in "$tmp"/game/MON2?; do
  for n in 1 2 3 4; do
    f=$(ls "$dir" | grep -ix "MON$n.DAT")
    iconv -f CP932 -t UTF-8 "$dir/$f" | tr -d '\r' |
      awk '/^a$/ {print; state = 1; next} state == 1 {print; state = 2; next}
           state == 2 {print "7,-1,正解だ！"; state = 0; next} {print}' | e2e_sjis >"$tmp/answered"
    mv "$tmp/answered" "$dir/$f"
  done
done
printf '"そうこう",1,30,0,50,0,1\n"90",10,6,"101"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' | e2e_sjis \
  >"$tmp/game/DATA2/SAVE1.DAT"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
battles=$1; warmup=$2
rss() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' /proc/$pid/status; }
fight=(362 328)
e2e_launch
e2e_continue_book
say "on the map: resident $(rss) MB"
steps=0; fought=0; first=""
while [ $fought -lt $((warmup + battles)) ]; do
  xdotool mousemove --window $win 320 200
  if [ $((steps % 2)) -eq 0 ]; then xdotool key Left; else xdotool key Right; fi
  steps=$((steps + 1))
  sleep 0.4
  [ "$(windows)" -ge 2 ] || { [ $steps -lt $(( (fought + 1) * 200 )) ] && continue; say "FAILED: no battle"; stop 6; }
  sleep 0.5
  battle=$(newest_window)
  xdotool mousemove --window "$battle" "${fight[@]}" click 1
  sleep 0.4
  xdotool mousemove --window "$battle" 200 150
  xdotool type --delay 80 '7'
  xdotool key Return
  # The OK window, then whatever follows (a level-up message): Return until only the map is left.
  for _ in $(seq 1 20); do
    sleep 0.5
    [ "$(windows)" -le 1 ] && break
    point_at_newest
    xdotool key Return
  done
  [ "$(windows)" -le 1 ] || { shot stuck; say "FAILED: windows stay open after battle $((fought + 1))"; stop 7; }
  fought=$((fought + 1))
  if [ $fought -eq $warmup ]; then first=$(rss); say "after $fought battles to warm up: resident $first MB"; fi
  if [ $fought -gt $warmup ] && [ $(( (fought - warmup) % 10 )) -eq 0 ]; then
    say "after $((fought - warmup)) more battles ($steps steps in all): resident $(rss) MB"
  fi
done
last=$(rss)
echo "real program, $battles battles after $warmup to warm up: resident $first -> $last MB," \
  "growth $(awk -v a="$first" -v b="$last" 'BEGIN {printf "%.1f", b - a}') MB"
shot end
kill $pid
DRIVE

e2e_display_within $((120 + (battles + warmup) * 40)) "$tmp/drive.sh" "$battles" "$warmup"
