# Shared steps of the benchmarks that play the real program on the map screen under a virtual
# display (sourced by bench/idle_cpu.sh and bench/repaint.sh).
#
# Outside the display: map_screen_prepare <buildDir>: $build, a copy of its game directory in
#                      $tmp/game with book 1 fresh in the first town, a runtime folder $tmp/xdg.
# Inside the display:  map_screen_launch <gameDir> <xdgDir>: starts the program (with the
#                      environment it is given) and starts book 1's adventure; $pid and $win.

map_screen_prepare() {
  build=$(cd "$1" && pwd)
  unset QT_QPA_PLATFORM
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cp -r "$build/game" "$tmp/game"
  printf '"",1,30,0,50,0,1\r\n"101",10,7,"101"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n' >"$tmp/game/DATA2/SAVE1.DAT"
  mkdir -p "$tmp/xdg" && chmod 700 "$tmp/xdg"
}

map_screen_launch() {
  XDG_RUNTIME_DIR="$2" SDL_AUDIODRIVER=dummy "$1/nomorika" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1); [ -n "$win" ] && break; sleep 0.1; done
  sleep 1
  xdotool mousemove --window "$win" 220 175 click 1; sleep 0.5
  xdotool key ctrl+a; xdotool type --delay 50 "Ami"; sleep 0.3
  xdotool key Return; sleep 0.8; xdotool key Return
}
