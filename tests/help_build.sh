#!/usr/bin/env bash
# The help file and its world map, as the world builder makes them:
#  - the shipped help builds; every link leads to a page of the file and every picture it shows
#    lies beside it; the world map is a picture that fits the help window, shows map 1 with its
#    neighbours where the edges of MAP1.DAT put them, and is not blank;
#  - a small world of its own is laid out by its edges (a neighbour whose place is taken stays
#    off the grid), its grounds keep their colours, and its cave is named where its entry is;
#  - a malformed help file is refused, naming the file and the line, and no help file is written.
#   bash tests/help_build.sh <buildDir> <sourceDir>
set -u
build=$1
src=$2
tool=$build/tools/worldbuild/worldbuild
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$tool" ] || fail "no world builder at $tool"
command -v convert >/dev/null || fail "ImageMagick is needed to look at the pictures"
export QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
# "r g b" of one pixel
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
# The report line of map $2: "x y w h gx gy"
block_of() { sed -n "s/^map $2 slot \(-*[0-9]*\),\(-*[0-9]*\) at \([0-9]*\),\([0-9]*\) size \([0-9]*\)x\([0-9]*\)$/\3 \4 \5 \6 \1 \2/p" "$1"; }

# ---- the shipped help ----
game=$tmp/game
"$tool" "$src/content" "$game" >"$tmp/build.log" 2>&1 || fail "the shipped world does not build:"$'\n'"$(cat "$tmp/build.log")"
cmp -s "$src/content/help/help.txt" "$game/ZOVIRODA.HLP" || fail "ZOVIRODA.HLP is not the help source"
hlp=$game/ZOVIRODA.HLP
for page in 0 1002 2000; do
  grep -q "^@topic $page " "$hlp" || fail "the help has no page $page, which the game opens"
done
links=$(grep -o 'href="[^"]*"' "$hlp" | sed 's/href="topic:\([0-9]*\)"/\1/' | sort -u)
[ -n "$links" ] || fail "the contents lead nowhere: no links"
for l in $links; do
  grep -q "^@topic $l " "$hlp" || fail "a link leads to page $l, which the help lacks"
done
pictures=$(grep -o 'src="[^"]*"' "$hlp" | sed 's/src="\(.*\)"/\1/' | sort -u)
for p in $pictures; do
  [ -f "$game/$p" ] || fail "the help shows $p, which is not beside it"
  case $(head -c 8 "$game/$p" | od -An -tx1 | tr -d ' \n') in
    89504e470d0a1a0a) ;;
    *) fail "$p is not a PNG picture" ;;
  esac
  read -r w h < <(png_size "$game/$p")
  [ "$w" -le 520 ] || fail "$p is $w pixels wide: wider than the help window's page"
done
echo "ok: the help has $(grep -c '^@topic ' "$hlp") pages; every link and picture is there"
grep -q 'src="worldmap.png"' <(sed -n '/^@topic 1002 /,/^@topic /p' "$hlp") || fail "page 1002 does not show the world map"

# The world map of the shipped world.
"$tool" --world-map "$game" >"$tmp/report.txt" 2>"$tmp/report.err" || fail "drawing the world map failed: $(cat "$tmp/report.err")"
map=$game/worldmap.png
[ -f "$map" ] || fail "no world map picture"
read -r w h < <(png_size "$map")
grep -q "^picture .* ${w}x${h}, " "$tmp/report.txt" || fail "the report does not tell the picture's size ${w}x${h}"
[ "$w" -le 520 ] && [ "$w" -ge 200 ] && [ "$h" -ge 100 ] || fail "the world map is ${w}x${h}"
colours=$(identify -format '%k' "$map")
[ "$colours" -ge 40 ] || fail "the world map is nearly blank: $colours colours"
read -r x1 y1 bw bh _ < <(block_of "$tmp/report.txt" 1)
[ -n "${x1:-}" ] || fail "map 1 is not drawn"$'\n'"$(cat "$tmp/report.txt")"
# Each neighbour that MAP1.DAT names stands on its side of map 1.
IFS=, read -r east west north south < <(head -1 "$src/content/MAP2/MAP1.DAT" | tr -d '\r')
for side in "east $east 1 0" "west $west -1 0" "north $north 0 -1" "south $south 0 1"; do
  read -r name n dx dy <<<"$side"
  [ "$n" -gt 0 ] 2>/dev/null || continue
  [ -f "$src/content/MAP2/MAP$n.DAT" ] || continue
  read -r _ _ _ _ gx gy < <(block_of "$tmp/report.txt" "$n")
  [ "${gx:-}" = "$dx" ] && [ "${gy:-}" = "$dy" ] || fail "map $n, $name of map 1, is drawn at slot ${gx:-none},${gy:-none}"
