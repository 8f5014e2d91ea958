#!/usr/bin/env bash
# The bag and the food window in the real program under a virtual display: opened from the
# map by the 持ち物 and 食べ物 buttons and by the I and F keys; a refused throw, then a drink
# whose page is read; the book recorded at the end holds the HP gained and the food bag
# without the drink. Screenshots land in <buildDir>/artifacts/.
#   bash tests/e2e_bag.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_bag
# Book 1 with a hero of eight characters, HP 10 of 59 at level 5, eight foods and eight items,
# among them the longest names of the shipped tables.
printf '"Takahiro",5,10,300,50,0,1\r\n"101",10,7,"101"\r\n4,16,26,1,13,6,9,21\r\n1,2,4,12,5,8,30,31\r\n0,0,0,0\r\n' \
  >"$tmp/game/DATA2/SAVE1.DAT"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
# Clicks at (x, y) pixels inside window $1.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.7
}
back_to_map() {
  xdotool mousemove --window $win 320 200
  sleep 0.3
}
e2e_launch
e2e_start_adventure Takahiro
shot 1_map

# 持ち物 (6720, 6360 twips: 448, 424 pixels).
click_in $win 478 436
expect_windows 2 "持ち物 opened the bag"
bag=$(newest_window)
check "the bag window is 192 x 215" '[ "$(geometry_of $bag | cut -d" " -f3,4)" = "192 215" ]'
check "the bag window is titled 鞄の中" '[ "$(xdotool getwindowname $bag)" = "鞄の中" ]'
shot 2_bag_by_button
# The seventh row (算数マスター証書), then 捨てる and OK: refused.
click_in $bag 120 158
shot 3_bag_row_picked
click_in $bag 36 72
click_in $bag 36 116
expect_windows 2 "OK closed the bag and a page followed"
shot 4_refused_page
point_at_newest
key Return
expect_windows 1 "PUSH closed the page"
back_to_map

key i
expect_windows 2 "I opened the bag"
shot 5_bag_by_key
click_in "$(newest_window)" 36 196
expect_windows 1 "ｷｬﾝｾﾙ closed the bag"
back_to_map

key f
expect_windows 2 "F opened the food"
food=$(newest_window)
click_in $food 100 71
shot 6_food_by_key
click_in $food 36 24
click_in $food 36 116
expect_windows 2 "食べる and OK closed the food and a page followed"
shot 7_meal_page
point_at_newest
key Return
expect_windows 1 "PUSH closed the page"
back_to_map
shot 8_map_after_meal

# 食べ物 (6720, 5880 twips: 448, 392 pixels).
click_in $win 478 404
expect_windows 2 "食べ物 opened the food"
shot 9_food_by_button
click_in "$(newest_window)" 36 196
expect_windows 1 "ｷｬﾝｾﾙ closed the food"
back_to_map
e2e_record_and_quit
exit $failed
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish or a check failed; screenshots in $artifacts"
hero=$(e2e_book_line 1)
food=$(e2e_book_line 3)
items=$(e2e_book_line 4)
echo "book 1: $hero / food $food / items $items"
# オレンジ果汁 restores 16: HP 10 becomes 26.
[ "$(cut -d, -f3 <<<"$hero")" = 26 ] || fail "HP after the drink is not 26: $hero"
[ "$food" = 16,26,1,13,6,9,21,0 ] || fail "the food bag did not close up over the drink: $food"
[ "$items" = 1,2,4,12,5,8,30,31 ] || fail "the refused throw changed the bag: $items"
echo "PASS"
