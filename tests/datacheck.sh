#!/usr/bin/env bash
# The data checker passes the shipped world and names the file and line of each fault it is
# shown. Each case copies the game directory and adds a small broken piece of its own: a map
# written from the sketch tests/datacheck/room.txt (a walled room with a sign) under a number
# the world does not use, or a data file of its own, so that the cases never depend on what the
# shipped maps hold.
#   bash tests/datacheck.sh <buildDir> <sourceDir>
set -u
build=$1
src=${2:-.}
check=$build/tools/datacheck/datacheck
game=$build/game
fix=$src/tests/datacheck
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$check" ] || fail "no checker at $check"
[ -d "$game/MAP2" ] || fail "no game directory at $game"
[ -f "$fix/room.txt" ] || fail "no fixtures at $fix"
fix=$(cd "$fix" && pwd)

out=$("$check" "$game" 2>&1) || fail "the shipped world has faults:"$'\n'"$out"
echo "$out"
# The judge of unlisted answers understands every shipped problem of every level.
declare -A problems
for level in MON21 MON22 MON23; do
  counts=$(sed -n "s|^datacheck: judge: $level \([0-9]*\)/\([0-9]*\) problems understood$|\1 \2|p" <<<"$out")
  [ -n "$counts" ] || fail "no judge count for $level"
  read -r understood problems[$level] <<<"$counts"
  [ "${problems[$level]}" -gt 0 ] && [ "$understood" -eq "${problems[$level]}" ] ||
    fail "the judge understands $understood of ${problems[$level]} problems of $level"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Map numbers for the fixtures: a field, its neighbour and a town, none of them shipped.
F=999 G=998 T=199
for n in $F $G $T; do
  [ -z "$(find "$game/MAP2" -maxdepth 1 -iname "MAP$n.DAT")" ] || fail "map $n is shipped; give the fixtures other numbers"
done

fixture() { python3 "$fix/fixture.py" "$@"; }
# room <number> [edit...]: MAP<number>.DAT from the sketch (edits as fixture.py takes them).
room() {
  local n=$1
  shift
  fixture map "$fix/room.txt" "MAP$n.DAT" "$@"
}
# ev <kind> <line 1> <line 2>: an event record.
ev() { printf '"%s","%s","%s"' "$1" "$2" "$3"; }
# path <x,y>...: eight waypoints, the last one repeated to fill them.
path() {
  local cells=("$@")
  while [ ${#cells[@]} -lt 8 ]; do cells+=("${cells[-1]}"); done
  local IFS=,
  printf '%s' "${cells[*]}"
}
# text <n> [char]: n characters.
text() {
  local s="" i
  for ((i = 0; i < $1; i++)); do s+=${2:-あ}; done
  printf '%s' "$s"
}
# The master's room: an event of kind 8, monster 34 in the fourth slot.
master() {
  local n=$1
  shift
  room "$n" '4=0,"0","0","0","34"' "27=$(ev 8 "よく来たな。" "わしが導師じゃ。")" "$@"
}
# speech <file> <entry>...: a file of one quoted field per line.
speech() {
  local file=$1 e lines=()
  shift
  for e in "$@"; do lines+=("\"$e\""); done
  fixture lines "$file" "${lines[@]}"
}
# The finale's files in DATA2, whatever case the world spells them in, removed.
no_finale_files() { find ../DATA2 -maxdepth 1 \( -iname lastmesg.txt -o -iname message.dat \) -delete; }
nine=(一 二 三 四 五 六 七 八 九)

# Copies the game directory afresh and lets $1 (a shell snippet run inside the copy's MAP2
# folder) add its piece; the checker's output is left in $got, its status in $status.
run_on() {
  rm -rf "$tmp/game"
  mkdir "$tmp/game"
  # The program and its sounds are left out: the checker never reads them, and the copies stay quick.
  local f
  for f in "$game"/*; do
    case ${f##*/} in
      nomorika | nomorika.exe | MCI) ;;
      *) cp -r "$f" "$tmp/game/" ;;
    esac
  done
  (cd "$tmp/game/MAP2" && eval "$1") || fail "could not prepare: $1"
  got=$("$check" "$tmp/game" 2>&1)
  status=$?
}
# The checker fails with a message holding $2.
expect_fault() {
  run_on "$1"
  [ $status -ne 0 ] || fail "no fault reported after: $1"$'\n'"$got"
  grep -qF -- "$2" <<<"$got" || fail "expected \"$2\" after: $1"$'\n'"$got"
  echo "ok: $2"
}
# The checker warns with a message holding $2.
expect_warning() {
  run_on "$1"
  grep -qF -- "warning: $2" <<<"$got" || fail "expected the warning \"$2\" after: $1"$'\n'"$got"
  echo "ok: warning: $2"
}
# The checker says nothing that matches $2 (an extended regular expression): the piece keeps the rule.
expect_clean() {
  run_on "$1"
  ! grep -E -- "$2" <<<"$got" || fail "nothing about \"$2\" expected after: $1"$'\n'"$got"
  echo "ok: nothing about $2"
}

