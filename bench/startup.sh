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
  # time(1) gives the peak RSS; its wall clock counts whole hundredths, so the wall is taken here.
  tmp=$(mktemp); t0=$(date +%s%N); /usr/bin/time -v -o "$tmp" "$build/bench/startup_probe" >/dev/null 2>&1; t1=$(date +%s%N)
  out=$(cat "$tmp"); rm -f "$tmp"
  walls+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}')")
  rss+=("$(echo "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "start-up to first paint over $runs runs: median wall $(median "${walls[@]}") ms, median peak RSS $(( $(median "${rss[@]}") / 1024 )) MB"
