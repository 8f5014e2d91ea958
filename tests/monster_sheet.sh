#!/usr/bin/env bash
# Contact sheet of the monster pictures as the game directory holds them: each monster's cell
# (found through GRA2/moncxy.dat) enlarged three times with its number under it, then the hero's
# two portraits, on a dark-blue ground. Writes <buildDir>/artifacts/monsters.png for people to
# look at and checks that it was written with the size the grid gives.
# usage: monster_sheet.sh <buildDir> <sourceDir>
set -u
build=$1
gra="$build/game/GRA2"
out="$build/artifacts/monsters.png"
monsters=34
scale=3
cell=32
pad=8        # ground around each enlarged picture
label=24     # the strip under it that carries the number
columns=9
ground='#1c2850'

for tool in convert montage; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool (ImageMagick) is not installed"; exit 1; }
done
for f in monsters.png portrait.png moncxy.dat; do
  [ -s "$gra/$f" ] || { echo "FAIL: $gra/$f is missing: build the world first"; exit 1; }
done

# The Japanese labels want a font with kana; plain digits read in any font.
font=()
if convert -list font 2>/dev/null | grep -q 'Font: IPAGothic$'; then font=(-font IPAGothic); fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One tile: a 32 x 32 block of a strip at (x, y), enlarged, on the ground, its text beneath.
tile() {
  local strip=$1 x=$2 y=$3 text=$4 file=$5
  convert "$strip" -crop "${cell}x${cell}+$x+$y" +repage -filter point -resize "$((scale * 100))%" \
    -bordercolor "$ground" -border "$pad" \
    -background "$ground" -gravity south -splice "0x$label" \
    "${font[@]}" -pointsize 18 -fill white -annotate +0+3 "$text" "$file" || return 1
}

# moncxy.dat is Shift_JIS with CR LF; its records are plain "column,row" numbers.
tiles=()
n=0
while IFS=, read -r col row _ && [ "$n" -lt "$monsters" ]; do
  n=$((n + 1))
  col=${col//[^0-9]/}
  row=${row//[^0-9]/}
  if [ -z "$col" ] || [ -z "$row" ]; then echo "FAIL: line $n of moncxy.dat is not a column and a row"; exit 1; fi
  file=$(printf '%s/m%02d.png' "$work" "$n")
  tile "$gra/monsters.png" $((col * cell)) $((row * cell)) "$n" "$file" || { echo "FAIL: monster $n"; exit 1; }
  tiles+=("$file")
done < "$gra/moncxy.dat"
[ "$n" -eq "$monsters" ] || { echo "FAIL: moncxy.dat names only $n monster cells"; exit 1; }

portrait_text=("hero" "hero, defeat")
if [ ${#font[@]} -gt 0 ]; then portrait_text=("勇者" "勇者（負け）"); fi
for i in 0 1; do
  tile "$gra/portrait.png" $((i * cell)) 0 "${portrait_text[$i]}" "$work/p$i.png" || { echo "FAIL: portrait $i"; exit 1; }
  tiles+=("$work/p$i.png")
done

mkdir -p "$(dirname "$out")"
rm -f "$out"
montage "${tiles[@]}" -tile "${columns}x" -geometry +0+0 -background "$ground" "$out" ||
  { echo "FAIL: montage"; exit 1; }

count=${#tiles[@]}
rows=$(( (count + columns - 1) / columns ))
want_w=$(( columns * (cell * scale + 2 * pad) ))
want_h=$(( rows * (cell * scale + 2 * pad + label) ))
[ -s "$out" ] || { echo "FAIL: no sheet written"; exit 1; }
got=$(identify -format '%w %h' "$out" 2>/dev/null)
if [ "$got" != "$want_w $want_h" ]; then
  echo "FAIL: $out is ${got:-unreadable}, expected $want_w $want_h"
  exit 1
fi
echo "wrote $out ($got, $count pictures)"