# The sketch itself keeps every rule of a map (a room joined to nothing cannot be reached, which
# the completability proof reports for the map as a whole).
expect_clean "room $F" "MAP2/MAP$F.DAT, line"

# --- the map's grammar, its edges, entries and chests
# A row that lost a cell: the grammar fault names the file and the row's line.
expect_fault "room $F '9=95$(printf ',1%.0s' {1..17}),95'" \
  "MAP2/MAP$F.DAT, line 9: マスの 5 行目にはコンマで区切った 20 個のマスが必要ですが、19 個しかありません"
# A town whose return point is walled up (line 10 holds row 6).
expect_fault "room $T 19,6=95" "MAP2/MAP$T.DAT, line 10: a town's cell (19, 6)"
# An open edge that leads nowhere.
expect_fault "room $F 10,1=1" "MAP2/MAP$F.DAT, line 1: the north edge can be left"
# The arrival cell on the neighbour lies in its wall.
expect_fault "room $G; room $F 20,6=1 '1=$G,0,0,0' '3=1,1'" \
  "MAP2/MAP$F.DAT, line 3: the arrival cell on map $G (east): cell (1, 1) is impassable"
# An entry into a map that does not exist.
expect_fault "room $F 5,5=48 '17=5,5,32000,0,0'" "MAP2/MAP$F.DAT, line 17: the entry on cell (5, 5) leads to map 32000"
# An entry record on plain grass: stepping there would lead nowhere.
expect_fault "room $G; room $F '17=6,6,$G,0,0'" \
  "MAP2/MAP$F.DAT, line 17: the entry on cell (6, 6) has tile 1, not an entry tile"
