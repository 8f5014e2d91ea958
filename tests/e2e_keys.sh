#!/usr/bin/env bash
# A held arrow key acts once, in the real program under a virtual display: the up arrow held
# down for a second and a half (the display repeats it meanwhile) moves the hero one cell,
# and a second press afterwards one more. The book recorded at the end holds the place.
#   bash tests/e2e_keys.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_keys

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
e2e_launch
e2e_start_adventure Kana
shot 1_map_start
key shift   # a release arms the keys
xdotool keydown Up
sleep 1.5
xdotool keyup Up
sleep 1
shot 2_after_held_up
xdotool key Up
sleep 1
shot 3_after_second_up
e2e_record_and_quit
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish; screenshots in $artifacts"
name=$(e2e_book_line 1 | cut -d, -f1)
place=$(e2e_book_line 2)
echo "book 1: name $name, place $place"
[ "$name" = '"Kana"' ] || fail "the book was not recorded: its name is $name"
# The adventure starts on (10, 9) of the town, on the road that runs north for five cells;
# two cells north is (10, 7). A held key that acted on the display's repeats would have
# walked on up the road.
[ "$place" = '"101",10,7,"101"' ] || fail "the book's place is $place, expected \"101\",10,7,\"101\" (one cell for the held key, one for the second press)"
echo "PASS"
