#!/usr/bin/env bash
# The shipped world as a pupil sees it, in the real program under a virtual display. For each
# town, a field, a cave, the forest, the tower, the crest gate and the master's room a book puts
# the hero on an open cell near the middle of that map (read from the map file), the adventure
# is started and the map screen shot. The help is opened and its contents page followed to the
# world map. Last, a book next to the master with the four crests: he is met, his five problems
# are answered with the right answers of his monster file, typed on the keyboard, and the
# ending plays out to the first town, where the quit question ends the game.
# Screenshots land in <buildDir>/artifacts/world_*.png.
#   bash tests/e2e_world.sh <buildDir> <sourceDir>
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" world
# Only this run's screenshots stand under these names afterwards.
rm -f "$artifacts"/world_*.png

sjis() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }
utf8() { iconv -f CP932 -t UTF-8 "$1" | tr -d '\r'; }
game=$tmp/game
hero=ゆうき

# The shots: name, map. The caption must then show the map's title.
places='town_101 101
town_103 103
town_104 104
field_1 1
cave_201 201
forest_204 204
tower_301 301
gate_304 304
master_305 305'

# The open cell nearest the middle (10, 6) of a map file: no wall, water, door, entry, special
# ground or chest picture, no entry or chest record and no cell a person walks on.
open_cell() {
  utf8 "$1" | awk -F, '
    NF == 0 || $0 ~ /^[ \t]*$/ { next }
    { n++ }
    n >= 5 && n <= 16 { for (x = 1; x <= 20; x++) cell[x, n - 4] = $x + 0; next }
    n >= 17 && n <= 26 { busy[$1 + 0, $2 + 0] = 1; next }
    n >= 27 && n % 2 == 0 { for (k = 1; k <= 15; k += 2) busy[$k + 0, $(k + 1) + 0] = 1 }
    END {
      best = 1e9
      for (y = 1; y <= 12; y++) for (x = 1; x <= 20; x++) {
        c = cell[x, y]
        if ((c >= 83 && c <= 100) || (c >= 31 && c <= 35) || (c >= 40 && c < 60) || c > 100) continue
        if (c == 70 || c == 71 || c == 74 || c == 75 || (c > 79 && c < 83) || busy[x, y]) continue
        d = (x - 10) * (x - 10) + (y - 6) * (y - 6)
        if (d < best) { best = d; bx = x; by = y }
      }
      if (best < 1e9) print bx, by
    }'
}

mkdir -p "$tmp/books"
: >"$tmp/places.txt"
while read -r name map; do
  file=$game/MAP2/MAP$map.DAT
  [ -f "$file" ] || fail "the shipped world has no map $map ($name)"
  read -r x y <<<"$(open_cell "$file")"
  [ -n "${x:-}" ] || fail "map $map has no open cell to stand on"
  title=$(utf8 "$file" | grep -v '^[[:space:]]*$' | sed -n 2p | sed 's/^"//; s/"$//; s/\*/'"$hero"'/')
  echo "$name: map $map, the hero on ($x, $y), the caption shows $title"
  printf '"%s",5,59,300,100,0,1\n"%s",%s,%s,"101"\n0,0,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' \
    "$hero" "$map" "$x" "$y" | sjis >"$tmp/books/$name.DAT"
  echo "$name $title" >>"$tmp/places.txt"
done <<<"$places"
cp "$game/DATA2/TAKARA0.DAT" "$game/DATA2/TAKARA1.DAT"

# The world map's link on the help's contents page: its place among the page's links.
help_file=$(find "$game" -maxdepth 1 -iname '*.hlp' | head -1)
[ -n "$help_file" ] || fail "the game directory has no help file"
map_link=$(awk '/^@topic /{t = $2} t == 0' "$help_file" | grep -o 'href="[^"]*"' | grep -n 'topic:1002' | cut -d: -f1)
[ -n "$map_link" ] || fail "the help's contents page has no link to the world map"
map_title=$(sed -n 's/^@topic 1002 //p' "$help_file")
echo "the world map is link $map_link of the contents page, titled $map_title"

