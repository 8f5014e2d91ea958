#!/usr/bin/env bash
# Start-up of the whole program, offscreen, quitting after the first paint: median wall time and
# peak resident memory over N runs (default 21).   bench/startup.sh <buildDir> [N]
set -euo pipefail
build="${1:-build}"; runs="${2:-21}"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
walls=(); rss=()
for _ in $(seq 1 "$runs"); do
  tmp=$(mktemp); /usr/bin/time -v -o "$tmp" "$build/bench/startup_probe" >/dev/null 2>&1; out=$(cat "$tmp"); rm -f "$tmp"
  walls+=("$(echo "$out" | sed -n 's/.*Elapsed (wall clock) time.*: \(.*\)/\1/p' | awk -F: '{print ($1*60+$2)*1000}')")
  rss+=("$(echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "start-up to first paint over $runs runs: median wall $(median "${walls[@]}") ms, median peak RSS $(( $(median "${rss[@]}") / 1024 )) MB"
