#!/usr/bin/env bash
# Random real kills of adventure-book recordings: a driver records book 3 again and again
# (versions 2, 3, ...) and is killed with SIGKILL after a random moment; a start then settles
# the folder and reads the book. Prints how many books came out old (the version before the
# one being recorded), new, or torn (anything else: two versions mixed, an unreadable book, a
# leftover). Not part of the tests: it takes minutes.
#   bash fuzz/book_kills.sh <buildDir> [kills, default 500] [folder, default a new one in $TMPDIR]
# Use a folder on a real disk (the default /tmp here) so that the flushes take their real time.
set -u
drv=$1/tests/book_kill_driver
kills=${2:-500}
[ -x "$drv" ] || { echo "no driver at $drv (ninja -C $1 book_kill_driver)"; exit 2; }
tmp=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/book_kills.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
data=$tmp/DATA2

mkdir -p "$tmp/v1"
"$drv" record "$tmp/v1" 1 >/dev/null || { echo "the first version could not be recorded"; exit 2; }

old=0 new=0 between=0 before=0 torn=0
for ((i = 1; i <= kills; i++)); do
  rm -rf "$data" && cp -a "$tmp/v1" "$data"
  "$drv" loop "$data" 2 >"$tmp/log" 2>/dev/null &
  pid=$!
  # 5 to 120 ms: past the driver's start and over one to a few recordings
  sleep "0.$(printf '%03d' $((5 + RANDOM % 116)))"
  kill -9 $pid
  wait $pid 2>/dev/null
  last=$(tail -n 1 "$tmp/log")
  found=$("$drv" check "$data" | tr '\n' ' ')
  case $last in
    "start "*) v=${last#start } ;;
    "done "*) v=${last#done } ;;
    "") v=1 ;;
    *) v=? ;;
  esac
  if [ "$last" = "" ] && [ "$found" = "book 1 " ]; then
    before=$((before + 1))
  elif [[ $last == "done "* ]] && [ "$found" = "book $v " ]; then
    between=$((between + 1))
  elif [[ $last == "start "* ]] && [ "$found" = "book $v " ]; then
    new=$((new + 1))
  elif [[ $last == "start "* ]] && [ "$found" = "book $((v - 1)) " ]; then
    old=$((old + 1))
  else
    torn=$((torn + 1))
    echo "kill $i: the driver had printed '$last'; the start found: $found"
  fi
done
echo "$kills kills: $((old + new)) during a recording ($old old, $new new), $between between two recordings, $before before the first; torn: $torn"
[ $torn -eq 0 ]
