#!/usr/bin/env bash
# The places of the world in the real program under a virtual display, on a small world of the
# test's own (two town maps in place of the shipped ones, so the test stands whatever the shipped
# maps hold). On the first map a person greets the hero by name, a sign is read and a question
# answered; on the second a gold door is refused, a chest gives the gold key, the door opens,
# chests of gold, a crest and a locked one are investigated, a food is bought at the store and a
# night spent at the inn; then the crest window, and the book is recorded. A second start on the
# same book finds the chests, the bag and the crests as they were. Screenshots land in
# <buildDir>/artifacts/e2e_places_*.png.
#   bash tests/e2e_places.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_places
# Only this run's screenshots stand under these names afterwards.
rm -f "$artifacts"/e2e_places_*.png

sjis() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }
# One line of a game file of the copy, in UTF-8 without its line end.
game_line() { iconv -f CP932 -t UTF-8 "$tmp/game/$1" | tr -d '\r' | sed -n "${2}p"; }

# A map of 20 x 12 cells from a picture of letters: # wall, . pavement, c chest on grass,
# g gold door.
cells() {
  sed 's/#/88,/g; s/\./36,/g; s/c/70,/g; s/g/32,/g; s/,$//'
}
static_path() { local p="$1,$2"; echo "$p,$p,$p,$p,$p,$p,$p,$p"; }

