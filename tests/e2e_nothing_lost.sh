#!/usr/bin/env bash
# Nothing lost and keys that always work, in the real program under a virtual display, once
# under openbox (window frames with close boxes) and once without a window manager.
# A copy of the game directory gets a field of its own: strong ground everywhere for battles
# that come soon, walls all round, a sign north of the start, and monsters whose ten problems
# are alike (1/2 + 1/3 = 5/6, typed k6k5k). Book 1 holds a hero at level 1, from whom no
# monster lets himself be fled.
# Under openbox: the close boxes of the sign, the bag and the battle's 確認 window leave the
# game running and do what their own way out does; the main window's close box asks the quit
# question (Escape answers ｷｬﾝｾﾙ). In both runs, after the mouse has only chosen the book: Escape
# closes the bag, a battle is won with the keyboard alone over three rounds (a wrong answer, a
# failed flight, the right answer), the arrow keys walk at once after the battle and after the
# help window, Enter while a message pages never walks, and Enter in the quit dialog records
# and ends. The recorded book tells where the hero stands. Screenshots land in
# <buildDir>/artifacts/e2e_nothing_lost_<manager>_*.png.
#   bash tests/e2e_nothing_lost.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_nothing_lost
rm -f "$artifacts"/e2e_nothing_lost_*.png

static_path() { local p="$1,$2"; echo "$p,$p,$p,$p,$p,$p,$p,$p"; }

{
  echo '0,0,0,0'
  echo '"ためしの原"'
  echo '0,0'
  echo '1,"1","2","3","4"'
  echo '88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88'
  for _ in $(seq 1 10); do echo '88,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,88'; done
  echo '88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88,88'
  for _ in 1 2 3 4; do echo '0,0,0,0,0'; done
  for _ in 1 2 3 4 5 6; do echo '0,0,0'; done
  echo '"6","ためしの原","北はかべです。"'
  static_path 10 5
  echo '0,0,0,0,0,0,0,0,0'
  echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
} | e2e_sjis >"$tmp/game/MAP2/MAP90.DAT"

for n in 1 2 3 4; do e2e_fraction_monster '90,3,12,34' >"$tmp/game/MON22/MON$n.DAT"; done

# Level 1 with its full 30 HP, 50 gold, on the field at (10, 6), one food in the bag.
book='"ためし",1,30,0,50,0,1\r\n"90",10,6,"101"\r\n1,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n'

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
manager=$1

e2e_window_manager "$manager"

# Clicks the close box at the right end of a window's title bar (openbox's theme puts it there),
# found from the frame the window manager reports around the window.
close_box() {
  local x y w left right top bottom
  read -r x y w <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} END{print x, y, w}')"
  read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')"
  local cx=$((x + w + right - 11)) cy=$((y - top / 2 - 1))
  say "close box of \"$(xdotool getwindowname "$1")\" at $cx,$cy"
  xdotool mousemove $cx $cy click 1
  sleep 1
  xdotool mousemove 1000 740  # the pointer goes out of the way: the keys must find their window alone
  sleep 0.3
}
running() { kill -0 $pid 2>/dev/null; }
visible_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }

e2e_launch
e2e_continue_book
xdotool mousemove 1000 740
sleep 0.3
shot 01_map

# The sign north of the hero: Enter pages through it, and never walks the hero.
key Up
expect_windows 2 "the sign opened"
shot 02_sign
sign=$(newest_window)
if [ "$manager" != none ]; then
  close_box "$sign"
  check "the sign's close box pages on like PUSH and the game runs" 'running && [ "$(windows)" -eq 2 ]'
  close_box "$sign"
  expect_windows 1 "the sign's close box closed it on its last page"
else
  key Return
  key Return
  expect_windows 1 "Enter read the sign to its end"
fi
key Return
key Return
sleep 0.5

# The bag: Escape closes it; under a window manager so does its close box.
key i
expect_windows 2 "I opened the bag"
shot 03_bag
key Escape
expect_windows 1 "Escape closed the bag"
if [ "$manager" != none ]; then
  key i
  expect_windows 2 "I opened the bag again"
  close_box "$(newest_window)"
  expect_windows 1 "the bag's close box closed it"
  check "the game runs after the bag's close box" 'running'
  # The main window's close box asks the quit question; Escape is its ｷｬﾝｾﾙ.
  close_box "$win"
  expect_windows 2 "the main window's close box asked the quit question"
  shot 04_close_box_question
  check "the question is the quit dialog" '[ "$(xdotool getwindowname "$(newest_window)")" = "終了" ]'
  key Escape
  expect_windows 1 "Escape cancelled the quit question"
  check "the game runs after the quit question was cancelled" 'running'
fi

