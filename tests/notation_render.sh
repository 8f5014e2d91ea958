#!/usr/bin/env bash
# Renders a dozen representative notations with notation_render into artifacts/notation/ and
# checks that each is a PNG of the target's size; also checks the tool's refusals.
# usage: notation_render.sh <buildDir> <sourceDir>
set -u
build=$1
src=$2
tool="$build/tools/notation_render/notation_render"
outdir="$build/artifacts/notation"
glyphs="$src/content/art/glyphs.art"
scale=3
fail=0

[ -x "$tool" ] || { echo "no tool at $tool"; exit 1; }
rm -rf "$outdir"
mkdir -p "$outdir"

# The PNG's width and height from its header, as "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

width_of() { case $1 in 1|2) echo 369 ;; *) echo 281 ;; esac; }
height_of() { case $1 in 1) echo 49 ;; 2) echo 81 ;; *) echo 89 ;; esac; }

# name target codes [extra options]
render() {
  local name=$1 target=$2 codes=$3
  shift 3
  local file="$outdir/$name.png"
  if ! "$tool" --glyphs "$glyphs" --target "$target" --scale "$scale" --out "$file" "$@" "$codes"; then
    echo "FAIL $name: the tool failed"; fail=1; return
  fi
  if [ ! -s "$file" ]; then echo "FAIL $name: no PNG written"; fail=1; return; fi
  if [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
    echo "FAIL $name: not a PNG"; fail=1; return
  fi
  local want="$(( $(width_of "$target") * scale )) $(( $(height_of "$target") * scale ))"
  local got
  got=$(png_size "$file")
  if [ "$got" != "$want" ]; then echo "FAIL $name: size $got, expected $want"; fail=1; return; fi
  echo "ok   $name"
}

render pair_of_equations      3 'x+y=5[x-y=1'
render fractions_both_sides   1 'k3kxk=k2kx+1k'
render root_in_numerator      1 'k2kr3r+1k'
render quadratic_formula      3 'x=k2k-3pr5rk'
render powers                 1 'x2j+2x+1=0'
render pythagoras             2 'a2j+b2j=c2j'
render less_or_equal          1 '2x+1n5'
render greater_or_equal       2 'x-3m2y'
render strict_inequalities    1 '-1<x<3'
render decimals               3 '1.5x+0.25=4'
render fraction_pair          2 'k2kxk+y=3[x-y=k3k1k'
render several_answers        3 'x=1,2'
render division_and_times     1 '3*4/2=6'
render powers_and_fraction    1 'x3j=k8kak,x4j>y'
render answer_being_typed     3 'k3kx+1\b2k' --keep-cursor

# Different codes give different pictures.
if cmp -s "$outdir/powers.png" "$outdir/less_or_equal.png"; then
  echo "FAIL two different notations gave the same picture"; fail=1
fi

# Refusals: a clear message and a non-zero status, no picture.
expect_refusal() {
  local what=$1
  shift
  if "$tool" "$@" >/dev/null 2>"$outdir/refusal.txt"; then
    echo "FAIL $what: accepted"; fail=1
  elif ! grep -q "notation_render:" "$outdir/refusal.txt"; then
    echo "FAIL $what: no message"; fail=1
  else
    echo "ok   refuses $what"
  fi
}
expect_refusal "a missing --out" --glyphs "$glyphs" 'x=1'
expect_refusal "target 4" --target 4 --out "$outdir/no.png" 'x=1'
expect_refusal "scale 0" --scale 0 --out "$outdir/no.png" 'x=1'
expect_refusal "an unknown escape" --glyphs "$glyphs" --out "$outdir/no.png" 'x\q'
expect_refusal "a missing glyph strip" --glyphs "$outdir/none.art" --out "$outdir/no.png" 'x'
[ -e "$outdir/no.png" ] && { echo "FAIL a refused run wrote a picture"; fail=1; }
rm -f "$outdir/refusal.txt"
"$tool" --help | grep -q '\\b backspace' || { echo "FAIL --help does not explain the escapes"; fail=1; }

exit $fail
