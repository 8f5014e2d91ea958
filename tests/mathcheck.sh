#!/usr/bin/env bash
# The maths checker proves every shipped problem, and names the file and problem of a right
# answer that is wrong in a small monster file of its own.
#   bash tests/mathcheck.sh <buildDir> <sourceDir>
set -u
build=$1
src=$2
check=$build/tools/mathcheck/mathcheck
game=$build/game
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$check" ] || fail "no checker at $check"

# (a) The shipped problems: 34 monster files in each level folder, every one proved.
shipped=0
for level in MON21 MON22 MON23; do
  [ -d "$game/$level" ] || continue
  n=$(find "$game/$level" -maxdepth 1 -type f -iname 'mon*.dat' | wc -l)
  shipped=$((shipped + n))
done
if [ "$shipped" -eq 0 ]; then
  echo "no shipped problems yet: $game/MON21..MON23 hold no monster files"
else
  for level in MON21 MON22 MON23; do
    n=$(find "$game/$level" -maxdepth 1 -type f -iname 'mon*.dat' 2>/dev/null | wc -l)
    [ "$n" -eq 34 ] || fail "$level holds $n monster files, not 34"
  done
  out=$("$check" "$game" 2>&1) || fail "the shipped problems have failures:"$'\n'"$out"
  tail -n 1 <<<"$out"
fi

# (b) A monster file whose problem 2 lists a wrong answer as right (Shift_JIS, CR LF, as shipped); its
# function problems, one written in full-width letters, are proved.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/MON21"
iconv -f UTF-8 -t CP932 "$src/tests/tools/fixtures/mathcheck_mon.txt" | sed 's/$/\r/' >"$tmp/MON21/MON7.DAT" ||
  fail "could not write the fixture"
out=$("$check" --file "$tmp/MON21/MON7.DAT" 2>&1)
status=$?
[ $status -eq 1 ] || fail "expected exit 1 for a wrong right answer, got $status:"$'\n'"$out"
grep -qF "MON21/MON7.DAT problem 2, answer 1 (line 17): the right answer x=1,y=3 does not satisfy" <<<"$out" ||
  fail "the failure does not name the file, problem 2 and its answer:"$'\n'"$out"
[ "$(grep -c ' problem [0-9]' <<<"$out")" -eq 1 ] || fail "only problem 2 is at fault:"$'\n'"$out"
echo "ok: $(head -n 1 <<<"$out")"

# Bad usage.
"$check" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments should be exit 2"
"$check" --file "$tmp/none.DAT" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing file should be exit 2"
echo "ok: usage"
