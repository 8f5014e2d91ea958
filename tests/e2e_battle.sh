#!/usr/bin/env bash
# Battles in the real program under a virtual display. A copy of the game directory gets a
# field of its own (strong ground everywhere, walls all round) and monster files whose ten
# problems are alike, so a battle comes soon and its right answer is known: 1/2 + 1/3 = 5/6
# (a fraction is typed denominator first: k6k5k).
# Book 1 holds a hero with an eight-character name on that field. The drive walks until a
# battle opens, answers with the keypad and the keyboard (a fraction, a root and a power),
# sends a wrong answer with Enter, then the right one; in a second battle opens the food
# window and flees; in a third is beaten and wakes in the town. Screenshots go to
# <buildDir>/artifacts/e2e_battle_*.png.
#   bash tests/e2e_battle.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_battle

e2e_battle_field "$tmp/game/MAP2/MAP90.DAT" しけんの原
for n in 1 2 3 4; do e2e_fraction_monster '60,3,12,34' '0,99,ゼロとは思い切ったな！' >"$tmp/game/MON22/MON$n.DAT"; done

# An eight-character name at level 5 with 40 HP and 500 gold (the gold of the last record).
printf '"ながいなまえです",5,40,200,500,0,1\n"90",10,6,"101"\n1,2,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' | e2e_sjis \
  >"$tmp/game/DATA2/SAVE1.DAT"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
# Places in the battle window, in pixels from its inside top left corner.
fight=(362 328); food=(362 360); flee=(362 392); help=(378 424)
c1=(460 356); c3=(524 356); ck=(562 324); plus=(460 229)

click_in() { xdotool mousemove --window "$battle" "$1" "$2" click 1; sleep 0.5; }
# The OK window over the battle: a fresh Return closes it.
ok_window() {
  expect_windows $((3 + extra)) "$1"
  point_at_newest
  shot "$2"
  key Return
  expect_windows "${3:-2}" "OK closed the confirmation"
  xdotool mousemove --window "$battle" 200 150
}

extra=0  # windows that stay open beside the game (the help window, once opened)
e2e_launch
e2e_continue_book
shot 01_map_start

e2e_walk_to_battle
shot 02_battle_opened
click_in "${fight[@]}"
# On the keypad: the fraction 1/3 and a plus.
for b in ck c3 ck c1 ck plus; do eval "click_in \${$b[@]}"; done
shot 03_keypad_fraction
key BackSpace
# On the keyboard: a root and a power (and * for the times sign).
xdotool type --delay 150 'r2r*x2j'
sleep 0.5
shot 04_keyboard_root_power
key Return
ok_window "Enter sent the wrong answer" 05_wrong_answer_messages
shot 06_next_round
click_in "${fight[@]}"
xdotool type --delay 150 'k6k5k'
sleep 0.5
shot 07_right_answer_typed
key Return
ok_window "Enter sent the right answer" 08_right_answer_rewards 1
sleep 1
shot 09_map_after_win

e2e_walk_to_battle
# Help beside the battle: it stays open (one more window from here on) and can be scrolled
# while the battle waits.
click_in "${help[@]}"
sleep 1.5
helpwin=$(xdotool search --onlyvisible --name 'ヘルプ' 2>/dev/null | tail -1)
[ -n "$helpwin" ] || { shot no_help; say "FAILED: Help opened no help window"; stop 7; }
xdotool windowmove "$helpwin" 0 470
xdotool mousemove --window "$helpwin" 200 150 click 5 click 5 click 5
sleep 1
shot 10_help_beside_battle
extra=1
xdotool mousemove --window "$battle" 200 150
click_in "${food[@]}"
expect_windows $((3 + extra)) "the food window opened over the battle"
sleep 0.5
shot 11_food_window
bag=$(xdotool search --onlyvisible --name '鞄の中' 2>/dev/null | tail -1)
# ｷｬﾝｾﾙ at (480, 2880) twips.
xdotool mousemove --window "$bag" 36 196 click 1
ok_window "the meal instead of an answer was judged" 12_food_scolding $((2 + extra))
for attempt in 1 2 3 4 5 6 7 8; do
  click_in "${flee[@]}"
  expect_windows $((3 + extra)) "the flight was judged (attempt $attempt)"
  point_at_newest
  shot 13_flight
  key Return
  sleep 1
  [ "$(windows)" -le $((1 + extra)) ] && { say "the hero fled"; break; }
  xdotool mousemove --window "$battle" 200 150
done
[ "$(windows)" -le $((1 + extra)) ] || { say "FAILED: no flight in 8 attempts"; stop 8; }
shot 14_map_after_flight

e2e_walk_to_battle
click_in "${fight[@]}"
xdotool type --delay 150 '0'
key Return
ok_window "the costly answer was judged" 15_defeat_messages $((3 + extra))
point_at_newest
shot 16_defeat_notice
key Return
expect_windows $((1 + extra)) "Push closed the notice and the battle"
sleep 1
shot 17_back_in_town
xdotool mousemove --window $win 320 200
key q
expect_windows $((2 + extra)) "Q opened the quit dialog"
e2e_quit_dialog_ok
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish (screenshots in $artifacts)"
line1=$(e2e_book_line 1)
line2=$(e2e_book_line 2)
echo "book 1 now holds: $line1 / $line2"
# Beaten: 1 HP, the gold of the last record (500), the experience won kept (200 + 12), in the
# town at (19, 6).
[ "$line1" = '"ながいなまえです",5,1,212,500,0,1' ] || fail "the hero is $line1"
[ "$line2" = '"101",19,6,"101"' ] || fail "the hero stands at $line2"
echo "PASS (screenshots: $artifacts/e2e_battle_*.png)"
