#!/usr/bin/env bash
# The window repaints only what changed, and what it shows is exactly the picture of a full
# paint. The real program walks a fixed path on a small town of its own with nobody in it but a sign; its
# window is then photographed several times (the hero steps in place once a second, so each
# photograph is one of his two poses) and compared pixel for pixel with the two poses kept in
# tests/repaint_reference/, which were photographed from a build that repainted the whole window
# at every slide frame. Then every window is repainted whole (SIGUSR1 with the paint trace on)
# and the photographs must again be those two.
#   bash tests/e2e_repaint.sh <buildDir> <sourceDir>
# With E2E_MAKE_REFERENCE=<dir>, photographs the two poses into <dir> instead (any build).
set -u
source "$(dirname "$0")/e2e_lib.bash"
e2e_prepare "$1" e2e_repaint
references=$(cd "$2" && pwd)/tests/repaint_reference
command -v compare >/dev/null || fail "ImageMagick's compare is needed to compare the photographs"

# Map 90: the town's houses, trees and roads and a sign; no entries, chests, people or monsters.
{
  echo '0,0,0,0'
  echo '"ためしの町"'
  echo '0,0'
  echo '0,"1","1","1","1"'
  cat <<'ROWS'
84,84,84,84,84,84,84,84,84,84,84,84,84,84,84,84,84,84,84,84
84,90,90,90,90,90,83,90,90,90,90,90,83,90,90,90,90,90,84,84
84,89,97,30,97,89,0,89,89,41,89,89,0,89,96,96,96,89,0,84
84,89,30,30,30,89,0,0,36,10,36,0,0,89,30,30,30,89,0,84
84,91,91,30,91,91,0,0,36,10,36,0,0,91,91,30,91,91,0,84
84,0,0,36,0,0,0,0,36,10,36,0,0,0,0,36,0,0,0,84
84,0,0,36,36,36,36,36,36,10,36,36,36,36,36,36,0,0,0,84
84,0,83,0,93,93,93,93,0,10,10,0,0,0,0,0,0,83,0,84
84,0,0,70,93,87,87,93,0,10,10,0,39,39,0,0,0,0,0,84
84,0,0,0,93,87,87,93,0,10,10,0,0,0,0,0,0,0,0,84
84,0,83,0,93,39,39,93,0,10,10,0,39,0,0,0,39,70,0,84
84,84,84,84,84,84,84,84,84,10,10,84,84,84,84,84,84,84,84,84
ROWS
  e2e_no_entries_or_chests
  # A sign, standing still: with something on the map the hero steps in place once a second.
  echo '"6","ためしの町","ここは　ためしの町。"'
  echo '16,8,16,8,16,8,16,8,16,8,16,8,16,8,16,8'
  echo '0,0,0,0,0,0,0,0,0'
  echo '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0'
} | e2e_sjis >"$tmp/game/MAP2/MAP90.DAT"
printf '"Hana",1,30,0,50,0,1\r\n"90",10,7,"101"\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0\r\n' >"$tmp/game/DATA2/SAVE1.DAT"
mkdir -p "$tmp/shots"

cat >"$tmp/drive.sh" <<'DRIVE'
set -u
source "$E2E_LIB"
shots=$1 making=$2
[ "$making" = yes ] || export NOMORIKA_PAINT_TRACE=$shots/trace.txt
e2e_launch
e2e_continue_book
key shift
key Right Right Down Down Left
sleep 1.5
# Photographs of the window alone, 0.3 s apart: over three seconds both poses come.
photograph() {
  for i in $(seq 1 10); do
    import -window "$win" "$shots/$1_$i.png" 2>/dev/null || say "FAILED: photograph $1 $i"
    sleep 0.3
  done
}
photograph walked
if [ "$making" = no ]; then
  kill -USR1 $pid
  sleep 0.5
  photograph repainted
fi
e2e_record_and_quit
DRIVE

making=no
[ -n "${E2E_MAKE_REFERENCE:-}" ] && making=yes
e2e_display "$tmp/drive.sh" "$tmp/shots" "$making" || fail "the drive did not finish"
place=$(e2e_book_line 2)
[ "$place" = '"90",11,9,"101"' ] || fail "the walk ended at $place, expected \"90\",11,9,\"101\""

# The distinct photographs of a set, one file each.
distinct() {
  local -A seen=()
  for f in "$tmp/shots/$1"_*.png; do
    local sum
    sum=$(identify -format '%#' "$f")
    [ -n "${seen[$sum]:-}" ] || { seen[$sum]=1; echo "$f"; }
  done
}

if [ "$making" = yes ]; then
  mkdir -p "$E2E_MAKE_REFERENCE"
  mapfile -t poses < <(distinct walked)
  [ ${#poses[@]} -eq 2 ] || fail "${#poses[@]} different photographs after the walk, expected the hero's two poses"
  for i in 0 1; do convert "${poses[$i]}" -strip "$E2E_MAKE_REFERENCE/pose$((i + 1)).png"; done
  echo "made $E2E_MAKE_REFERENCE/pose1.png and pose2.png"
  exit 0
fi

# Differing pixels between a photograph and a reference (ImageMagick prints them on stderr).
differing() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1; }
for set in walked repainted; do
  declare -A matched=()
  for f in "$tmp/shots/$set"_*.png; do
    best=""
    for pose in 1 2; do
      d=$(differing "$f" "$references/pose$pose.png")
      [ "$d" = 0 ] && { matched[$pose]=1; best=$pose; break; }
      best="$best pose$pose:$d"
    done
    case $best in
      1 | 2) ;;
      *) cp "$f" "$artifacts/e2e_repaint_$(basename "$f")"
         fail "$(basename "$f") is neither pose (differing pixels:$best; kept in $artifacts)" ;;
    esac
  done
  [ ${#matched[@]} -eq 2 ] || fail "the $set photographs show one pose only (${!matched[*]}): the hero's step in place was not repainted"
  echo "ok: every $set photograph is one of the two poses to the pixel, and both poses were seen"
  unset matched
done

# The full repaint really painted every pixel of the main window (the union of the paints
# between the signal and the next mark of the trace).
awk '$2 == "repaint-all" { on = 1; next }
     on && $2 != "paint" { on = 0 }
     on && $3 == "Rpgw" && $8 != "-" {
       split($4, s, "x"); w = s[1]; h = s[2]
       n = split($8, rects, ";")
       for (i = 1; i <= n; i++) {
         split(rects[i], r, ",")
         for (y = r[2]; y < r[2] + r[4]; y++) for (x = r[1]; x < r[1] + r[3]; x++) painted[y * 10000 + x] = 1
       }
     }
     END { c = 0; for (p in painted) c++; print "pixels painted by the full repaint: " c " of " w * h; exit !(c == w * h && c > 0) }' \
  "$tmp/shots/trace.txt" || fail "the full repaint did not paint the whole main window"
cp "$tmp/shots/walked_1.png" "$artifacts/e2e_repaint_walked.png"
echo "PASS"
