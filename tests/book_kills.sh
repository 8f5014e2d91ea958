#!/usr/bin/env bash
# A recording of an adventure book killed (SIGKILL) at each of its file-system calls in turn,
# and the next start killed at each call that renames or removes something: after every kill, a
# start that runs to its end finds the book wholly as before or wholly as recorded (the same
# as a start that was never killed), with no leftovers.
#   bash tests/book_kills.sh <buildDir> <sourceDir>
set -u
drv=$1/tests/book_kill_driver
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$drv" ] || fail "no driver at $drv"

# A folder in memory when there is one: these kills stop processes, not the disk, and the
# flushes to a real disk would only make the test slow.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
tmp=$(mktemp -d "$base/book_kills.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
data=$tmp/DATA2

# Runs the driver and gives its exit status; a kill is expected, so the shell does not report it.
run() { "$drv" "$@"; } 2>/dev/null
restore() { rm -rf "$data" && cp -a "$1" "$data"; }
# A start's report (its lines but the calls) as "old", "new" or the report itself.
verdict() {
  local line out=""
  while IFS= read -r line; do [[ $line == "call "* ]] || out+="$line; "; done <<<"$1"
  case $out in
    "book 1; ") echo old ;;
    "book 2; ") echo new ;;
    *) echo "$out" ;;
  esac
}
# The calls of a report that rename or remove something.
changes() {
  local line
  while IFS= read -r line; do
    read -r -a f <<<"$line"
    [[ ${f[0]} == call && ( ${f[2]} == rename || ${f[2]} == unlink ) ]] && echo "${f[1]}"
  done <<<"$1"
}

# Book 3 at version 1, recorded whole.
mkdir -p "$tmp/v1"
run record "$tmp/v1" 1 >/dev/null || fail "the first version could not be recorded"

old=0 new=0 starts=0 k=1
while :; do
  restore "$tmp/v1"
  out=$(run record "$data" 2 kill-at $k)
  status=$?
  if [ $status -eq 0 ]; then
    grep -q '^recorded' <<<"$out" || fail "the recording without a kill did not record: $out"
    [ "$(verdict "$(run check "$data")")" = new ] || fail "a finished recording does not read as recorded"
    break
  fi
  [ $status -eq 137 ] || fail "call $k: the recording ended with status $status, not killed: $out"
  rm -rf "$tmp/killed" && cp -a "$data" "$tmp/killed"

  # The next start left alone, with the calls it makes.
  report=$(run check "$data" trace)
  alone=$(verdict "$report")
  case $alone in
    old) old=$((old + 1)); [ $new -eq 0 ] || fail "killed at call $k: the old book came back after a later kill kept the new one" ;;
    new) new=$((new + 1)) ;;
    *) fail "recording killed at call $k: $alone" ;;
  esac

  # The next start killed at each call that changes the folder, then a start that runs.
  for j in $(changes "$report"); do
    restore "$tmp/killed"
    run check "$data" kill-at "$j" >/dev/null
    [ $? -eq 137 ] || fail "recording killed at call $k: the start was not killed at call $j"
    got=$(verdict "$(run check "$data")")
    [ "$got" = "$alone" ] || fail "recording killed at call $k, start killed at call $j: found '$got', not '$alone'"
    starts=$((starts + 1))
  done
  k=$((k + 1))
done

[ $old -gt 0 ] && [ $new -gt 0 ] || fail "expected both old and new books (old $old, new $new)"
[ $starts -gt 0 ] || fail "no start was killed"
echo "PASS: $((k - 1)) kills of the recording ($old old, $new new, 0 torn), $starts kills of the next start, all whole"
