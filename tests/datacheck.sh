#!/usr/bin/env bash
# The data checker passes the shipped world and names the file and line of each fault it is
# shown in a copy of the game directory with a broken map.
#   bash tests/datacheck.sh <buildDir> <sourceDir>
set -u
build=$1
check=$build/tools/datacheck/datacheck
game=$build/game
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$check" ] || fail "no checker at $check"
[ -d "$game/MAP2" ] || fail "no game directory at $game"

out=$("$check" "$game" 2>&1) || fail "the shipped world has faults:"$'\n'"$out"
echo "$out"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Copies the game directory afresh, lets $1 (a shell snippet run inside the copy's MAP2 folder)
# break it, and expects the checker to fail with a message holding $2.
expect_fault() {
  local edit=$1 want=$2
  rm -rf "$tmp/game"
  cp -r "$game" "$tmp/game"
  (cd "$tmp/game/MAP2" && eval "$edit") || fail "could not prepare: $edit"
  local got status
  got=$("$check" "$tmp/game" 2>&1)
  status=$?
  [ $status -ne 0 ] || fail "no fault reported after: $edit"$'\n'"$got"
  grep -qF -- "$want" <<<"$got" || fail "expected \"$want\" after: $edit"$'\n'"$got"
  echo "ok: $want"
}

# A row that lost a cell: the grammar fault names the file and the row's line.
expect_fault "sed -i '9s/^84,//' MAP101.DAT" "MAP2/MAP101.DAT, line 9: マスの 5 行目にはコンマで区切った 20 個のマスが必要ですが、19 個しかありません"
# A cell of a town's return point walled up (line 10 holds row 6).
expect_fault "sed -i '10s/^\(\([0-9]*,\)\{18\}\)[0-9]*/\189/' MAP101.DAT" "MAP2/MAP101.DAT, line 10: a town's cell (19, 6)"
# An open edge that leads nowhere: the field's north neighbour removed.
expect_fault "sed -i '1s/^2,0,101,0/2,0,0,0/' MAP1.DAT" "MAP2/MAP1.DAT, line 1: the north edge can be left"
# An entry into a map that does not exist.
expect_fault "sed -i '17s/^3,3,201,/3,3,299,/' MAP1.DAT" "MAP2/MAP1.DAT, line 17: the entry on cell (3, 3) leads to map 299"
# A chest number that the template book does not hold.
expect_fault "sed -i '21s/^4,10,1\r/4,10,77\r/' MAP1.DAT" "MAP2/MAP1.DAT, line 21: chest 77 is not in DATA2/TAKARA0.DAT"
# A message too long for the window: the child's second line made four times as long.
expect_fault "python3 - <<'EOF'
p='MAP101.DAT'
b=open(p,'rb').read().decode('cp932')
b=b.replace('がんばってね！', 'がんばってね！'*12)
open(p,'wb').write(b.encode('cp932'))
EOF" "MAP2/MAP101.DAT, line 33: the two lines of event 4 take"
# A walker whose path leads into the pond.
expect_fault "python3 - <<'EOF'
p='MAP101.DAT'
b=open(p,'rb').read().decode('cp932')
b=b.replace('13,10,14,10,15,10,16,10', '6,10,14,10,15,10,16,10')
open(p,'wb').write(b.encode('cp932'))
EOF" "MAP2/MAP101.DAT, line 34: event 4 (kind 5): waypoint 1 (6, 10) has tile 87"
# A fifth event.
expect_fault "printf '\"3\",\"a\",\"b\"\r\n2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\r\n' >> MAP101.DAT" \
  "MAP2/MAP101.DAT, line 35: 四つ目の出来事の後には、記録を置けません"
# A tile code without a picture.
expect_fault "sed -i '5s/^[0-9]*,/55,/' MAP1.DAT" "MAP2/MAP1.DAT, line 5: cell (1, 1): tile code 55 has no picture"
# The town's arrival cell on the field moved into the mountains.
expect_fault "sed -i '3s/^10,2\r/1,1\r/' MAP101.DAT" "MAP2/MAP101.DAT, line 3: the arrival cell on map 1 (south): cell (1, 1) is impassable"
# An entry record on plain grass: stepping there would lead nowhere.
expect_fault "sed -i '17s/^3,3,201,/4,4,201,/' MAP1.DAT" "MAP2/MAP1.DAT, line 17: the entry on cell (4, 4) has tile 1, not an entry tile"
# One chest laid on two maps.
expect_fault "sed -i '21s/^3,3,4\r/3,3,1\r/' MAP201.DAT" "MAP2/MAP201.DAT, line 21: chest 1 is also placed at MAP2/MAP1.DAT, line 21"
# A monster number that is not a number.
expect_fault "sed -i '4s/\"1\"/\"..\/x\"/' MAP1.DAT" "MAP2/MAP1.DAT, line 4: 2 番目の項目（問題ファイルの番号）は数字だけで書きます"
# The template book starting inside a wall (checked in DATA2, not MAP2).
expect_fault "sed -i '2s/,10,9,/,1,1,/' ../DATA2/SAVE0.DAT" "DATA2/SAVE0.DAT, line 2: the starting place on map 101: cell (1, 1) is impassable"
# An exchange whose second line lost the "+" between its two pages.
expect_fault "python3 - <<'EOF'
p='MAP2.DAT'
b=open(p,'rb').read().decode('cp932')
b=b.replace('売ってあげよう。+まいどあり', '売ってあげよう。まいどあり')
open(p,'wb').write(b.encode('cp932'))
EOF" 'MAP2/MAP2.DAT, line 35: line 2 of an exchange needs a "+"'
# A monster that a field names, missing at one level and broken at another.
expect_fault "rm ../MON22/MON2.DAT" "MAP2/MAP1.DAT, line 4: monster 2: MON22/MON2.DAT"
expect_fault "printf 'm\r\ntx\r\n' > ../MON23/MON1.DAT" "MAP2/MAP1.DAT, line 4: monster 1: MON23/MON1.DAT の 3 行目"
echo "PASS"
