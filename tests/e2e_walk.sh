#!/usr/bin/env bash
# A whole adventure start under a virtual display: the real program in a copy of the game
# directory; book 1 picked, a name typed, ＯＫ, a few steps with the arrow keys (the last one
# crossing from the town onto the plain), Q and 記録して終了. Then the book must hold the name,
# the map and the place, and a screenshot of the map screen is kept in <buildDir>/artifacts/.
#   bash tests/e2e_walk.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_walk

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
e2e_launch
shot 1_setup
e2e_start_adventure Hana pause
shot 2_confirmation
e2e_confirm
shot 3_map_start
# Shift arms the keys (a key must be released before the first step acts).
key shift
key Left Right
key Down Down Down Down
sleep 1
shot 4_map_walked
cp "$E2E_SHOTS/e2e_walk_4_map_walked.png" "$E2E_SHOTS/e2e_walk_map.png" 2>/dev/null
key q
expect_windows 2 "Q opened the quit dialog"
point_at_newest
shot 5_quit_dialog
e2e_quit_dialog_ok
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish (screenshots in $artifacts)"
name=$(e2e_book_line 1 | cut -d, -f1)
place=$(e2e_book_line 2)
echo "book 1 now holds: $name / $place"
[ "$name" = '"Hana"' ] || fail "the book's name is $name, expected \"Hana\""
# Left and right in the town, then down the road off the south edge: the town's arrival cell
# on the plain is (10, 2).
[ "$place" = '"1",10,2,"101"' ] || fail "the book's place is $place, expected \"1\",10,2,\"101\""
[ -s "$artifacts/e2e_walk_map.png" ] || fail "no screenshot of the map screen"
echo "PASS (screenshot: $artifacts/e2e_walk_map.png)"