# The master's five problems: the first right answer of problems 6 to 10 of the monster he
# names (the fourth of his map) at the first level.
master_map=$game/MAP2/MAP305.DAT
master=$(utf8 "$master_map" | grep -v '^[[:space:]]*$' | sed -n 4p | cut -d, -f5 | tr -d '"')
master_file=$game/MON21/MON$master.DAT
[ -f "$master_file" ] || fail "no monster file MON21/MON$master.DAT for the master"
utf8 "$master_file" | awk '
  $0 == "m" { p++; taken = 0 }
  p >= 6 && p <= 10 && !taken && index($0, ",-1,") { print substr($0, 1, index($0, ",-1,") - 1); taken = 1 }' >"$tmp/answers.txt"
[ "$(wc -l <"$tmp/answers.txt")" -eq 5 ] || fail "problems 6 to 10 of MON$master.DAT do not each have a right answer"
echo "the master's answers: $(paste -sd' ' "$tmp/answers.txt")"
# The master stands still at the first cell of his path; the hero stands below him.
read -r mx my <<<"$(utf8 "$master_map" | grep -v '^[[:space:]]*$' | awk -F, '
  n++ >= 26 && prev ~ /^"8"/ { print $1, $2; exit } { prev = $0 }')"
[ -n "${mx:-}" ] || fail "the master's room has no master (an event of kind 8)"
echo "the master stands on ($mx, $my)"
# The hero stands at the top level, so no level-up comes between the master's words.
level=30
read -r hp exp <<<"$(utf8 "$game/DATA2/LEVEL.DAT" | sed -n "${level}p" | tr ',' ' ')"
printf '"%s",%s,%s,%s,800,0,1\n"305",%s,%s,"104"\n12,12,0,0,0,0,0,0\n1,2,3,4,0,0,0,0\n23,24,25,26\n' \
  "$hero" "$level" "$hp" "$exp" "$mx" "$((my + 1))" | sjis >"$tmp/books/ending.DAT"
# The master's speech: his greeting, a line after each problem, then a window of its own for
# the next line, one window for the rest but the last, and the last line alone.
speech=$(utf8 "$game/DATA2/lastmesg.txt" | awk '
  NF { n++; q = 0
       for (i = 1; i <= length($0); i++) { c = substr($0, i, 1); if (c == "\"") q = !q; else if (c == "," && !q) n++ } }
  END { print n + 0 }')
closing_pages=$((speech - 8))
[ "$closing_pages" -ge 1 ] || fail "lastmesg.txt holds $speech lines; the ending needs at least 9"
echo "the master says $speech lines; the closing window has $closing_pages pages"
ending_town=$(utf8 "$game/MAP2/MAP101.DAT" | grep -v '^[[:space:]]*$' | sed -n 2p | sed 's/^"//; s/"$//; s/\*/'"$hero"'/')

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
books=$(dirname "$E2E_GAME")/books
# Waits for a condition; a failure stops the drive with a screenshot.
must_see() { wait_until "$@" || { shot failed; stop 5; }; }
visible() { xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -qx "$1"; }
start_book() {
  cp "$books/$1.DAT" "$E2E_GAME/DATA2/SAVE1.DAT"
  e2e_launch
  # 初級 (5400, 480 twips), whose problems are those of MON21.
  xdotool mousemove --window $win 380 44 click 1
  sleep 0.3
  e2e_continue_book
}
# Types an answer on the keyboard, a key at a time. A shifted character is typed with Shift
# pressed well before its key, and + and * on the number pad, as a pupil's fingers would.
type_answer() {
  local text=$1 c i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case $c in
      +) xdotool key KP_Add ;;
      '*') xdotool key KP_Multiply ;;
      '(') xdotool keydown Shift_L sleep 0.05 key 9 sleep 0.05 keyup Shift_L ;;
      ')') xdotool keydown Shift_L sleep 0.05 key 0 sleep 0.05 keyup Shift_L ;;
      '<') xdotool keydown Shift_L sleep 0.05 key comma sleep 0.05 keyup Shift_L ;;
      '>') xdotool keydown Shift_L sleep 0.05 key period sleep 0.05 keyup Shift_L ;;
      *) xdotool type "$c" ;;
    esac
    sleep 0.15
  done
}
end_program() {
  kill $pid
  wait $pid 2>/dev/null
}

