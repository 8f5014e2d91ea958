#!/usr/bin/env bash
# The real program with its windows enlarged, under a virtual display of 2200 x 1600.
# At 2x: the setup screen, the map and a battle, each window twice its designed size; the map's
# pixel art in whole 2 x 2 blocks while the text is drawn finer than that (by the font at the
# larger size); a book chosen, an answer typed and sent by clicking the enlarged keypad keys,
# and judged right. At 3x: the setup screen three times its size, the book list clicked at its
# enlarged place. In full screen: the whole screen, the game at 3x in the middle.
# Screenshots go to <buildDir>/artifacts/e2e_scale_*.png.
#   bash tests/e2e_scale.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_scale

# A field where battles come soon, and monsters whose every problem is 1/2 + 1/3 = 5/6.
e2e_battle_field "$tmp/game/MAP2/MAP90.DAT" しけんの原
for n in 1 2 3 4; do e2e_fraction_monster '60,3,12,34' >"$tmp/game/MON22/MON$n.DAT"; done
printf '"かくだい",5,40,200,500,0,1\n"90",10,6,"101"\n1,2,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' | e2e_sjis \
  >"$tmp/game/DATA2/SAVE1.DAT"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
# The main window's inside is 641 x 458 as designed, the battle window's 592 x 444.
main_w=641 main_h=458 battle_w=592 battle_h=444

# "width height" of a window.
size_of() { geometry_of "$1" | awk '{print $3, $4}'; }
# "left top" of a window's inside on the screen (under a window manager's frame too).
corner_of() {
  if command -v xwininfo >/dev/null; then
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}'
  else
    geometry_of "$1" | awk '{print $1, $2}'
  fi
}
# A region of a screenshot: region <shot> <WxH+X+Y> <out>.
region() { convert "$1" -crop "$2" +repage "$3"; }
# How many pixels of an image change when it is made of f x f blocks (each block its top left
# pixel): 0 for pixel art enlarged by whole pixels.
off_blocks() {
  local img=$1 f=$2 w h
  read -r w h < <(identify -format '%w %h' "$img")
  convert "$img" -sample "$((w / f))x$((h / f))!" -sample "${w}x${h}!" "$tmp_dir/blocks.png"
  compare -metric AE "$img" "$tmp_dir/blocks.png" null: 2>&1 | cut -d' ' -f1
}
tmp_dir=$(mktemp -d)
# Clicks at a place of the design, in pixels inside the window, enlarged by $f.
click_at() { xdotool mousemove --window "$1" $(($2 * f)) $(($3 * f)) click 1; sleep 0.6; }

# Starts the game at factor $1 (names of screenshots begin with $1x), checks the main window's
# size, opens book 1 by clicking its enlarged row (Return in the name box, Return on ＯＫ) and
# checks that the map picture (641 x 385 at the window's corner) shows in whole blocks.
open_book_at() {
  f=$1
  export NOMORIKA_SCALE=$f
  e2e_launch
  check "the main window is $f times its design ($(size_of $win))" '[ "$(size_of $win)" = "$((main_w * f)) $((main_h * f))" ]'
  shot ${f}x_01_setup
  click_at $win 200 175
  key Return
  expect_windows 2 "a click on the enlarged book row and Return opened the confirmation"
  point_at_newest
  shot ${f}x_02_confirm
  e2e_confirm
  xdotool mousemove --window $win $((320 * f)) $((200 * f))
  sleep 1
  map_shot=$E2E_SHOTS/${E2E_NAME}_${f}x_03_map.png
  shot ${f}x_03_map
  read -r wx wy < <(corner_of $win)
  region "$map_shot" "$((641 * f))x$((385 * f))+$wx+$wy" "$tmp_dir/map.png"
  check "the map shows in whole $f x $f blocks ($(off_blocks "$tmp_dir/map.png" $f) pixels off)" \
    '[ "$(off_blocks "$tmp_dir/map.png" $f)" = 0 ]'
}

