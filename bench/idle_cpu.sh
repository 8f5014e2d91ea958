#!/usr/bin/env bash
# CPU used by the real program while it idles on the map screen (people stepping, music
# playing through the dummy driver), over N seconds (default 30), under a virtual display.
#   bench/idle_cpu.sh <buildDir> [seconds]
set -euo pipefail
seconds="${2:-30}"
source "$(dirname "$0")/map_screen.bash"
map_screen_prepare "${1:-build}"
cat >"$tmp/drive.sh" <<'EOS'
set -eu
source "$MAP_SCREEN"
game="$1"; seconds="$2"
map_screen_launch "$game" "$3"
sleep 3
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
before=$(ticks); sleep "$seconds"; after=$(ticks)
echo "idle on the map screen for $seconds s: $(awk -v t=$((after - before)) -v hz=$hz -v s=$seconds 'BEGIN {printf "%.2f", 100 * t / hz / s}') % of one core"
kill $pid
EOS
MAP_SCREEN="$(cd "$(dirname "$0")" && pwd)/map_screen.bash" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/drive.sh" "$tmp/game" "$seconds" "$tmp/xdg"