rm -f "$tmp"/game/MAP2/*
# Map 190: a person (event 1), no store, a sign (event 3) and a person with a question
# (event 4) in a row along the north wall; the east edge of row 6 leads to map 191.
{
  echo '191,0,0,0'
  echo '"*の町"'
  echo '0,0'
  echo '0,"0","0","0","0"'
  cells <<'MAP'
####################
#..................#
#..................#
#..................#
#..................#
#...................
#..................#
#..................#
#..................#
#..................#
#..................#
####################
MAP
  for _ in 1 2 3 4; do echo '0,0,0,0,0'; done
  for _ in 1 2 3 4 5 6; do echo '0,0,0'; done
  echo '"5","こんにちは、*さん！","東の広場に扉と宝箱があるよ。"'
  static_path 6 3
  echo '"0",0,0,0,0,0,0,0,0'
  echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
  echo '"6","ためしの町","東へ進むと扉の広場です。"'
  static_path 10 3
  echo '"3","?算数は好きですか？","それはよかった！+これから好きになるかもね。"'
  static_path 14 3
} | sjis >"$tmp/game/MAP2/MAP190.DAT"

# Map 191: the inn (event 1) and the store in the north-west, chests of gold (1) and of the
# gold key (2) in the south-west, a wall with a gold door between the halves, and behind it a
# chest with a crest (3) and a chest with a lock of level 3 (4). The west edge of row 6 leads
# back to map 190.
{
  echo '0,190,0,0'
  echo '"扉の広場"'
  echo '0,0'
  echo '0,"0","0","0","0"'
  cells <<'MAP'
####################
#........#.........#
#........#.........#
#........#.........#
#........#.........#
.........g..c......#
#........#.........#
#..c..c..#..c......#
#........#.........#
#........#.........#
#........#.........#
####################
MAP
  for _ in 1 2 3 4; do echo '0,0,0,0,0'; done
  echo '7,8,2'
  echo '4,8,1'
  echo '13,6,3'
  echo '13,8,4'
  echo '0,0,0'
  echo '0,0,0'
  echo '"1","ゆうやけ亭","10"'
  static_path 7 3
  echo '"2",2,4,7,10,13,15,16,24'
  static_path 4 3
} | sjis >"$tmp/game/MAP2/MAP191.DAT"

# Book 1: はるか at level 3 with 12 HP and 200 G on map 190, a drink, the silver key and the
# crest of courage. The chests: 50 G, the gold key, the crest of wisdom, 100 G behind a lock of
# level 3.
printf '"はるか",3,12,100,200,0,1\n"190",6,4,"190"\n1,0,0,0,0,0,0,0\n1,0,0,0,0,0,0,0\n0,24,0,0\n' | sjis \
  >"$tmp/game/DATA2/SAVE1.DAT"
printf '1,50,0\n2,2,0\n2,23,0\n1,100,3\n' | sjis >"$tmp/game/DATA2/TAKARA1.DAT"

# What the book's numbers should become, from the tables of this game directory.
max_hp=$(game_line DATA2/LEVEL.DAT 3 | cut -d, -f1)
tea_price=$(game_line DATA2/FOOD.DAT 2 | cut -d, -f2)
tea_name=$(game_line DATA2/FOOD.DAT 2 | cut -d, -f1)
echo "level 3 has $max_hp HP at most; food 2 is $tea_name for $tea_price G"

cat >"$tmp/common.sh" <<'COMMON'
set -u
source "$E2E_LIB"
back_to_map() {
  xdotool mousemove --window $win 320 200
  sleep 0.3
}
# One step per key press, each press released before the next. Keys that come during a step's
# slide wait their turn, so a step needs no more than its slide's time before the next key.
walk() {
  local k
  for k in "$@"; do
    xdotool key --delay 100 "$k"
    sleep 0.45
  done
  sleep 0.3
}
# The message window that a step or a command opened: its caption is checked, each page is
# shot (as <name>_1, <name>_2, ...) and Return turns it; the last Return closes the window.
pages() {
  local what=$1 caption=$2 name=$3 count=$4 page
  expect_windows 2 "$what"
  point_at_newest
  local msg
  msg=$(newest_window)
  check "$what: the window is captioned $caption" '[ "$(xdotool getwindowname $msg)" = "$caption" ]'
  for page in $(seq 1 "$count"); do
    sleep 0.3
    shot "${name}_$page"
    key Return
  done
  expect_windows 1 "the last Return closed the window of $what"
  back_to_map
}
# Clicks at (x, y) pixels inside window $1.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.7
}
# はい of the message window's question (360, 2400 twips), then the reply's PUSH by Return.
answer_yes() {
  local msg
  msg=$(newest_window)
  click_in "$msg" 48 172
}
e2e_launch
# Book 1 keeps its own name: its row and Return twice.
e2e_continue_book
COMMON

cat >"$tmp/drive1.sh" <<'DRIVE'
source "$(dirname "$0")/common.sh"
shot 01_town_map
key shift  # a release arms the keys

# The person at (6, 3): a plain talk with the hero's name.
walk Up
pages "a talk with the person" 会話 02_talk 2
# The sign at (10, 3).
walk Right Right Right Right Up
pages "the sign" 看板 03_sign 2
# The person with a question at (14, 3): はい, and the reply.
walk Right Right Right Right Up
expect_windows 2 "the question opened"
point_at_newest
shot 04_question
answer_yes
shot 05_question_answered
key Return
expect_windows 1 "PUSH closed the reply"
back_to_map

# Down to row 6 and east over the edge onto map 191 at (1, 6).
walk Down Down Right Right Right Right Right Right Right
wait_until "map 191 is shown" '[[ "$(xdotool getwindowname $win)" == *扉の広場* ]]'
shot 06_square
# The gold door at (10, 6) with only the silver key: refused.
walk Right Right Right Right Right Right Right Right Right
pages "the gold door without its key" 金の鍵の扉 07_door_refused 1
# The chest of the gold key at (7, 8).
walk Left Left Down Down s
pages "the chest of the gold key" メッセージ 08_key_chest 2
# The chest of 50 G at (4, 8): the status line before and after.
walk Left Left Left
shot 09_before_gold_chest
key s
pages "the chest of gold" メッセージ 10_gold_chest 2
shot 11_gold_risen
# Back to the door, which opens now and lets the hero onto it.
walk Up Up Right Right Right Right Right Right
pages "the gold door with its key" 金の鍵の扉 12_door_opened 1
sleep 0.5
shot 13_on_the_door
# The crest at (13, 6), and the chest behind a lock of level 3 at (13, 8).
walk Right Right Right s
pages "the chest of the crest" メッセージ 14_crest_chest 2
walk Down Down s
pages "the locked chest" メッセージ 15_locked_chest 2
# Back through the door (it asks again) to the store at (4, 3).
walk Up Up Left Left Left
pages "the gold door from behind" 金の鍵の扉 16_door_again 1
walk Left Left Left Left Left Left Up Up Up
expect_windows 2 "the store opened"
store=$(newest_window)
check "the store is the コンビニエンスストアー" '[ "$(xdotool getwindowname $store)" = "コンビニエンスストアー" ]'
xdotool mousemove --window "$store" 100 40
shot 17_store
click_in "$store" 32 84    # はい
click_in "$store" 120 143  # the first row
shot 18_store_row_picked
click_in "$store" 36 116   # 買う
shot 19_store_bought
click_in "$store" 148 84   # OK
expect_windows 1 "OK closed the store"
back_to_map
shot 20_gold_fallen
# The inn at (7, 3): はい, the price paid, the night over the map, the morning.
walk Right Right Right Up
expect_windows 2 "the inn asked"
point_at_newest
shot 21_inn_question
answer_yes
key Return
expect_windows 2 "the inn's night began"
point_at_newest
sleep 0.3
shot 22_inn_night
key Return
sleep 0.3
shot 23_inn_late_night
key Return
sleep 0.3
shot 24_inn_morning_page
key Return
expect_windows 1 "the morning's page closed"
back_to_map
sleep 0.5
shot 25_inn_morning
# The crest window by its key.
key b
expect_windows 2 "B opened the crest window"
point_at_newest
check "the crest window is captioned 紋章" '[ "$(xdotool getwindowname $(newest_window))" = "紋章" ]'
shot 26_crests
key Return
expect_windows 1 "Return closed the crest window"
back_to_map
# Onto the emptied chest of the gold key, and the book is recorded there.
walk Down Down Down Down
e2e_record_and_quit
exit $failed
DRIVE

cat >"$tmp/drive2.sh" <<'DRIVE'
source "$(dirname "$0")/common.sh"
shot 31_restarted
key shift
key s
pages "the emptied chest after the restart" メッセージ 32_empty_chest 1
key b
expect_windows 2 "B opened the crest window"
point_at_newest
shot 33_crests_after_restart
key Return
expect_windows 1 "Return closed the crest window"
back_to_map
key i
expect_windows 2 "I opened the bag"
shot 34_bag_after_restart
# ｷｬﾝｾﾙ of the bag window.
xdotool mousemove --window "$(newest_window)" 36 196 click 1
expect_windows 1 "ｷｬﾝｾﾙ closed the bag"
back_to_map
key f
expect_windows 2 "F opened the food"
shot 35_food_after_restart
xdotool mousemove --window "$(newest_window)" 36 196 click 1
expect_windows 1 "ｷｬﾝｾﾙ closed the food"
back_to_map
e2e_record_and_quit
exit $failed
DRIVE

started=$SECONDS
e2e_display_within 420 "$tmp/drive1.sh" || fail "the first run did not finish or a check failed; screenshots in $artifacts"
echo "the first run took $((SECONDS - started)) s"
book() { e2e_book_line "$1"; }
chests() { iconv -f CP932 -t UTF-8 "$tmp/game/DATA2/TAKARA1.DAT" | tr -d '\r' | paste -sd' '; }
echo "book 1: $(book 1) / $(book 2) / food $(book 3) / items $(book 4) / crests $(book 5)"
echo "chests: $(chests)"
# 200 G, 50 from the chest, the drink and the night paid; HP full after the night.
gold=$((200 + 50 - tea_price - 10))
[ "$(book 1)" = "\"はるか\",3,$max_hp,100,$gold,0,1" ] || fail "the hero is $(book 1), expected HP $max_hp and $gold G"
[ "$(book 2)" = '"191",7,8,"191"' ] || fail "the hero stands at $(book 2), expected on the emptied chest (7, 8) of map 191"
[ "$(book 3)" = 1,2,0,0,0,0,0,0 ] || fail "the food bag is $(book 3), expected the bought food 2 after the drink"
[ "$(book 4)" = 1,2,0,0,0,0,0,0 ] || fail "the bag is $(book 4), expected the silver and the gold key"
[ "$(book 5)" = 23,24,0,0 ] || fail "the crests are $(book 5), expected wisdom (23) beside courage (24)"
[ "$(chests)" = '1,50,-1 2,2,-1 2,23,-1 1,100,3' ] || fail "the chests are $(chests)"
first_save=$(iconv -f CP932 -t UTF-8 "$tmp/game/DATA2/SAVE1.DAT")
first_chests=$(chests)

started=$SECONDS
e2e_display "$tmp/drive2.sh" || fail "the second run did not finish or a check failed; screenshots in $artifacts"
echo "the second run took $((SECONDS - started)) s"
[ "$(iconv -f CP932 -t UTF-8 "$tmp/game/DATA2/SAVE1.DAT")" = "$first_save" ] ||
  fail "the book changed over a start, a look and a recording: $(book 1) / $(book 2) / $(book 3) / $(book 4) / $(book 5)"
[ "$(chests)" = "$first_chests" ] || fail "the chests changed over a start, a look and a recording: $(chests)"
echo "PASS (screenshots: $artifacts/e2e_places_*.png)"
