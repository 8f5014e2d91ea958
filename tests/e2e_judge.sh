#!/usr/bin/env bash
# The judge of answers a problem does not list, in the real program under a virtual display. A
# copy of the game directory gets the open battle field of the e2e library and monsters whose ten
# problems are alike: 2x+1=7, listing x=3 as the only right answer (10 experience, 20 gold) and
# x=4 as a wrong one costing 8 HP; any other wrong answer costs 5. Book 1 holds a hero at level 1
# with 30 HP on that field.
# Battle 1 is won with 3=x, written the other way round. In battle 2 a bare 3 is right in another
# form: it costs nothing and says that x= is wanted, and the HP in the window stays as it was
# (the listed x=4 then shows that the figure does change); x=+3 wins. The recorded book holds
# 22 HP and the rewards of both wins. E2E_MANAGER=openbox drives it under that window manager.
# Screenshots land in <buildDir>/artifacts/e2e_judge_*.png.
#   bash tests/e2e_judge.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_judge
rm -f "$artifacts"/e2e_judge_*.png

e2e_equation_world

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
if [ -n "${E2E_MANAGER:-}" ]; then
  "$E2E_MANAGER" >/dev/null 2>&1 &
  sleep 1
fi

# The HP figure of the battle window ({7680, 1200, 795, 255} twips) as raw pixels in $1.
hp_pixels() {
  import -window "$battle" -crop 53x17+512+80 +repage -depth 8 "rgb:$1" 2>/dev/null
  [ "$(stat -c %s "$1" 2>/dev/null)" = $((53 * 17 * 3)) ] || { say "FAILED: no HP figure in $1"; failed=1; }
}

e2e_launch
e2e_continue_book

e2e_walk_to_battle
shot 01_battle
e2e_keyboard_round 3=x 1 02_won_by_3_is_x
sleep 1

e2e_walk_to_battle
hp_pixels "$E2E_GAME/../hp_start"
e2e_keyboard_round 3 2 03_right_value_bare
hp_pixels "$E2E_GAME/../hp_after_bare"
check "the bare 3 left the HP shown as it was" 'cmp -s "$E2E_GAME/../hp_start" "$E2E_GAME/../hp_after_bare"'
e2e_keyboard_round x=4 2 04_listed_wrong
hp_pixels "$E2E_GAME/../hp_after_wrong"
check "the listed wrong answer changed the HP shown" '! cmp -s "$E2E_GAME/../hp_after_bare" "$E2E_GAME/../hp_after_wrong"'
e2e_keyboard_round x=+3 1 05_won_by_plus_3
sleep 1

xdotool mousemove --window $win 320 200
e2e_record_and_quit
exit $failed
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish (screenshots in $artifacts)"
line1=$(e2e_book_line 1)
echo "book 1 now holds: $line1"
# Only x=4 cost anything (8 HP); each win brought 10 experience and 20 gold.
[ "$line1" = '"はかせ",1,22,20,90,0,1' ] || fail "the hero is $line1, expected \"はかせ\",1,22,20,90"
echo "PASS (screenshots: $artifacts/e2e_judge_*.png)"
