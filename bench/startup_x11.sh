#!/usr/bin/env bash
# Start-up on a real X display: milliseconds from starting the program to the map of its window,
# and its peak resident memory, side by side with Tux Math where that is installed. Every round is
# a first start (a fresh copy of the game directory, fresh home and XDG folders); the two programs
# take turns after one uncounted warm-up round. No window manager; sound on SDL's dummy driver.
#   bench/startup_x11.sh <buildDir> [rounds=21] [first|again]
# "again" keeps the home and XDG folders of the warm-up round: every counted start is a later
# start, as on a pupil's every day (books seeded, settings kept), not the first one.
set -euo pipefail
build=$(cd "${1:-build}" && pwd); rounds="${2:-21}"; mode="${3:-first}"
case "$mode" in first|again) ;; *) echo "startup_x11: the third argument is first or again, not $mode" >&2; exit 2 ;; esac
probe="$build/bench/map_probe"
[ -x "$probe" ] || { echo "startup_x11: $probe is not built (it needs xcb)" >&2; exit 1; }
[ -x "$build/game/nomorika" ] || { echo "startup_x11: $build/game/nomorika is not built" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup_x11: Xvfb is not installed" >&2; exit 1; }

tux=$(command -v tuxmath || true)
[ -z "$tux" ] && [ -x /usr/games/tuxmath ] && tux=/usr/games/tuxmath

tmp=$(mktemp -d); xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

# Our own server on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do grep -q '^[0-9]' "$tmp/display" 2>/dev/null && break; sleep 0.05; done
grep -q '^[0-9]' "$tmp/display" || { echo "startup_x11: Xvfb did not start:" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$tmp/display")"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
cache="${XDG_CACHE_HOME:-$HOME/.cache}"

# A fresh first start: the game directory copied (the large program file linked, it is never
# written), an empty home with its own XDG folders; the font cache is the user's as always.
fresh() {
  local d="$tmp/run"
  if [ "$mode" = again ] && [ -d "$d" ]; then echo "$d"; return; fi
  rm -rf "$d"; mkdir -p "$d/game" "$d/home" "$d/data" "$d/config" "$d/runtime"; chmod 700 "$d/runtime"
  (cd "$build/game" && find . -mindepth 1 -maxdepth 1 ! -name nomorika -exec cp -r {} "$d/game/" \;)
  ln "$build/game/nomorika" "$d/game/nomorika" 2>/dev/null || cp "$build/game/nomorika" "$d/game/nomorika"
  echo "$d"
}

# One start; its figures are left in ms and rss.
ms=; rss=; window=
start() {
  local d out; d=$(fresh)
  out=$(cd "$d/home" && HOME="$d/home" XDG_DATA_HOME="$d/data" XDG_CONFIG_HOME="$d/config" \
        XDG_RUNTIME_DIR="$d/runtime" XDG_CACHE_HOME="$cache" \
        "$probe" --timeout 30 -- "$@" 2>"$tmp/probe.log") \
    || { echo "startup_x11: $1 did not map a window:" >&2; cat "$tmp/probe.log" >&2; exit 1; }
  read -r ms rss <<<"$(echo $out)"
  window=$(sed -n 's/^map_probe: window [^ ]* //p' "$tmp/probe.log")
}
ours() { start "$tmp/run/game/nomorika"; }
theirs() { start "$tux" --windowed; }

ours; [ -n "$tux" ] && theirs
our_ms=(); our_rss=(); tux_ms=(); tux_rss=(); ratios=()
for _ in $(seq 1 "$rounds"); do
  ours; our_ms+=("$ms"); our_rss+=("$rss"); our_window=$window
  if [ -n "$tux" ]; then
    theirs; tux_ms+=("$ms"); tux_rss+=("$rss"); tux_window=$window
    ratios+=("$(awk -v a="${our_ms[-1]}" -v b="$ms" 'BEGIN {printf "%.3f", a / b}')")
  fi
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
lowest() { printf '%s\n' "$@" | sort -g | head -1; }
highest() { printf '%s\n' "$@" | sort -g | tail -1; }
report() {  # name, the window counted, then the ms figures, "--", the RSS figures
  local name=$1 window=$2; shift 2; local ms=() rss=()
  while [ "$1" != -- ]; do ms+=("$1"); shift; done; shift; rss=("$@")
  printf '%-9s to the mapped window: median %.2f ms (min %.2f, max %.2f); median peak RSS %.1f MB; window %s\n' \
    "$name" "$(median "${ms[@]}")" "$(lowest "${ms[@]}")" "$(highest "${ms[@]}")" "$(median "${rss[@]}")" "$window"
}
echo "start-up on Xvfb 1024x768x24 (no window manager), $rounds rounds after one warm-up, $mode starts, load: $(cut -d' ' -f1-3 /proc/loadavg)"
report nomorika "$our_window" "${our_ms[@]}" -- "${our_rss[@]}"
if [ -n "$tux" ]; then
  report "Tux Math" "$tux_window" "${tux_ms[@]}" -- "${tux_rss[@]}"
  awk -v a="$(median "${our_ms[@]}")" -v b="$(median "${tux_ms[@]}")" -v r="$(median "${ratios[@]}")" \
    'BEGIN {printf "nomorika / Tux Math: ratio of the medians %.2f, median of the per-round ratios %.2f\n", a / b, r}'
else
  echo "Tux Math is not installed (no tuxmath on the PATH nor /usr/games/tuxmath): nomorika alone"
fi
