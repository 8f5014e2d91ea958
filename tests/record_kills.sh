#!/usr/bin/env bash
# A judgement written into the learning record, killed (SIGKILL) at each call that changes a
# file in turn (writes, truncations, flushes, removals of the record and its log): after every
# kill the next start opens the record as it is (nothing set aside), PRAGMA integrity_check says
# ok, the judgements before stand whole, and the one being written is whole or absent.
#   bash tests/record_kills.sh <buildDir> <sourceDir>
set -u
drv=$1/tests/record_kill_driver
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$drv" ] || fail "no driver at $drv"

# A folder in memory when there is one: the kills stop processes, not the disk.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
tmp=$(mktemp -d "$base/record_kills.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
run() { "$drv" "$@"; } 2>/dev/null

n=40
# Two records to start from: one closed cleanly (its log folded in), one whose log still holds
# the last judgements (the program was stopped after them, before any fold).
mkdir -p "$tmp/clean"
run prepare "$tmp/clean" $n >/dev/null || fail "the record could not be prepared"
mkdir -p "$tmp/logged"
run prepare "$tmp/logged" $((n - 5)) >/dev/null || fail "the record could not be prepared"
for k in 35 36 37 38 39; do run write "$tmp/logged" $k no-close >/dev/null || fail "judgement $k"; done
[ -s "$tmp/logged/RECORD.DB-wal" ] || fail "the log of the second record is empty"

for start in clean logged; do
  whole=0 absent=0 k=1
  while :; do
    rm -rf "$tmp/run" && cp -a "$tmp/$start" "$tmp/run"
    out=$(run write "$tmp/run" $n kill-at $k)
    status=$?
    if [ $status -eq 0 ]; then
      grep -q '^written' <<<"$out" || fail "$start: the write without a kill did not write: $out"
      report=$(run check "$tmp/run" $n)
      grep -q '^last whole' <<<"$report" || fail "$start: a finished write does not read back: $report"
      break
    fi
    [ $status -eq 137 ] || fail "$start, call $k: the write ended with status $status, not killed: $out"
    report=$(run check "$tmp/run" $n)
    grep -q '^opened existing$' <<<"$report" || fail "$start, call $k: the record was not opened as it is: $report"
    grep -q '^integrity ok$' <<<"$report" || fail "$start, call $k: $report"
    grep -q '^earlier torn' <<<"$report" && fail "$start, call $k: an earlier judgement was damaged: $report"
    if grep -q '^last whole' <<<"$report"; then
      whole=$((whole + 1))
    elif grep -q "^rows $n\$" <<<"$report"; then
      absent=$((absent + 1))
    else
      fail "$start, call $k: $report"
    fi
    k=$((k + 1))
    [ $k -lt 500 ] || fail "$start: the write never finished"
  done
  [ $((whole + absent)) -gt 2 ] || fail "$start: too few calls were killed ($((k - 1)))"
  echo "$start: killed at each of $((k - 1)) calls: the judgement absent $absent times, whole $whole times"
done
echo "PASS"
