#!/usr/bin/env bash
# The help in the real program under a virtual display:
#  - the End key on the setup screen opens the contents, whose first link (Tab, Return) leads
#    to its page;
#  - on the map the M key brings the same window forward with the world map, and the picture
#    drawn from the map files is on it;
#  - using the map scroll from the bag (持ち物) shows the hint page in that window again.
# The window's title names the page it shows; each page is photographed to
# <buildDir>/artifacts/help_viewer_*.png.
#   bash tests/help_viewer.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" help_viewer
# Book 1 in the town with the map scroll (item 12) first in the bag.
printf '"Minato",3,30,100,50,0,1\r\n"101",10,7,"101"\r\n0,0,0,0,0,0,0,0\r\n12,0,0,0,0,0,0,0\r\n0,0,0,0\r\n' \
  >"$tmp/game/DATA2/SAVE1.DAT"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
help_windows() { xdotool search --onlyvisible --name '^ヘルプ' 2>/dev/null; }
# Waits for the one help window to show the page titled $1.
expect_page() {
  local h=""
  for _ in $(seq 1 25); do
    h=$(help_windows | tail -1)
    [ -n "$h" ] && [ "$(xdotool getwindowname "$h")" = "ヘルプ - $1" ] && break
    h=""
    sleep 0.2
  done
  if [ -z "$h" ]; then
    say "FAILED: no help window shows $1 ($(help_windows | while read -r w; do xdotool getwindowname "$w"; done))"
    shot "failed_$2"
    stop 5
  fi
  [ "$(help_windows | wc -l)" -eq 1 ] || { say "FAILED: $(help_windows | wc -l) help windows are open"; stop 6; }
  say "the help shows $1"
  import -window "$h" "$E2E_SHOTS/${E2E_NAME}_$2.png" 2>/dev/null && say "screenshot $2"
  help=$h
}

e2e_launch
key shift
key End
expect_page 目次 1_contents
first=$help
# Beside the main window, so that both can be pointed at.
xdotool windowmove "$help" 660 0
sleep 0.5
xdotool mousemove --window "$help" 300 600
sleep 0.3
key shift
xdotool key Tab
sleep 0.3
key Return
expect_page ゲームのはじめかた 2_first_link

# Book 1 and its name, then ＯＫ of the confirmation (the help window stays open meanwhile).
xdotool mousemove --window $win 200 175 click 1
sleep 0.5
key Return
ok=""
for _ in $(seq 1 25); do
  ok=$(xdotool search --onlyvisible --name '^確認$' 2>/dev/null | tail -1)
  [ -n "$ok" ] && break
  sleep 0.2
done
[ -n "$ok" ] || { shot no_confirmation; say "FAILED: no confirmation dialog"; stop 4; }
xdotool mousemove --window "$ok" 5 5
sleep 0.3
key Return
sleep 1.5
xdotool mousemove --window $win 320 200
sleep 0.3
key shift
key m
expect_page 世界地図 3_world_map
[ "$help" = "$first" ] || { say "FAILED: M opened a second help window"; stop 7; }
# The world map's dark ground (1a1c2c) is on the page: the picture is shown.
ground=$(convert "$E2E_SHOTS/${E2E_NAME}_3_world_map.png" -fill white +opaque '#1a1c2c' -fill black -opaque '#1a1c2c' \
  -negate -format '%[fx:int(mean*w*h)]' info:)
say "world map ground: $ground pixels"
[ "$ground" -ge 500 ] || { say "FAILED: the world map picture is not on its page"; stop 8; }

# The bag: the first row (the map scroll), 使う, then OK.
xdotool mousemove --window $win 320 200
sleep 0.3
# 持ち物 (6720, 6360 twips: 448, 424 pixels).
xdotool mousemove --window $win 478 436 click 1
bag=""
for _ in $(seq 1 25); do
  bag=$(xdotool search --onlyvisible --name '^鞄の中$' 2>/dev/null | tail -1)
  [ -n "$bag" ] && break
  sleep 0.2
done
[ -n "$bag" ] || { shot no_bag; say "FAILED: 持ち物 opened no bag"; stop 9; }
for at in "120 71" "36 24" "36 116"; do
  xdotool mousemove --window "$bag" ${at% *} ${at#* } click 1
  sleep 0.7
done
expect_page ヒントのページ 4_hint_page
[ "$help" = "$first" ] || { say "FAILED: the map scroll opened a second help window"; stop 10; }
xdotool mousemove --window $win 320 200
sleep 0.3
# 終了 (8640, 6360 twips: 576, 424 pixels); the help window last took the keyboard.
xdotool mousemove --window $win 604 436 click 1
sleep 1
dlg=$(xdotool search --onlyvisible --name '^終了$' 2>/dev/null | tail -1)
[ -n "$dlg" ] || { shot no_quit_dialog; say "FAILED: 終了 opened no quit dialog"; stop 11; }
# The OK button of the quit dialog stands at (120, 1920) twips; 記録して終了 is chosen.
xdotool mousemove --window "$dlg" 36 140 click 1
for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
kill -0 $pid 2>/dev/null && { shot still_running; say "FAILED: the program did not end"; stop 12; }
help_windows | grep -q . && { say "FAILED: the help window stayed open after the game ended"; exit 13; }
say "the game ended and its help window with it"
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish; screenshots in $artifacts"
echo "PASS"
