#!/usr/bin/env bash
# `nomorika --export-record FILE.csv` on the real program, with no display: the record beside
# the program written as CSV (byte-order mark, Japanese header, one line per judgement, answers
# readable), status 0; no record, or a file that cannot be written: a message and status 1.
#   bash tests/record_export.sh <buildDir> <sourceDir>
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$build/game/nomorika" ] || fail "no program at $build/game/nomorika"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The program finds its data beside itself: a copy in a folder of the test's own.
cp "$build/game/nomorika" "$tmp/nomorika"
mkdir -p "$tmp/DATA2"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$tmp/nomorika" --export-record "$tmp/out.csv" 2>"$tmp/err" && fail "an export without a record succeeded"
grep -q "RECORD.DB" "$tmp/err" || fail "no message names the missing record: $(cat "$tmp/err")"

"$build/tests/record_kill_driver" prepare "$tmp/DATA2" 3 >/dev/null || fail "the record could not be prepared"
"$tmp/nomorika" --export-record "$tmp/out.csv" 2>"$tmp/err" || fail "the export failed: $(cat "$tmp/err")"
[ "$(head -c 3 "$tmp/out.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte-order mark"
[ "$(grep -c $'\r$' "$tmp/out.csv")" -eq 4 ] || fail "not a header and three lines ending in CR LF: $(cat "$tmp/out.csv")"
head -1 "$tmp/out.csv" | grep -q "日時,冒険の書,名前" || fail "the header is not the Japanese one: $(head -1 "$tmp/out.csv")"
grep -q ',x^2-5x+6=0,' "$tmp/out.csv" || fail "the problem is not written readably: $(sed -n 2p "$tmp/out.csv")"
grep -q 'まちがい（よくある答え）' "$tmp/out.csv" || fail "the verdict is not in words"

"$tmp/nomorika" --export-record "$tmp/no-such-folder/out.csv" 2>"$tmp/err" && fail "an export to nowhere succeeded"
grep -q "out.csv" "$tmp/err" || fail "no message names the file: $(cat "$tmp/err")"
"$tmp/nomorika" --export-record 2>/dev/null && fail "an export without a file name succeeded"
echo PASS
