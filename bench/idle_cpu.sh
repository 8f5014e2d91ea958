#!/usr/bin/env bash
# CPU used by the real program while it idles on the map screen (people stepping, music
# playing through the dummy driver), over N seconds (default 30), under a virtual display.
#   bench/idle_cpu.sh <buildDir> [seconds]
set -euo pipefail
build=$(cd "${1:-build}" && pwd); seconds="${2:-30}"
unset QT_QPA_PLATFORM
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cp -r "$build/game" "$tmp/game"
printf '"",1,30,0,50,0,1\r\n"101",10,7,"101"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n' >"$tmp/game/DATA2/SAVE1.DAT"
mkdir -p "$tmp/xdg" && chmod 700 "$tmp/xdg"
cat >"$tmp/drive.sh" <<'EOS'
set -eu
game="$1"; seconds="$2"
XDG_RUNTIME_DIR="$3" SDL_AUDIODRIVER=dummy "$game/nomorika" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 100); do win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.1; done
sleep 1
xdotool mousemove --window "$win" 220 175 click 1; sleep 0.5
xdotool key ctrl+a; xdotool type --delay 50 "Ami"; sleep 0.3
xdotool key Return; sleep 0.8; xdotool key Return; sleep 3
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
before=$(ticks); sleep "$seconds"; after=$(ticks)
echo "idle on the map screen for $seconds s: $(awk -v t=$((after - before)) -v hz=$hz -v s=$seconds 'BEGIN {printf "%.2f", 100 * t / hz / s}') % of one core"
kill $pid
EOS
xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/drive.sh" "$tmp/game" "$seconds" "$tmp/xdg"
