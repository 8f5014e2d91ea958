#!/usr/bin/env bash
# 学習の記録 in the real program under a virtual display. A copy of the game directory gets the
# open battle field of the e2e library and monsters whose ten problems are alike (2x+1=7: x=3
# right, x=4 foreseen wrong). Battle 1 is won with x=3 at once; in battle 2 x=4 is missed first.
# On the map R opens the record of book 1: it holds both battles, the missed problem typeset with
# x=4 and the right answer x=3 beside it; Enter practises it, x=3 is right, and the mistake is
# marked. The book is recorded at the end, and the export the program writes from the command
# line shows the three judgements with the practice's date on the mistake. E2E_MANAGER=openbox
# drives it under that window manager. Screenshots land in <buildDir>/artifacts/e2e_record_*.png.
#   bash tests/e2e_record.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_record
rm -f "$artifacts"/e2e_record_*.png

e2e_equation_world
for n in 1 2 3 4; do
  for p in $(seq 1 10); do echo "$n $p 一元一次方程式: 移項"; done
done >"$tmp/game/MON22/UNITS.TXT"
rm -f "$tmp/game/DATA2/RECORD.DB"*

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
if [ -n "${E2E_MANAGER:-}" ]; then
  "$E2E_MANAGER" >/dev/null 2>&1 &
  sleep 1
fi

# A part of the record window's inside (x y w h in its pixels) as raw pixels in $2.
part() {
  read -r x y w h <<<"$1"
  import -window "$record" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "rgb:$2" 2>/dev/null
}
# Whether raw pixels hold more than one colour (something is drawn there).
drawn() { [ "$(od -An -v -tx1 -w3 "$1" | sort -u | wc -l)" -gt 1 ]; }

e2e_launch
e2e_continue_book
e2e_walk_to_battle
e2e_keyboard_round x=3 1
sleep 1
e2e_walk_to_battle
e2e_keyboard_round x=4 2
e2e_keyboard_round x=3 1
sleep 1

xdotool mousemove --window $win 320 200
sleep 0.3
key r
expect_windows 2 "R on the map opened 学習の記録"
record=$(newest_window)
say "学習の記録 at $(geometry_of $record)"
point_at_newest
shot 01_record
# The answers typed and right (392,316 and 392,426; 281 x 89 each) are typeset, and differ.
part "392 316 281 89" "$E2E_GAME/../typed"
part "392 426 281 89" "$E2E_GAME/../right"
check "the pupil's answer is typeset" 'drawn "$E2E_GAME/../typed"'
check "the right answer is typeset" 'drawn "$E2E_GAME/../right"'
check "the two answers differ" '! cmp -s "$E2E_GAME/../typed" "$E2E_GAME/../right"'
part "10 482 372 18" "$E2E_GAME/../reviewed_before"

# Enter practises the chosen mistake in a battle window of its own.
key Return
expect_windows 3 "Enter opened the practice"
point_at_newest
shot 02_practice
xdotool type --delay 150 x=3
sleep 0.5
key Return
expect_windows 4 "x=3 was judged in practice"
point_at_newest
shot 03_practice_right
key Return
expect_windows 2 "the practice ended with its only problem right"
xdotool mousemove --window "$record" 5 5
sleep 0.5
shot 04_record_reviewed
part "10 482 372 18" "$E2E_GAME/../reviewed_after"
check "the mistake now says it was practised" 'drawn "$E2E_GAME/../reviewed_after" && ! cmp -s "$E2E_GAME/../reviewed_before" "$E2E_GAME/../reviewed_after"'
key Escape
expect_windows 1 "Escape closed 学習の記録"

xdotool mousemove --window $win 320 200
sleep 0.3
e2e_record_and_quit
exit $failed
DRIVE

e2e_display "$tmp/drive.sh" || fail "the drive did not finish (screenshots in $artifacts)"
line1=$(e2e_book_line 1)
echo "book 1 now holds: $line1"
# Practice won nothing: the book holds the two wins and the one miss (8 HP).
[ "$line1" = '"はかせ",1,22,20,90,0,1' ] || fail "the hero is $line1, expected \"はかせ\",1,22,20,90"
"$tmp/game/nomorika" --export-record "$tmp/out.csv" || fail "the record was not exported"
tr -d '\r' <"$tmp/out.csv" | sed 's/^\xEF\xBB\xBF//' >"$tmp/out.txt"
[ "$(wc -l <"$tmp/out.txt")" -eq 4 ] || fail "not a header and three judgements: $(cat "$tmp/out.txt")"
grep -q ',x=4,まちがい（よくある答え）,.*,-8,[0-9]*,20[0-9-]* [0-9:]*$' "$tmp/out.txt" ||
  fail "the miss is not marked as practised: $(cat "$tmp/out.txt")"
[ "$(grep -c ',正解,' "$tmp/out.txt")" -eq 2 ] || fail "not two right answers: $(cat "$tmp/out.txt")"
echo "PASS (screenshots: $artifacts/e2e_record_*.png)"
