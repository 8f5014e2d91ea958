#!/usr/bin/env bash
# A whole adventure start under a virtual display: the real program in a copy of the game
# directory; book 1 picked, a name typed, ＯＫ, a few steps with the arrow keys (the last one
# crossing from the town onto the plain), Q and 記録して終了. Then the book must hold the name,
# the map and the place, and a screenshot of the map screen is kept in <buildDir>/artifacts/.
#   bash tests/e2e_walk.sh <buildDir> <sourceDir>
set -u
build=$(cd "$1" && pwd)
artifacts=$build/artifacts
fail() { echo "FAIL: $*"; exit 1; }

if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: xvfb-run is not installed; the walk through the real program needs a virtual display"
  exit 0
fi
for tool in xdotool import iconv; do
  command -v $tool >/dev/null || fail "$tool is needed to drive and look at the program"
done
[ -x "$build/game/nomorika" ] || fail "no program at $build/game/nomorika"

# The program must open real windows on the virtual display, whatever the test run uses.
unset QT_QPA_PLATFORM
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$build/game" "$tmp/game"
# A fresh book 1, whatever the build directory's copy holds.
printf '"",1,30,0,50,0,1\r\n"101",10,7,"101"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n' >"$tmp/game/DATA2/SAVE1.DAT"
: >"$tmp/game/DATA2/TAKARA1.DAT"
mkdir -p "$tmp/xdg" "$artifacts"
chmod 700 "$tmp/xdg"

# The driving script runs inside the virtual display.
cat >"$tmp/drive.sh" <<'EOF'
set -u
game=$1 shots=$2
say() { echo "drive: $*"; }
shot() { import -window root "$shots/e2e_walk_$1.png" 2>/dev/null && say "screenshot $1"; }
key() { xdotool key --delay 120 "$@"; sleep 0.7; }
# Without a window manager the keyboard follows the pointer: keys go to the window under it.
point_at_newest() {
  local w
  w=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vx "$win" | tail -1)
  [ -n "$w" ] && xdotool mousemove --window "$w" 5 5 && sleep 0.3
}
windows() { xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l; }
# Waits up to 5 s for the number of visible windows of the program to become $1.
expect_windows() {
  local want=$1 what=$2
  for _ in $(seq 1 25); do
    [ "$(windows)" -eq "$want" ] && { say "$what"; return 0; }
    sleep 0.2
  done
  say "FAILED: $what did not happen ($(windows) windows are visible, expected $want)"
  xdotool search --onlyvisible --pid $pid 2>/dev/null | while read -r w; do
    say "  window \"$(xdotool getwindowname $w)\" $(xdotool getwindowgeometry $w | sed -n 2,3p | tr -s ' \n' ' ')"
  done
  kill $pid 2>/dev/null
  exit 5
}

SDL_AUDIODRIVER=dummy "$game/nomorika" >"$shots/e2e_walk_program.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
  [ -n "$win" ] && break
  kill -0 $pid 2>/dev/null || { say "the program ended before showing a window"; exit 3; }
  sleep 0.1
done
[ -n "$win" ] || { say "no window appeared within 10 s"; kill $pid; exit 3; }
say "main window $win: $(xdotool getwindowgeometry $win | tr '\n' ' ')"
sleep 1
shot 1_setup

# Book 1 is the first row of the list (192, 168 in the window, 73 x 130).
xdotool mousemove --window $win 220 175 click 1
sleep 0.5
key ctrl+a
xdotool type --delay 120 "Hana"
sleep 0.5
shot 2_named
key Return   # the name box: opens the confirmation
expect_windows 2 "Return in the name box opened the confirmation dialog"
point_at_newest
key Return   # ＯＫ of the confirmation: the adventure starts
expect_windows 1 "Return on ＯＫ closed the confirmation"
sleep 1
shot 3_map_start

xdotool mousemove --window $win 320 200
# Shift arms the keys (a key must be released before the first step acts).
key shift
key Left Right
key Down Down Down Down
sleep 1
shot 4_map_walked
cp "$shots/e2e_walk_4_map_walked.png" "$shots/e2e_walk_map.png" 2>/dev/null

key q
expect_windows 2 "Q opened the quit dialog"
point_at_newest
shot 5_quit_dialog
# 記録して終了 is chosen when the dialog opens; its OK button is at (120, 1920) twips.
dlg=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -vx "$win" | tail -1)
xdotool mousemove --window "$dlg" 36 140 click 1
for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
if kill -0 $pid 2>/dev/null; then
  shot 6_still_running
  say "the program did not end after 記録して終了"
  kill $pid
  exit 4
fi
wait $pid
say "the program ended with status $?"
EOF

XDG_RUNTIME_DIR=$tmp/xdg timeout 180 xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/drive.sh" "$tmp/game" "$artifacts"
status=$?
echo "program output:"
sed 's/^/  /' "$artifacts/e2e_walk_program.log" 2>/dev/null
[ $status -eq 0 ] || fail "the drive did not finish (status $status); screenshots in $artifacts"

save=$(iconv -f CP932 -t UTF-8 "$tmp/game/DATA2/SAVE1.DAT" | tr -d '\r')
echo "book 1 now holds:"
echo "$save" | sed 's/^/  /'
name=$(echo "$save" | sed -n 1p | cut -d, -f1)
place=$(echo "$save" | sed -n 2p)
[ "$name" = '"Hana"' ] || fail "the book's name is $name, expected \"Hana\""
# Left and right in the town, then down the road off the south edge: the town's arrival cell
# on the plain is (10, 2).
[ "$place" = '"1",10,2,"101"' ] || fail "the book's place is $place, expected \"1\",10,2,\"101\""
[ -s "$artifacts/e2e_walk_map.png" ] || fail "no screenshot of the map screen"
echo "PASS (screenshot: $artifacts/e2e_walk_map.png)"