# ---- 2x ----
open_book_at 2
# The status panel's text (at 8, 392 as designed, 249 x 61) has detail finer than 2 x 2 blocks.
region "$map_shot" "$((240 * 2))x$((50 * 2))+$((wx + 16))+$((wy + 784))" "$tmp_dir/text.png"
check "the status text is drawn by the font, finer than the blocks ($(off_blocks "$tmp_dir/text.png" 2) pixels)" \
  '[ "$(off_blocks "$tmp_dir/text.png" 2)" -gt 200 ]'

e2e_walk_to_battle
check "the battle window is twice its design ($(size_of $battle))" \
  '[ "$(size_of $battle)" = "$((battle_w * 2)) $((battle_h * 2))" ]'
shot 2x_04_battle
# 問題と戦う, then 5/6 on the keypad (分数 6 分数 5 分数), then the keypad's Enter.
click_at "$battle" 362 328
for k in "562 324" "524 324" "562 324" "492 324" "562 324"; do click_at "$battle" $k; done
sleep 0.5
shot 2x_05_answer_clicked
read -r bx by < <(corner_of $battle)
# The monster picture (at 16, 4 as designed, 33 x 33) in whole blocks too.
region "$E2E_SHOTS/${E2E_NAME}_2x_05_answer_clicked.png" "$((32 * 2))x$((32 * 2))+$((bx + 32))+$((by + 8))" "$tmp_dir/monster.png"
check "the monster picture shows in whole 2 x 2 blocks" '[ "$(off_blocks "$tmp_dir/monster.png" 2)" = 0 ]'
click_at "$battle" 564 389
expect_windows 3 "Enter on the keypad sent the answer"
point_at_newest
shot 2x_06_judged
key Return
expect_windows 1 "the right answer won the battle"
sleep 1
xdotool mousemove --window $win $((320 * f)) $((200 * f))
sleep 0.3
key q
expect_windows 2 "Q opened the quit dialog"
dlg=$(newest_window)
xdotool mousemove --window "$dlg" $((36 * f)) $((140 * f)) click 1
for _ in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
kill -0 $pid 2>/dev/null && { say "FAILED: the quit dialog's enlarged OK did not end the game"; stop 4; }
say "the enlarged OK of the quit dialog ended the game"

# ---- 3x ----
open_book_at 3
kill $pid

# ---- full screen ----
export NOMORIKA_SCALE=full
e2e_launch
check "full screen covers the screen ($(size_of $win))" '[ "$(size_of $win)" = "2200 1600" ]'
shot full_01_setup
# The middle of the screen is the setup screen at 3x ((2200 - 1923) / 2, (1600 - 1374) / 2), as
# the 3x window showed it (its inside at $wx, $wy).
region "$E2E_SHOTS/${E2E_NAME}_full_01_setup.png" "1923x1374+138+113" "$tmp_dir/full.png"
region "$E2E_SHOTS/${E2E_NAME}_3x_01_setup.png" "1923x1374+$wx+$wy" "$tmp_dir/three.png"
differ=$(compare -metric AE -fuzz 10% "$tmp_dir/full.png" "$tmp_dir/three.png" null: 2>&1 | cut -d' ' -f1)
check "the middle of the full screen is the game at 3x ($differ pixels differ)" '[ "$differ" -lt 2000 ]'
kill $pid
rm -rf "$tmp_dir"
exit $failed
DRIVE

E2E_SCREEN=2200x1600x24 e2e_display "$tmp/drive.sh" || fail "the drive did not finish (screenshots in $artifacts)"
line1=$(e2e_book_line 1)
echo "book 1 now holds: $line1"
# Won: 12 more experience and 34 more gold.
[ "$line1" = '"かくだい",5,40,212,534,0,1' ] || fail "the book holds $line1"
echo "PASS (screenshots: $artifacts/e2e_scale_*.png)"
