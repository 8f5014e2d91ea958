#!/usr/bin/env bash
# The real program under a virtual display: the setup screen, a second copy, bad data, and the
# sound message. Screenshots land in <build>/artifacts/.
set -uo pipefail
build="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "e2e_setup: xvfb-run or xdotool is missing; install them with scripts/setup" >&2
  exit 1
fi
art="$build/artifacts"
mkdir -p "$art"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program must open real windows on the virtual display, whatever the test run uses.
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

cp -r "$build/game" "$work/game"

# The scenario runs inside one virtual display.
cat >"$work/scenario.sh" <<'EOS'
set -u
game="$1"; out="$2"; art="$3"
wait_window() {  # name, tries
  for _ in $(seq 1 "${2:-50}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# 1. The setup screen, with the dummy sound driver: no sound message.
SDL_AUDIODRIVER=dummy "$game/nomorika" >"$out/first.log" 2>&1 &
first=$!
main=$(wait_window "^ノモリカ$" 300) && echo "main $main" >"$out/main"
sleep 0.5
xdotool search --onlyvisible --name "サウンド" >/dev/null 2>&1 && echo yes >"$out/sound_message_with_dummy"
import -window root "$art/setup_screen.png"
# 2. A second copy ends at once, showing nothing.
start=$(date +%s%N)
SDL_AUDIODRIVER=dummy timeout 10 "$game/nomorika" >"$out/second.log" 2>&1
echo $? >"$out/second_status"
echo $(( ($(date +%s%N) - start) / 1000000 )) >"$out/second_ms"
kill $first 2>/dev/null; wait $first 2>/dev/null
# 3. No sound device (the ALSA driver, which finds no card here; probing every driver may wait
#    on a sound server for many seconds): the message once, then the setup screen works.
SDL_AUDIODRIVER=alsa "$game/nomorika" >"$out/nosound.log" 2>&1 &
third=$!
width_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
# The message comes once the setup screen is on screen (the sound device is opened after its
# first paint): a small window over it.
box=""
for _ in $(seq 1 600); do
  for w in $(xdotool search --onlyvisible --name "^ノモリカ$" 2>/dev/null); do
    [ "$(width_of "$w")" -lt 400 ] && box=$w
  done
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -n "$box" ]; then
  sleep 0.5
  xdotool search --onlyvisible --name "^ノモリカ$" | wc -l >"$out/nosound_windows"
  width_of "$box" >"$out/nosound_box_width"
  import -window root "$art/sound_message.png"
  xdotool key Return
  sleep 0.5
  after=$(xdotool search --onlyvisible --name "^ノモリカ$" | head -1)
  [ -n "$after" ] && width_of "$after" >"$out/nosound_after_width"
  xdotool search --onlyvisible --name "^ノモリカ$" | wc -l >"$out/nosound_after"
fi
kill $third 2>/dev/null; wait $third 2>/dev/null
cp "$out/nosound.log" "$art/nosound.log" 2>/dev/null  # kept for a look when this case fails
# 4. Bad data: a price that is not a number stops start-up with the file and the line.
cp "$game/DATA2/FOOD.DAT" "$game/../FOOD.DAT.good"
printf '"お茶",10,5\r\n"水",abc,1\r\n' | iconv -f UTF-8 -t CP932 >"$game/DATA2/FOOD.DAT"
SDL_AUDIODRIVER=dummy "$game/nomorika" >"$out/bad.log" 2>&1 &
bad=$!
if wait_window "^ノモリカ$" 300 >/dev/null; then sleep 0.3; import -window root "$art/data_error.png"; xdotool key Return; fi
wait $bad; echo $? >"$out/bad_status"
# 5. A missing table file.
cp "$game/../FOOD.DAT.good" "$game/DATA2/FOOD.DAT"
rm "$game/DATA2/LEVEL.DAT"
SDL_AUDIODRIVER=dummy "$game/nomorika" >"$out/missing.log" 2>&1 &
missing=$!
if wait_window "^ノモリカ$" 300 >/dev/null; then sleep 0.3; xdotool key Return; fi
wait $missing; echo $? >"$out/missing_status"
cp "$out/bad.log" "$art/bad_data.log" 2>/dev/null; cp "$out/missing.log" "$art/missing_file.log" 2>/dev/null
EOS
mkdir -p "$work/out"
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$work/scenario.sh" "$work/game" "$work/out" "$art"

check "the setup screen's window appeared" '[ -s "$work/out/main" ]'
check "no sound message with the dummy driver" '[ ! -e "$work/out/sound_message_with_dummy" ]'
check "the screenshot of the setup screen was taken" '[ -s "$art/setup_screen.png" ]'
check "a second copy ends at once" '[ "$(cat "$work/out/second_status")" = 0 ] && [ "$(cat "$work/out/second_ms")" -lt 5000 ]'
check "a second copy prints nothing" '[ ! -s "$work/out/second.log" ]'
check "without a sound device the sound message shows once, over the setup screen" '[ "$(cat "$work/out/nosound_windows" 2>/dev/null)" = 2 ] && [ "$(cat "$work/out/nosound_box_width")" -lt 400 ]'
check "after the message the setup screen stays, alone" '[ "$(cat "$work/out/nosound_after" 2>/dev/null)" = 1 ] && [ "$(cat "$work/out/nosound_after_width")" -gt 600 ]'
check "bad data stops start-up with a non-zero status" '[ "$(cat "$work/out/bad_status")" != 0 ]'
check "the error names FOOD.DAT and line 2" 'grep -q "FOOD.DAT の 2 行目" "$work/out/bad.log"'
check "a missing file stops start-up with a non-zero status" '[ "$(cat "$work/out/missing_status")" != 0 ]'
check "the error names LEVEL.DAT" 'grep -q "LEVEL.DAT" "$work/out/missing.log"'
[ $fail = 0 ] && echo "e2e_setup: all checks passed"
exit $fail