while read -r name title; do
  start_book "$name"
  must_see "the caption of $name shows $title" '[[ "$(xdotool getwindowname $win)" == *"$title" ]]'
  sleep 1
  shot "$name"
  if [ "$name" = town_101 ]; then
    # The help by its key, then the contents page's link to the world map, by the keyboard.
    key End
    must_see "End opened the help" '[ -n "$(xdotool search --onlyvisible --name "^ヘルプ" | head -1)" ]'
    help=$(xdotool search --onlyvisible --name "^ヘルプ" | head -1)
    xdotool windowmove "$help" 460 60
    sleep 0.5
    xdotool mousemove --window "$help" 300 300
    sleep 0.3
    shot help_contents
    for _ in $(seq 1 "$MAP_LINK"); do xdotool key Tab; sleep 0.15; done
    xdotool key Return
    must_see "the link led to the world map" '[ "$(xdotool getwindowname $help)" = "ヘルプ - $MAP_TITLE" ]'
    sleep 0.5
    shot help_world_map
    import -window "$help" "$E2E_SHOTS/world_help_world_map_page.png" 2>/dev/null
  fi
  end_program
done <"$(dirname "$E2E_GAME")/places.txt"

# The ending: the master above the hero, five problems, the closing pages, the first town.
fight=(362 328)
start_book ending
shot ending_01_before_master
key shift
key Up
expect_windows 2 "the master spoke"
point_at_newest
shot ending_02_master_speaks
key Return
p=5
while read -r answer; do
  p=$((p + 1))
  must_see "problem $p opened" '[ "$(windows)" -eq 2 ] && [ "$(xdotool getwindowname $(newest_window))" != メッセージ ]'
  battle=$(newest_window)
  sleep 0.5
  xdotool mousemove --window "$battle" "${fight[@]}" click 1
  sleep 0.5
  type_answer "$answer"
  sleep 0.5
  shot "ending_problem_${p}_answered"
  key Return
  expect_windows 3 "the answer to problem $p was judged"
  point_at_newest
  shot "ending_problem_${p}_judged"
  key Return
  must_see "the battle of problem $p closed" '! visible $battle'
  expect_windows 2 "the master spoke after problem $p"
  page=$(newest_window)
  point_at_newest
  shot "ending_problem_${p}_words"
  key Return
  must_see "his words after problem $p closed" '! visible $page'
done <"$(dirname "$E2E_GAME")/answers.txt"
# His last words, the closing pages (one window, a page per Return), then the last page.
part=0
for count in 1 "$CLOSING_PAGES" 1; do
  part=$((part + 1))
  expect_windows 2 "closing window $part"
  page=$(newest_window)
  point_at_newest
  for turn in $(seq 1 "$count"); do
    sleep 0.3
    shot "ending_closing_${part}_$turn"
    key Return
  done
  must_see "closing window $part closed" '! visible $page'
done
must_see "the hero is back in $ENDING_TOWN" '[[ "$(xdotool getwindowname $win)" == *"$ENDING_TOWN" ]]'
xdotool mousemove --window $win 320 200
sleep 1
shot ending_town
# In the ending mode the quit command asks whether to end the game; はい ends it.
key q
expect_windows 2 "Q asked whether to end the game"
point_at_newest
shot ending_quit_question
xdotool mousemove --window "$(newest_window)" 48 172 click 1
sleep 0.7
key Return
for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.2
done
kill -0 $pid 2>/dev/null && { shot still_running; say "FAILED: the game did not end after はい"; stop 4; }
wait $pid
status=$?
check "the game ended with status 0" '[ $status -eq 0 ]'
exit $failed
DRIVE

MAP_LINK=$map_link MAP_TITLE=$map_title ENDING_TOWN=$ending_town CLOSING_PAGES=$closing_pages \
  e2e_display_within 600 "$tmp/drive.sh" || fail "the drive did not finish or a check failed; screenshots in $artifacts"
for name in $(cut -d' ' -f1 "$tmp/places.txt") help_world_map ending_town; do
  [ -s "$artifacts/world_$name.png" ] || fail "no screenshot world_$name.png"
done
echo "PASS (screenshots: $artifacts/world_*.png)"
