#!/usr/bin/env bash
# What the real program repaints while walking and idling on the map (Xvfb, no window manager,
# dummy sound driver), read from its paint trace (NOMORIKA_PAINT_TRACE): the adventure of a
# template book started, N steps walked on the town's road (Down and Up in turn, each waited
# for), then 10 s of idling. Reports the pixels repainted per slide frame (median, worst, share
# of the main window), per animation tick, the whole-window repaints and the paints of the
# window's own background, and the CPU of the idle (the process, and each busy thread).
#   bench/repaint.sh <buildDir> [steps]     (the trace is kept as <buildDir>/artifacts/repaint_trace.txt)
set -euo pipefail
steps="${2:-20}"
source "$(dirname "$0")/map_screen.bash"
map_screen_prepare "${1:-build}"
mkdir -p "$build/artifacts"
trace=$build/artifacts/repaint_trace.txt
: >"$trace"
cat >"$tmp/drive.sh" <<'EOS'
set -eu
source "$MAP_SCREEN"
game="$1"; steps="$2"; trace="$3"
NOMORIKA_PAINT_TRACE="$trace" map_screen_launch "$game" "$4"
sleep 2
xdotool mousemove --window "$win" 320 200; sleep 0.3
# Shift arms the keys (a key must be released before the first step acts).
xdotool key shift; sleep 0.5
echo "- phase walk" >>"$trace"
for i in $(seq 1 "$steps"); do
  if [ $((i % 2)) -eq 1 ]; then xdotool key Down; else xdotool key Up; fi
  sleep 0.6
done
sleep 1
echo "- phase idle" >>"$trace"
# CPU time of each thread in nanoseconds (the scheduler's count, finer than the clock ticks of
# the process's own figure): id, name and time, one a line.
threads() { for t in /proc/$pid/task/*; do echo "$(basename "$t") $(tr ' ' _ <"$t/comm") $(cut -d' ' -f1 "$t/schedstat")"; done | sort; }
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
threads >"$trace.threads0"; before=$(ticks); sleep 10; after=$(ticks); threads >"$trace.threads1"
echo "- phase end" >>"$trace"
echo "idle on the map screen for 10 s: $(awk -v t=$((after - before)) -v hz=$hz 'BEGIN {printf "%.2f", 100 * t / hz / 10}') % of one core"
join "$trace.threads0" "$trace.threads1" |
  awk '$5 > $3 { t = ($5 - $3) / 1e9; all += t; printf "  thread %s: %.3f %%\n", $2, 100 * t / 10 }
       END { printf "  all threads, by the scheduler: %.3f %% of one core\n", 100 * all / 10 }'
rm -f "$trace.threads0" "$trace.threads1"
kill $pid
EOS
MAP_SCREEN="$(cd "$(dirname "$0")" && pwd)/map_screen.bash" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/drive.sh" "$tmp/game" "$steps" "$trace" "$tmp/xdg"
python3 - "$trace" <<'EOP'
import statistics, sys

# Groups of paints of the main window: each slide frame (between its marks), each animation tick
# of the idle (from the tick to the next mark), by pixel union in window coordinates.
def union(rects):
    covered = set()
    for x, y, w, h in rects:
        for row in range(y, y + h):
            covered.update((row, col) for col in range(x, x + w))
    return len(covered)

phase, group, frames, ticks, whole, size = "start", None, [], [], {"walk": 0, "idle": 0}, None
# Paints of the window itself (its own background, beneath every control that is not opaque):
# what asking the whole form to repaint costs; per phase, and slide frames that had one.
own, frames_with_own = {"walk": 0, "idle": 0}, 0
painted_total = {"walk": 0, "idle": 0}  # every paint's pixels, as whole windows
def close():
    global group, frames_with_own
    if group:
        (frames if group[0] == "frame" else ticks).append(union(group[1]))
        if group[0] == "frame" and group[2]: frames_with_own += 1
    group = None

for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    f = line.split()
    if len(f) < 2: continue
    kind = f[1]
    if kind == "phase":
        close(); phase = f[2]; continue
    if phase not in ("walk", "idle"): continue
    if kind == "frame":
        close(); group = ("frame", [], False)
    elif kind == "/frame":
        close()
    elif kind == "tick":
        close()
        if phase == "idle" and f[2] == "Rpgw" and f[3] == "1000": group = ("tick", [], False)
    elif kind == "key":
        close()
    elif kind == "paint" and f[2] == "Rpgw":
        w, h = map(int, f[3].split("x")); size = (w, h)
        rects = [] if f[7] == "-" else [tuple(map(int, r.split(","))) for r in f[7].split(";")]
        if group is not None: group[1].extend(rects)
        painted_total[phase] += int(f[5])
        if f[4] == "Rpgw":
            own[phase] += 1
            if group is not None and group[0] == "frame": group = (group[0], group[1], True)
            if f[6] == "0,0,%d,%d" % (w, h): whole[phase] += 1

if size is None: sys.exit("the trace holds no paint of the main window")
pixels = size[0] * size[1]
print("main window: %d x %d = %d px" % (size[0], size[1], pixels))
if frames:
    med, worst = statistics.median(frames), max(frames)
    print("slide frames: %d; repainted per frame: median %d px (%.2f %%), worst %d px (%.2f %%)"
          % (len(frames), med, 100 * med / pixels, worst, 100 * worst / pixels))
else:
    print("slide frames: none seen")
if ticks:
    print("animation ticks while idling: %d; repainted per tick: median %d px, worst %d px"
          % (len(ticks), statistics.median(ticks), max(ticks)))
print("whole-window repaints (the window's own paint reaching all four edges): %d while walking, %d while idling"
      % (whole["walk"], whole["idle"]))
print("all paints together: %.1f windows' worth while walking, %.1f while idling"
      % (painted_total["walk"] / pixels, painted_total["idle"] / pixels))
print("paints of the window's own background: %d while walking, %d while idling; in %d of %d slide frames"
      % (own["walk"], own["idle"], frames_with_own, len(frames)))
EOP