# Walk right and left until a monster appears; the step that met it is counted.
steps=0
for i in $(seq 1 80); do
  if [ $((i % 2)) -eq 1 ]; then key Right; else key Left; fi
  if [ "$(windows)" -ge 2 ]; then steps=$i; break; fi
done
[ "$steps" -gt 0 ] || { shot no_battle; say "FAILED: no battle in 80 steps"; stop 6; }
sleep 1
battle=$(newest_window)
say "a battle after $steps steps"
shot 05_battle

# Round 1: Enter fights, a wrong answer typed, Enter judges; the 確認 window goes by its close
# box under a window manager, by Enter without one.
key Return
xdotool type --delay 150 'k5k2k'
key Return
expect_windows 3 "the wrong answer was judged"
shot 06_wrong_judged
if [ "$manager" != none ]; then
  close_box "$(newest_window)"
  expect_windows 2 "the 確認 window's close box went on to the next round"
else
  key Return
  expect_windows 2 "Enter closed the 確認 window"
fi
# Round 2: Tab twice to 逃げる, Enter: the flight fails; Enter closes 確認.
key Tab
key Tab
key Return
expect_windows 3 "the failed flight was judged"
shot 07_flight_judged
key Return
expect_windows 2 "Enter closed the 確認 window"
# Round 3: Enter fights, the right answer, Enter judges, Enter closes 確認 and the battle.
key Return
xdotool type --delay 150 'k6k5k'
shot 08_right_answer_typed
key Return
expect_windows 3 "the right answer was judged"
shot 09_right_judged
key Return
expect_windows 1 "the battle was won with the keyboard alone"
sleep 1

# The arrows walk at once after the battle, and after the help window put away with Escape.
key Right
key End
sleep 1.5
helpwin=$(visible_named 'ヘルプ')
check "End opened the help window" '[ -n "$helpwin" ]'
shot 10_help
key Escape
sleep 1
check "Escape put the help window away" '[ -z "$(visible_named ヘルプ)" ]'
key Right
sleep 0.5
shot 11_after_help

# Enter in the quit dialog is ＯＫ with 記録して終了 chosen.
key q
expect_windows 2 "Q opened the quit dialog"
key Return
for _ in $(seq 1 50); do running || break; sleep 0.2; done
if running; then
  shot still_running
  say "FAILED: Enter in the quit dialog did not record and end"
  stop 4
fi
wait $pid
say "the program ended with status $?"
echo "$steps" >"$E2E_GAME/../steps_$manager"

# A desktop logout or SIGTERM ends the program without a question, and the book stays whole.
before=$(md5sum "$E2E_GAME/DATA2/SAVE1.DAT" "$E2E_GAME/DATA2/TAKARA1.DAT")
e2e_launch
e2e_continue_book
key Right
kill -TERM $pid
for _ in $(seq 1 25); do running || break; sleep 0.2; done
check "SIGTERM ended the program without a question" '! running'
check "the book is as it was recorded" '[ "$(md5sum "$E2E_GAME/DATA2/SAVE1.DAT" "$E2E_GAME/DATA2/TAKARA1.DAT")" = "$before" ]'
exit $failed
DRIVE

status=0
for manager in openbox none; do
  if [ $manager != none ] && ! command -v $manager >/dev/null; then
    echo "SKIP: $manager is not installed; the keys were checked without a window manager only"
    continue
  fi
  echo "--- window manager: $manager"
  printf "$book" | iconv -f UTF-8 -t CP932 >"$tmp/game/DATA2/SAVE1.DAT"
  : >"$tmp/game/DATA2/TAKARA1.DAT"
  e2e_name=e2e_nothing_lost_$manager
  e2e_display "$tmp/drive.sh" $manager || { echo "FAIL: the drive did not finish ($manager); screenshots in $artifacts"; status=1; continue; }
  steps=$(cat "$tmp/steps_$manager")
  # The walk ends one cell right of the start after an odd number of steps; then one step
  # right after the battle and one after the help window.
  want=$((10 + steps % 2 + 2))
  place=$(e2e_book_line 2)
  echo "book 1 after $steps steps: $place"
  [ "$place" = "\"90\",$want,6,\"101\"" ] || { echo "FAIL: the hero stands at $place, expected \"90\",$want,6 ($manager)"; status=1; }
  line1=$(e2e_book_line 1)
  # The listed wrong answer costs 4 HP and the failed flight the miss of 3; the win brings 12
  # experience and 34 gold.
  case "$line1" in
    '"ためし",1,23,12,84,'*) ;;
    *) echo "FAIL: the hero is $line1 ($manager)"; status=1 ;;
  esac
done
[ $status -eq 0 ] || exit 1
echo "PASS (screenshots: $artifacts/e2e_nothing_lost_*.png)"
