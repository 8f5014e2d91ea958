#!/usr/bin/env bash
# The program's options on the real program, with no display: --help and --version answer on
# standard output with status 0; a mistake says so on standard error with status 2; --data-dir
# names the folder whose learning record --export-record writes out.
#   bash tests/command_line.sh <buildDir> <sourceDir>
set -u
build=$(cd "$1" && pwd)
prog=$build/game/nomorika
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prog" ] || fail "no program at $prog"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Each row: arguments | expected status | text expected on stdout | text expected on stderr
while IFS='|' read -r args status out err; do
  # shellcheck disable=SC2086  # the arguments are split on purpose
  "$prog" $args >"$tmp/out" 2>"$tmp/err"
  got=$?
  [ "$got" = "$status" ] || fail "nomorika $args: status $got, not $status ($(cat "$tmp/err"))"
  [ -z "$out" ] || grep -qF -- "$out" "$tmp/out" || fail "nomorika $args: no \"$out\" on stdout: $(cat "$tmp/out")"
  [ -n "$out" ] || [ ! -s "$tmp/out" ] || fail "nomorika $args: printed on stdout: $(cat "$tmp/out")"
  [ -z "$err" ] || grep -qF -- "$err" "$tmp/err" || fail "nomorika $args: no \"$err\" on stderr: $(cat "$tmp/err")"
  [ -n "$err" ] || [ ! -s "$tmp/err" ] || fail "nomorika $args: printed on stderr: $(cat "$tmp/err")"
done <<'CASES'
--help|0|--data-dir DIR|
-h|0|--export-record FILE|
--version|0|nomorika 1.|
--data-dir|2||option --data-dir needs a value
--data-dir=|2||option --data-dir needs a value
--frobnicate|2||unknown option --frobnicate
--export-record|2||option --export-record needs a value
--export-record a.csv extra|2||unexpected argument extra
CASES
echo "ok: --help, --version and mistakes"

# --data-dir chooses the folder of the learning record; the game's own DATA2 has none.
"$build/tests/record_kill_driver" prepare "$tmp" 2 >/dev/null || fail "the record could not be prepared"
"$prog" --data-dir "$tmp" --export-record "$tmp/a.csv" 2>"$tmp/err" || fail "export from --data-dir: $(cat "$tmp/err")"
[ "$(grep -c $'\r$' "$tmp/a.csv")" -eq 3 ] || fail "not a header and two judgements: $(cat "$tmp/a.csv")"
(cd "$tmp" && "$prog" --export-record=b.csv --data-dir=.) 2>"$tmp/err" || fail "the = forms, a relative folder: $(cat "$tmp/err")"
cmp -s "$tmp/a.csv" "$tmp/b.csv" || fail "the two exports differ"
mkdir "$tmp/empty"
"$prog" --data-dir "$tmp/empty" --export-record "$tmp/c.csv" 2>"$tmp/err" && fail "an export from a folder without a record succeeded"
grep -q "$tmp/empty/RECORD.DB" "$tmp/err" || fail "the message does not name the chosen folder's record: $(cat "$tmp/err")"
echo PASS