# A chest number that the template book does not hold: its last chest, dropped from the copy.
K=$(fixture count "$game/DATA2/TAKARA0.DAT")
expect_fault "fixture drop ../DATA2/TAKARA0.DAT; room $F '21=5,5,$K'" "MAP2/MAP$F.DAT, line 21: chest $K is not in DATA2/TAKARA0.DAT"
# One chest laid on two maps.
expect_fault "room $G '21=5,5,1'; room $F '21=5,5,1'" "MAP2/MAP$F.DAT, line 21: chest 1 is also placed at"
# A tile code without a picture.
nopic=$(python3 -c "
import sys
have = {int(l.split(',')[0]) for l in open(sys.argv[1], encoding='cp932') if l.strip()}
print(next((c for c in range(121) if c not in have), ''))" "$game/GRA2/mapban.dat")
if [ -n "$nopic" ]; then
  expect_fault "room $F 2,2=$nopic" "MAP2/MAP$F.DAT, line 6: cell (2, 2): tile code $nopic has no picture"
else
  echo "skip: every tile code has a picture"
fi
# The template book starting inside a wall.
L=$(fixture line "$game/DATA2/SAVE0.DAT" 2)
expect_fault "room $F; fixture field ../DATA2/SAVE0.DAT 2 0 '\"$F\"'; fixture field ../DATA2/SAVE0.DAT 2 1 1;
  fixture field ../DATA2/SAVE0.DAT 2 2 1" "DATA2/SAVE0.DAT, line $L: the starting place on map $F: cell (1, 1) is impassable"

# --- monsters
# A monster number that is not a number.
expect_fault "room $F '4=1,\"../x\",\"1\",\"1\",\"1\"'" "MAP2/MAP$F.DAT, line 4: 2 番目の項目（問題ファイルの番号）は数字だけで書きます"
# A monster that a field names, missing at one level and broken at another.
expect_fault "room $F '4=1,\"34\",\"34\",\"34\",\"34\"'; rm ../MON22/MON34.DAT" "MAP2/MAP$F.DAT, line 4: monster 34: MON22/MON34.DAT"
expect_fault "room $F '4=1,\"34\",\"34\",\"34\",\"34\"'; printf 'm\r\ntx\r\n' > ../MON23/MON34.DAT" \
  "MAP2/MAP$F.DAT, line 4: monster 34: MON23/MON34.DAT の 3 行目"
# A right answer that no key types: the first right answer of the copy gets a "z".
R=$(grep -an -m1 '^[^,]*,-1,' "$game/MON22/MON34.DAT" | cut -d: -f1)
expect_fault "room $F '4=1,\"34\",\"34\",\"34\",\"34\"'; sed -i '${R}s/^\([^,]*\),-1,/\1z,-1,/' ../MON22/MON34.DAT" \
  "MAP2/MAP$F.DAT, line 4: monster 34: MON22/MON34.DAT の $R 行目: 正しい答え"

# A monster file of ten problems the judge of unlisted answers understands but two: problem 3,
# whose right answer is wrong, and problem 7, whose second part is a text, not a notation.
# problem <part 2 line> <right answer>: one record of nine lines.
problem() { printf '%s\n' m "tつぎの方程式をとけ。" p "$1" a 20,5,23,3 "$2,-1,せいかい！" "x=5,2,おしい！" e; }
judge_fixture() {
  local k recs=()
  for k in 1 2 3 4 5 6 7 8 9 10; do
    case $k in
      3) mapfile -t -O ${#recs[@]} recs < <(problem g2x+1=7 x=4) ;;
      7) mapfile -t -O ${#recs[@]} recs < <(problem t2x+1=7 x=3) ;;
      *) mapfile -t -O ${#recs[@]} recs < <(problem g2x+$k=$((6 + k)) x=3) ;;
    esac
  done
  find ../MON21 -maxdepth 1 -iname mon34.dat -delete
  fixture lines ../MON21/MON34.DAT "${recs[@]}"
}
# The units of the learning record: a line that cannot be read is a fault; problems without one
# and a missing file are warned about.
expect_fault "printf '1 1 加法\\n2 x 減法\\n' > ../MON22/UNITS.TXT" \
  "MON22/UNITS.TXT, line 2: 「モンスターの番号（1 から 34） 問題の番号（1 から 10） 単元」と書きますが、「2 x 減法」となっています。"
expect_warning "sed -i '/^7 /d' ../MON23/UNITS.TXT" "MON23/UNITS.TXT: 10 problems have no unit (monster/problem 7/1, 7/2, 7/3, 7/4, 7/5, ...)"
expect_warning "rm ../MON21/UNITS.TXT" "MON21/UNITS.TXT: missing: the learning record names this level's problems by their monster"
expect_warning judge_fixture "MON21/MON34.DAT, line 19: problem 3: the judge of unlisted answers does not understand it, so only its listed answers count: the right answer \"x=4\" is not proved right"
grep -qF -- "warning: MON21/MON34.DAT, line 55: problem 7: the judge of unlisted answers does not understand it, so only its listed answers count: its second part is not a notation" <<<"$got" ||
  fail "expected the warning for problem 7:"$'\n'"$got"
[ "$(grep -c "warning: MON21/MON34.DAT" <<<"$got")" -eq 2 ] || fail "only problems 3 and 7 are not understood:"$'\n'"$got"
grep -qxF "datacheck: judge: MON21 $((problems[MON21] - 2))/${problems[MON21]} problems understood" <<<"$got" ||
  fail "expected two problems fewer understood at MON21:"$'\n'"$got"
[ $status -eq 0 ] || fail "a problem the judge does not understand is no fault:"$'\n'"$got"
echo "ok: judge counts and names the problems it does not understand"

# --- events: their records, paths and messages
# A fifth event.
expect_fault "room $F '+$(ev 3 a b)' '+$(path 4,4)' '+$(ev 3 a b)' '+$(path 5,4)' '+$(ev 3 a b)' '+$(path 6,4)' \
  '+$(ev 3 a b)' '+$(path 7,4)'" "MAP2/MAP$F.DAT, line 37: 四つ目の出来事の後には、記録を置けません"
# A message too long for the window.
expect_fault "room $F '27=$(ev 6 看板です。 "$(text 140)")'" "MAP2/MAP$F.DAT, line 27: the two lines of event 1 take"
# A walker whose path leads into a pond.
expect_fault "room $F 6,4=87 '27=$(ev 5 a b)' '28=$(path 6,4 7,4)'" \
  "MAP2/MAP$F.DAT, line 28: event 1 (kind 5): waypoint 1 (6, 4) has tile 87"
# People never stand on or walk over a door, an entry or a chest: the hero could never reach it.
walker="'27=$(ev 5 a b)' '28=$(path 4,5 5,5 6,5 6,5 6,5 6,5 5,5 4,5)'"
expect_fault "room $F 5,5=31 $walker" "MAP2/MAP$F.DAT, line 28: event 1 (kind 5): waypoint 2 (5, 5) has tile 31"
expect_fault "room $G; room $F 5,5=48 '17=5,5,$G,0,0' $walker" \
  "MAP2/MAP$F.DAT, line 28: event 1 (kind 5): waypoint 2 (5, 5) is the cell of the entry of line 17"
expect_fault "room $F '21=5,5,1' $walker" "MAP2/MAP$F.DAT, line 28: event 1 (kind 5): waypoint 2 (5, 5) is the cell of chest 1 (line 21)"
expect_fault "room $F '21=3,3,1'" "MAP2/MAP$F.DAT, line 28: event 1 (kind 6): waypoint 1 (3, 3) is the cell of chest 1 (line 21)"
expect_clean "room $G; room $F 5,6=48 '17=5,6,$G,0,0' '21=5,4,1' $walker" "MAP2/MAP$F.DAT, line 28"

# --- the inn and the store: prices shown in 4 characters
expect_fault "room $F '27=$(ev 1 試しの宿 1000)'" "MAP2/MAP$F.DAT, line 27: the inn's price 1000 is shown with its \"G\" in 4 characters"
expect_clean "room $F '27=$(ev 1 試しの宿 999)'" "MAP2/MAP$F.DAT, line 27"
NF=$(fixture count "$game/DATA2/FOOD.DAT")
FL=$(fixture line "$game/DATA2/FOOD.DAT" -1)
store="'29=\"2\",$NF,0,0,0,0,0,0,0' '30=$(path 4,4)'"
expect_fault "fixture field ../DATA2/FOOD.DAT -1 1 10000; room $F $store" \
  "MAP2/MAP$F.DAT, line 29: the store sells food $NF at 10000 (DATA2/FOOD.DAT, line $FL)"
expect_clean "fixture field ../DATA2/FOOD.DAT -1 1 9999; room $F $store" "MAP2/MAP$F.DAT, line 29"
# Names the windows must show whole: six full-width characters of a food beside its price in a
# store row, four of a crest in the crest window (half-width characters take half the room).
expect_fault "fixture field ../DATA2/FOOD.DAT -1 0 '\"ななもじのたべもの\"'; room $F $store" \
  "MAP2/MAP$F.DAT, line 29: the store sells food $NF \"ななもじのたべもの\" (DATA2/FOOD.DAT, line $FL); a store row shows at most six"
expect_clean "fixture field ../DATA2/FOOD.DAT -1 0 '\"むつのたべも\"'; room $F $store" "MAP2/MAP$F.DAT, line 29"
CL=$(fixture line "$game/DATA2/ITEM.DAT" 23)
expect_fault "fixture field ../DATA2/ITEM.DAT 23 0 '\"ちえのもんしょう\"'" \
  "DATA2/ITEM.DAT, line $CL: crest 23 \"ちえのもんしょう\" is cut in the crest window"
expect_clean "fixture field ../DATA2/ITEM.DAT 26 0 '\"ABCDEFGH\"'" "crest 26"

# --- exchanges: A is asked, B given; above 30 an amount of gold, else an item (23..26 crests)
exchange() { printf "'27=%s'" "$(ev 11 "$1/お金が足りないよ。+またおいで。" "ありがとう。+これをあげよう。")"; }
# An exchange whose second line lost the "+" between its two pages.
expect_fault "room $F '27=$(ev 11 50/5/足りないよ。+またおいで。 売ってあげよう。まいどあり)'" \
  "MAP2/MAP$F.DAT, line 27: line 2 of an exchange needs a \"+\""
for row in "50/23|gives crest 23 for gold" "23/5|asks for crest 23" "50/100|trades gold for gold" \
  "0/5|asks or gives nothing (0)" "5/0|asks or gives nothing (0)"; do
  ab=${row%%|*}
  expect_fault "room $F $(exchange "$ab")" "MAP2/MAP$F.DAT, line 27: the exchange of event 1 ($ab) ${row#*|}"
done
for ab in 5/23 50/5 5/100 27/28; do expect_clean "room $F $(exchange $ab)" "MAP2/MAP$F.DAT, line 27"; done
# A conditional may name crests: the crest slots are looked at.
expect_clean "room $F '27=$(ev 7 /23/24/まだだね。+がんばって。 おお、紋章だ。+すごい。)'" "MAP2/MAP$F.DAT, line 27"

# --- the master and the files of the ending
good_speech() {
  speech ../DATA2/lastmesg.txt "*よ、よく来た。" "$(text 116)**" 二問目じゃ。 三問目じゃ。 四問目じゃ。 五問目じゃ。 \
    見事じゃ。 "$(text 28 う)" "$(text 14 え)" "$(text 28 お)" "$(text 14 か)" "$(text 28 き)" "$(text 14 く)" "$(text 126 け)"
}
good_talk() {
  fixture lines ../DATA2/MESSAGE.DAT '"*さん、ありがとう！","また来てね。"' '"'"$(text 70 さ)"'","'"$(text 56 し)"'"' \
    '"おつかれさま。","また遊ぼう。"' '"*、すごいね。","本当に？"'
}
# A sound ending: a first entry with the name, one that fits only with the second "*" counted
# as itself, closing pages that fill the nine rows, a last page alone; people's lines of nine rows.
expect_clean "master $F; no_finale_files; good_speech; good_talk" "DATA2/(lastmesg.txt|MESSAGE.DAT)"
expect_clean "master $F; no_finale_files; good_speech; good_talk" "MAP2/MAP$F.DAT, line 4"
expect_fault "master $F; no_finale_files" "DATA2/lastmesg.txt: is missing"
expect_fault "master $F; no_finale_files; good_speech" "DATA2/MESSAGE.DAT: is missing"
expect_fault "master $F; no_finale_files; good_talk; speech ../DATA2/lastmesg.txt ${nine[*]:0:8}" \
  "DATA2/lastmesg.txt: the master's speech holds 8 entries; it needs 9 to 14"
expect_fault "master $F; no_finale_files; good_talk; speech ../DATA2/lastmesg.txt ${nine[*]} ${nine[*]:0:6}" \
  "DATA2/lastmesg.txt, line 15: entry 15: the master's speech holds at most 14"
# The hero's name in place of "*" makes 121 characters 128: ten rows.
expect_fault "master $F; no_finale_files; good_talk; speech ../DATA2/lastmesg.txt 一 二 '*$(text 120)' ${nine[*]:3}" \
  "DATA2/lastmesg.txt, line 3: entry 3 takes 10 rows"
# Six closing pages of two rows each share one window.
expect_fault "master $F; no_finale_files; good_talk; speech ../DATA2/lastmesg.txt ${nine[*]:0:7} $(for i in 1 2 3 4 5 6; do text 20; echo -n ' '; done) 終わり" \
  "DATA2/lastmesg.txt, line 8: entries 8 to 13 (the closing pages, shown together in one window) take 12 rows"
expect_fault "master $F; no_finale_files; good_speech; good_talk; printf '\"a\",\"b\"\r\n' >> ../DATA2/MESSAGE.DAT" \
  "DATA2/MESSAGE.DAT, line 5: a fifth record"
expect_fault "master $F; no_finale_files; good_speech; fixture lines ../DATA2/MESSAGE.DAT '\"a\",\"b\"' '\"c\",\"d\",\"e\"'" \
  "DATA2/MESSAGE.DAT, line 2: a record holds the two lines one person says, found 3 fields"
expect_fault "master $F; no_finale_files; good_speech; fixture lines ../DATA2/MESSAGE.DAT '\"a\",\"b\"' '\"*$(text 55)\",\"$(text 70)\"'" \
  "DATA2/MESSAGE.DAT, line 2: record 2 (two pages in one window) takes 10 rows"
expect_fault "master $F '4=0,\"0\",\"0\",\"0\",\"33\"'" "MAP2/MAP$F.DAT, line 4: the master's map names monster \"33\" in slot 4"
expect_fault "master $G; master $F" "MAP2/MAP$F.DAT, line 27: a second master"
# A world of one town and no master cannot be finished.
expect_warning "find . -maxdepth 1 -iname 'map*.dat' -delete; room 101; fixture field ../DATA2/SAVE0.DAT 2 0 '\"101\"';
  fixture field ../DATA2/SAVE0.DAT 2 1 2; fixture field ../DATA2/SAVE0.DAT 2 2 2; fixture field ../DATA2/SAVE0.DAT 2 3 '\"101\"'" \
  "MAP2: no map holds the master"

# --- names taken whole into messages
NI=$(fixture count "$game/DATA2/ITEM.DAT")
IL=$(fixture line "$game/DATA2/ITEM.DAT" -1)
expect_fault "fixture field ../DATA2/ITEM.DAT -1 0 '\"$(text 100)\"'" \
  "DATA2/ITEM.DAT, line $IL: item $NI's name makes the message when it is found in a chest take 11 rows"
expect_clean "fixture field ../DATA2/ITEM.DAT -1 0 '\"$(text 30)\"'" "DATA2/ITEM.DAT"
expect_fault "fixture field ../DATA2/FOOD.DAT -1 0 '\"$(text 100)\"'" \
  "DATA2/FOOD.DAT, line $FL: food $NF's name makes the message when it is found in a chest take 11 rows"
echo "PASS"
