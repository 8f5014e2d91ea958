#!/usr/bin/env bash
# Makes the pictures of the help pages in content/help/ (run by hand after the keypad, the
# battle window or the glyphs change, then look at them and commit them):
#  - the answers of the entry pages, typeset by notation_render exactly as the answer box
#    shows them, at twice the size, in the box's cyan frame;
#  - the battle window and its keypad, from the real program under a virtual display, in a
#    battle on a field of its own whose problem asks for a fraction.
#   bash tools/worldbuild/help_pictures.sh <buildDir> <sourceDir>
# The build directory must hold nomorika, notation_render and the game directory.
set -eu
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
out=$src/content/help
render=$build/tools/notation_render/notation_render
fail() { echo "help_pictures: $*" >&2; exit 1; }
[ -x "$render" ] || fail "no notation_render in $build"
[ -x "$build/game/nomorika" ] || fail "no program in $build/game"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name codes: the answer typed into the answer box, cut to what it shows.
answer() {
  "$render" --target 3 --scale 2 --glyphs "$src/content/art/glyphs.art" --out "$tmp/$1.png" "$2"
  convert "$tmp/$1.png" -bordercolor black -border 1 -trim +repage -bordercolor black -border 10 \
    -bordercolor '#00ffff' -border 2 -strip "$out/$1.png"
}
answer help_frac 'k3k2k'
answer help_frac_x 'k6k5x+1k'
answer help_root '2r3r'
answer help_root_frac 'k3k2r3rk'
answer help_power 'x2j+5x+6'
answer help_neg_frac '-k3k2k'
answer help_two_roots 'x=-3,2'
answer help_pm 'x=-2pr3r'
answer help_pm_frac 'x=k2k-1pr5rk'
answer help_pair 'x=2,y=-1'
answer help_line 'y=-k3k2kx+2'

# ---- the battle window, from the real program ----
command -v xvfb-run >/dev/null || fail "xvfb-run is needed for the battle pictures"
cp -r "$build/game" "$tmp/game"
sjis() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }
{
  echo '0,0,0,0'
  echo '"れんしゅうの原"'
  echo '0,0'
  echo '1,"1","2","3","4"'
  for _ in $(seq 1 12); do echo '9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9'; done
  for _ in 1 2 3 4; do echo '0,0,0,0,0'; done
  for _ in 1 2 3 4 5 6; do echo '0,0,0'; done
  echo '0,"",""'
  echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
  echo '0,0,0,0,0,0,0,0,0'
  echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
} | sjis >"$tmp/game/MAP2/MAP90.DAT"
for n in 1 2 3 4; do
  for _ in $(seq 1 10); do
    printf '%s\n' m 't次の計算をして、分数で答えよ。' p 'gk2k1k+k3k1k' a '60,3,12,34' \
      'k6k5k,-1,おみごと！' 'k5k2k,4,分母どうし、分子どうしをたしてはいけないよ。' '0,99,ざんねん！' e
  done | sjis >"$tmp/game/MON22/MON$n.DAT"
done
printf '"ミナト",5,40,200,500,0,1\n"90",10,6,"101"\n1,2,0,0,0,0,0,0\n0,0,0,0,0,0,0,0\n0,0,0,0\n' | sjis \
  >"$tmp/game/DATA2/SAVE1.DAT"
: >"$tmp/game/DATA2/TAKARA1.DAT"
mkdir -p "$tmp/xdg" && chmod 700 "$tmp/xdg"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
game=$1 shots=$2
SDL_AUDIODRIVER=dummy "$game/nomorika" >/dev/null 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || exit 3
sleep 1
key() { xdotool key --delay 120 "$@"; sleep 0.7; }
windows() { xdotool search --onlyvisible --pid $pid 2>/dev/null | wc -l; }
xdotool mousemove --window $win 200 175 click 1
sleep 0.5
key Return
sleep 1
xdotool mousemove --window "$(xdotool search --onlyvisible --pid $pid | grep -vx $win | tail -1)" 5 5
key Return
sleep 1
xdotool mousemove --window $win 320 200
key shift
battle=""
for i in $(seq 1 80); do
  if [ $((i % 2)) -eq 0 ]; then key Left; else key Right; fi
  if [ "$(windows)" -ge 2 ]; then
    sleep 1
    battle=$(xdotool search --onlyvisible --pid $pid | grep -vx $win | tail -1)
    break
  fi
done
[ -n "$battle" ] || { kill $pid; exit 4; }
xdotool mousemove --window "$battle" 362 328 click 1   # 問題と戦う
sleep 0.7
xdotool type --delay 150 'k6k5'
sleep 1
import -window "$battle" "$shots/battle.png"
kill $pid
DRIVE
unset QT_QPA_PLATFORM
XDG_RUNTIME_DIR=$tmp/xdg timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/drive.sh" "$tmp/game" "$tmp" ||
  fail "the battle could not be shown"
# The window without its status column (the help page is narrower than the window), and the keypad.
convert "$tmp/battle.png" -crop 410x444+0+0 +repage -strip "$out/help_battle.png"
convert "$tmp/battle.png" -crop 180x236+410+208 +repage -strip "$out/help_keypad.png"
echo "help_pictures: wrote $(ls "$out"/*.png | wc -l) pictures to $out"