done
# Every drawn map lies inside the picture and shows more than one colour.
while read -r _ n _ _ _ _ _ _; do
  read -r x y bw bh _ < <(block_of "$tmp/report.txt" "$n")
  [ $((x + bw)) -le "$w" ] && [ $((y + bh)) -le "$h" ] || fail "map $n reaches outside the picture"
  k=$(convert "$map" -crop "${bw}x${bh}+${x}+${y}" +repage -format '%k' info:)
  [ "$k" -ge 3 ] || fail "map $n is drawn in $k colours"
done < <(grep '^map ' "$tmp/report.txt")
echo "ok: world map ${w}x${h}, $colours colours, $(grep -c '^map ' "$tmp/report.txt") maps, $(grep -c '^mark ' "$tmp/report.txt") places named"

# ---- a small world of its own ----
content=$tmp/content
mkdir -p "$content/MAP2" "$content/GRA2" "$content/art" "$content/help" "$content/DATA2"
cp "$src/content/GRA2/"* "$content/GRA2/"
cp "$src/content/art/tiles.art" "$content/art/"
printf '@topic 0 目次\n<p><a href="topic:1002">地図</a> <a href="topic:2000">ヒント</a></p>\n@topic 1002 地図\n<p><img src="worldmap.png"></p>\n@topic 2000 ヒント\n<p>なし</p>\n' >"$content/help/help.txt"
# mapfile <number> <E,W,N,S> <title> <tile> [entry line]
mapfile() {
  {
    echo "$2"
    echo "\"$3\""
    echo '0,0'
    echo '0,"0","0","0","0"'
    for _ in $(seq 1 12); do
      printf '%s' "$4"
      for _ in $(seq 2 20); do printf ',%s' "$4"; done
      echo
    done
    echo "${5:-0,0,0,0,0}"
    for _ in 1 2 3; do echo '0,0,0,0,0'; done
    for _ in 1 2 3 4 5 6; do echo '0,0,0'; done
    echo '0,"",""'
    echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
    echo '0,0,0,0,0,0,0,0,0'
    echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
  } >"$content/MAP2/MAP$1.DAT"
}
mapfile 1 2,0,101,0 "草の原" 1 "5,5,201,10,10"   # grass, the cave's entry on cell 5, 5
mapfile 2 0,1,3,0 "水の原" 87                    # water, east of 1
mapfile 3 0,0,0,2 "岩の原" 86                    # mountains, north of 2
mapfile 101 4,0,0,1 "テストの町" 36                # the town north of 1; its east slot is map 3's
mapfile 4 0,101,0,0 "はなれ野" 1
mapfile 201 0,0,0,0 "テストの洞くつ 一階" 60
# Cell 5 of row 5 (line 9) becomes the cave entrance.
awk -F, -v OFS=, 'NR == 9 { $5 = 42 } 1' "$content/MAP2/MAP1.DAT" >"$tmp/m" && mv "$tmp/m" "$content/MAP2/MAP1.DAT"
small=$tmp/small
"$tool" "$content" "$small" >"$tmp/small.log" 2>&1 || fail "the small world does not build: $(cat "$tmp/small.log")"
grep -q "map 4 is not drawn: its place beside map 101 is taken by map 3" "$tmp/small.log" ||
  fail "the map whose place is taken is not named: $(cat "$tmp/small.log")"
"$tool" --world-map "$small" >"$tmp/small.txt" 2>/dev/null || fail "--world-map failed on the small world"
for want in "1 0 0" "2 1 0" "101 0 -1" "3 1 -1"; do
  read -r n gx gy <<<"$want"
  read -r _ _ _ _ x y < <(block_of "$tmp/small.txt" "$n")
  [ "${x:-}" = "$gx" ] && [ "${y:-}" = "$gy" ] || fail "map $n stands at slot ${x:-none},${y:-none}, expected $gx,$gy"$'\n'"$(cat "$tmp/small.txt")"
