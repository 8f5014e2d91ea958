#!/usr/bin/env bash
# The form checker: it names the missing file of an incomplete level folder; over the shipped
# problems it finds no fault, and the review sheets of the three levels are drawn.
#   bash tests/formcheck.sh <buildDir> <sourceDir>
set -u
build=$1
check=$build/tools/formcheck/formcheck
sheet=$build/tools/formcheck/review_sheet
game=$build/game
fail() { echo "FAIL: $*"; exit 1; }
export QT_QPA_PLATFORM=offscreen

[ -x "$check" ] || fail "no checker at $check"
[ -x "$sheet" ] || fail "no review sheet program at $sheet"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Usage faults are told apart from problem faults.
"$check" >/dev/null 2>&1
[ $? -eq 2 ] || fail "formcheck without a game directory does not exit with 2"

# A level folder with one good file of ten problems: every other file is named as missing,
# the other folders too, and the status says faults were found.
mkdir -p "$tmp/small/MON21" "$tmp/small/MON22" "$tmp/small/MON23"
python3 - "$tmp/small/MON21/MON1.DAT" <<'PY' || fail "could not write the small folder"
import sys
one = "m\ntつぎの方程式をとけ。\np\ng2x+1=7\na\n60,5,10,20\nx=3,-1,せいかい！\nx=4,2,おしい！\ne\n"
open(sys.argv[1], "wb").write((one * 10).replace("\n", "\r\n").encode("cp932"))
PY
got=$("$check" "$tmp/small" 2>&1)
status=$?
[ $status -eq 1 ] || fail "an incomplete folder gives status $status, not 1:"$'\n'"$got"
for want in "MON21/MON2.DAT: is missing" "MON21/MON34.DAT: is missing" "MON23/MON1.DAT: is missing"; do
  grep -qF -- "$want" <<<"$got" || fail "expected \"$want\":"$'\n'"$got"
done
grep -qF "MON21/MON1.DAT" <<<"$got" && fail "the good file was blamed:"$'\n'"$got"
# 33 + 34 + 34 missing files.
grep -qE "^formcheck: 3 folders, 1 files read, 10 problems, [0-9]+ form lines: 101 faults$" <<<"$got" || fail "no summary line:"$'\n'"$got"
echo "ok: an incomplete folder is named file by file"

shipped=$(find -H "$game" -mindepth 2 -maxdepth 2 -ipath "$game/MON2[123]/*" -iname 'MON*.DAT' 2>/dev/null | wc -l)
if [ "$shipped" -eq 0 ]; then
  echo "SKIP: no shipped problems yet (no MON*.DAT under $game/MON21..MON23)"
  exit 0
fi

# The review sheets first, so an author can look at them whatever the checks find: one per
# level, each a picture of 34 rows.
"$sheet" "$game" "$build/artifacts" || fail "the review sheets could not be drawn"
for level in beginner intermediate advanced; do
  png=$build/artifacts/review_$level.png
  [ -s "$png" ] || fail "no $png"
  python3 - "$png" <<'PY' || fail "$png is not a plausible review sheet"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
w, h = struct.unpack(">II", data[16:24])
# 34 rows, each at least a line of notation at twice its size; four columns across.
assert w >= 1200 and h >= 34 * 50, f"{w} x {h} is too small for 34 rows"
assert len(data) >= 20000, f"only {len(data)} bytes: the rows look empty"
print(f"ok: {sys.argv[1]} {w} x {h}, {len(data)} bytes")
PY
done

out=$("$check" "$game" 2>&1) || fail "the shipped problems have faults:"$'\n'"$out"
echo "$out"

# The same folders with one file taken away: the checker names it.
cp -rL "$game" "$tmp/game"
victim=$(find -H "$tmp/game" -mindepth 2 -maxdepth 2 -ipath "$tmp/game/MON22/*" -iname 'MON17.DAT' | head -1)
[ -n "$victim" ] || fail "no MON22/MON17.DAT among the shipped problems"
rm -f "$victim"
got=$("$check" "$tmp/game" 2>&1) && fail "a missing shipped file went unnoticed"
grep -qF "MON22/MON17.DAT: is missing" <<<"$got" || fail "the missing file was not named:"$'\n'"$got"
echo "ok: a missing shipped file is named"

# A time limit below what the time model gives is named by file, problem and line.
cp -rL "$game/." "$tmp/game/"
target=$(find -H "$tmp/game" -mindepth 2 -maxdepth 2 -ipath "$tmp/game/MON22/*" -iname 'MON18.DAT' | head -1)
[ -n "$target" ] || fail "no MON22/MON18.DAT among the shipped problems"
line=$(python3 - "$target" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().split(b"\r\n")
# the numbers line of problem 3 follows its third "a"
seen = 0
for i, l in enumerate(lines):
    if l == b"a":
        seen += 1
        if seen == 3:
            fields = lines[i + 1].split(b",")
            lines[i + 1] = b",".join([b"30"] + fields[1:])
            print(i + 2)
            break
open(path, "wb").write(b"\r\n".join(lines))
PY
) || fail "could not lower a time limit"
got=$("$check" "$tmp/game" 2>&1) && fail "a time limit below the model went unnoticed"
grep -qF "MON22/MON18.DAT, problem 3, line $line: the time limit of 30 s is below the " <<<"$got" ||
  fail "the short time limit was not named by file, problem and line:"$'\n'"$got"
[ "$(grep -c "time limit" <<<"$got")" -eq 1 ] || fail "other time limits were blamed:"$'\n'"$got"
echo "ok: a time limit below the model is named"