done
grep -q '^left out 4$' "$tmp/small.txt" || fail "map 4 is not told as left out"
[ -z "$(block_of "$tmp/small.txt" 4)" ] || fail "map 4 is drawn over another map"
[ -z "$(block_of "$tmp/small.txt" 201)" ] || fail "the cave, reached only by its entry, is drawn on the grid"
grep -q '^mark 201 テストの洞くつ on map 1 cell 5,5 ' "$tmp/small.txt" || fail "the cave is not named at its entry: $(grep '^mark' "$tmp/small.txt")"

read -r w h < <(png_size "$small/worldmap.png")
read -r ax ay bw bh _ < <(block_of "$tmp/small.txt" 1)
read -r bx _ _ _ _ < <(block_of "$tmp/small.txt" 2)
read -r _ ty _ _ _ < <(block_of "$tmp/small.txt" 101)
# Two maps across and two down, edge to edge with the same small gap, and a margin all round
# equal on both sides.
gap=$((bx - ax - bw))
[ "$gap" -ge 0 ] && [ "$gap" -le 4 ] || fail "maps 1 and 2 stand $gap pixels apart"
[ $((ay - ty - bh)) -eq "$gap" ] || fail "map 101 does not stand just above map 1"
[ "$w" -eq $((2 * ax + 2 * bw + gap)) ] || fail "the picture is $w wide for two maps of $bw at $ax"
[ "$h" -eq $((2 * ty + 2 * bh + gap)) ] || fail "the picture is $h high for two maps of $bh at $ty"
[ $((bw * 12)) -eq $((bh * 20)) ] || fail "a map of 20 x 12 cells is drawn ${bw}x${bh}"
# Each ground keeps its colour: grass green, water blue; the town is drawn, not left as background.
read -r r g b < <(pixel "$small/worldmap.png" $((ax + 3 * bw / 4)) $((ay + bh / 4)))
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "the grass of map 1 is drawn $r $g $b"
read -r r g b < <(pixel "$small/worldmap.png" $((bx + bw / 2)) $((ay + bh / 4)))
[ "$b" -gt "$r" ] || fail "the water of map 2 is drawn $r $g $b"
read -r r2 g2 b2 < <(pixel "$small/worldmap.png" 1 1)
read -r r g b < <(pixel "$small/worldmap.png" $((ax + bw / 2)) $((ty + bh - 2)))
[ "$r $g $b" != "$r2 $g2 $b2" ] || fail "the town is not drawn"
echo "ok: the small world is laid out by its edges and named"

# ---- refused help files ----
# refused <what> <help text> <message part>
refused() {
  local what=$1 text=$2 want=$3
  printf '%b' "$text" >"$content/help/help.txt"
  rm -rf "$tmp/bad"
  local out
  if out=$("$tool" "$content" "$tmp/bad" 2>&1); then fail "$what: the help was taken"; fi
  grep -qF -- "$want" <<<"$out" || fail "$what: expected \"$want\" in: $out"
  [ ! -e "$tmp/bad/ZOVIRODA.HLP" ] || fail "$what: a help file was written all the same"
  echo "ok: refused $what"
}
pages='@topic 0 目次\n<p>x</p>\n@topic 1002 地図\n<p>x</p>\n@topic 2000 ヒント\n<p>x</p>\n'
refused "a link to a missing page" "$pages"'@topic 5 x\n<p><a href="topic:999">y</a></p>\n' "help/help.txt の 8 行目"
refused "a link out of the help" "$pages"'@topic 5 x\n\n<a href="http://example.org/">y</a>\n' "help/help.txt の 9 行目"
refused "a picture not beside it" "$pages"'@topic 5 x\n<img src="nothere.png">\n' "nothere.png"
refused "a picture outside its folder" "$pages"'@topic 5 x\n<img src="../GRA2/tiles.png">\n' "../GRA2/tiles.png"
refused "a value without quotes" "$pages"'@topic 5 x\n<a href=topic:0>y</a>\n' "help/help.txt の 8 行目"
refused "no hint page" '@topic 0 目次\n<p>x</p>\n@topic 1002 地図\n<p>x</p>\n' "@topic 2000"
refused "no world map page" '@topic 0 目次\n<p>x</p>\n@topic 2000 ヒント\n<p>x</p>\n' "@topic 1002"
refused "a topic line without its number" "$pages"'@topic ページ\n' "help/help.txt の 7 行目"
refused "a page number used twice" "$pages"'@topic 1002 また地図\n' "help/help.txt の 7 行目"
refused "text before the first page" 'はじめに\n'"$pages" "help/help.txt の 1 行目"
echo "PASS"
