#!/bin/bash
# The synthesiser: a loop renders to exactly its length, an effect stops after its last note,
# and a faulty source is refused with its file and line. Its checks: loops that join without a
# seam, and steps heard over the music, for the game's own waves too.  Usage: sound_files.sh <buildDir> <sourceDir>
set -u
build=$1
synth=$build/tools/synth/nomorika_synth
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

# Two beats at 60 a minute, 22050 a second: 44100 samples, 88200 bytes after a 44-byte header.
cat > "$work/loop.snd" <<'SRC'
tempo 60
loop 2
peak 0.4
chords C:1 G:1
voice bass triangle octave=2
pattern bass R:0.5 5:0.5
SRC
"$synth" "$work/loop.snd" "$work/loop.wav"
check "a loop renders" "[ \$? -eq 0 ]"
check "a loop is exactly its length" "[ \$(stat -c %s '$work/loop.wav') -eq 88244 ]"

cat > "$work/blip.snd" <<'SRC'
tempo 60
peak 0.5
voice blip sine attack=0.001 decay=0.02 sustain=0 release=0.02
notes blip A5:0.05
SRC
"$synth" "$work/blip.snd" "$work/blip.wav"
size=$(stat -c %s "$work/blip.wav" 2>/dev/null || echo 0)
check "an effect ends soon after its note" "[ $size -gt 1000 ] && [ $size -lt 22050 ]"

# Each fault, on the line that holds it.
while IFS='|' read -r line text expect; do
  printf 'tempo 60\nvoice v sine\n%s\n' "$text" > "$work/bad.snd"
  rm -f "$work/bad.wav"
  msg=$("$synth" "$work/bad.snd" "$work/bad.wav" 2>&1)
  status=$?
  check "'$text' is refused" "[ $status -eq 1 ]"
  check "'$text' names bad.snd:$line ($msg)" "[[ \"\$msg\" == *bad.snd:$line:*\"$expect\"* ]]"
  check "'$text' leaves no wave behind" "[ ! -e '$work/bad.wav' ]"
done <<'CASES'
3|notes v H4:1|bad note
3|notes v C4:0|above zero
3|notes v C9|octave out of range
3|notes w C4|no voice named
3|pattern v R:1|needs chords
3|chords C:4 Xq:4|bad chord
3|echo 0.2 1.5 0.3|feedback
3|volume 3|unknown command
3|peak 1.2|between 0 and 1
CASES

"$synth" "$work/missing.snd" "$work/x.wav" 2>"$work/err"
check "a missing source is refused" "[ \$? -eq 1 ] && grep -q 'missing.snd: cannot be read' '$work/err'"

# A loop whose echo is still ringing a whole loop later cannot follow itself: refused.
printf 'tempo 240\nloop 1\necho 0.2 0.9 0.6\nvoice v sine\nnotes v C5:0.5 r:0.5\n' > "$work/ringing.snd"
rm -f "$work/ringing.wav"
msg=$("$synth" "$work/ringing.snd" "$work/ringing.wav" 2>&1)
check "a loop that outlasts itself is refused ($msg)" "[ \$? -eq 1 ] && [[ \"\$msg\" == *'does not follow itself seamlessly'* ]]"
check "a refused loop leaves no wave behind" "[ ! -e '$work/ringing.wav' ]"

# The seam checks catch what they are for. A sine loop whose last note rings over the seam joins
# seamlessly; the same loop cut off in the middle of a note jumps at the join; one that falls
# silent at its ends (as a fade does) has a hole there; an effect dying away is no loop; a
# whisper is not heard over music.
cat > "$work/seam.snd" <<'SRC'
tempo 120
loop 4
peak 0.4
voice pad sine attack=0.05 decay=0.3 sustain=0.7 release=0.6 gate=1
notes pad C4:1 E4:1 G4:1 B3:1
SRC
"$synth" "$work/seam.snd" "$work/seam.wav"
# Four little-endian bytes, as printf escapes.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
# A 22050 Hz mono wave holding the first $2 samples of the wave $1 (whose header is 44 bytes).
cut_wave() {
  local bytes=$(($2 * 2))
  printf "RIFF$(le32 $((36 + bytes)))WAVEfmt $(le32 16)\\x01\\x00\\x01\\x00$(le32 22050)$(le32 44100)\\x02\\x00\\x10\\x00data$(le32 $bytes)"
  tail -c +45 "$1" | head -c "$bytes"
}
cut_wave "$work/seam.wav" 30011 > "$work/cut.wav"
"$synth" --check-loop "$work/seam.wav" > "$work/out" 2>&1
status=$?
check "a seamless loop passes ($(cat "$work/out"))" "[ $status -eq 0 ] && ! grep -q FAILS '$work/out'"
"$synth" --check-loop "$work/cut.wav" > "$work/out" 2>&1
status=$?
check "a loop cut in a note fails ($(cat "$work/out"))" "[ $status -eq 1 ] && grep -q 'join step.*FAILS' '$work/out'"
sed 's/^notes pad .*/notes pad r:0.25 C4:1 E4:1 G4:1 B3:0.5 r:0.25/; s/release=0.6/release=0.05/' "$work/seam.snd" > "$work/hole.snd"
"$synth" "$work/hole.snd" "$work/hole.wav"
"$synth" --check-loop "$work/hole.wav" > "$work/out" 2>&1
status=$?
check "a loop that falls silent at its join fails ($(cat "$work/out"))" "[ $status -eq 1 ] && grep -q FAILS '$work/out'"
"$synth" --check-loop "$work/blip.wav" > "$work/out" 2>&1
status=$?
check "an effect is no loop ($(cat "$work/out"))" "[ $status -eq 1 ] && grep -q FAILS '$work/out'"
sed 's/^peak .*/peak 0.05/' "$work/seam.snd" > "$work/soft.snd"
sed 's/^peak .*/peak 0.02/' "$work/blip.snd" > "$work/whisper.snd"
"$synth" "$work/soft.snd" "$work/soft.wav" && "$synth" "$work/whisper.snd" "$work/whisper.wav"
"$synth" --check-over 6 "$work/soft.wav" "$work/blip.wav" "$work/whisper.wav" > "$work/out" 2>&1
status=$?
check "a blip is heard over soft music, a whisper is not ($(cat "$work/out"))" \
  "[ $status -eq 1 ] && grep -q 'blip.wav over.*needs +6.0 dB\$' '$work/out' && grep -q 'whisper.wav over.*FAILS' '$work/out'"
"$synth" --check-loop "$work/seam.snd" > /dev/null 2>"$work/err"
status=$?
check "a check of a file that is no wave is refused" "[ $status -eq 1 ] && grep -q 'not a RIFF wave' '$work/err'"

# The game's own waves: the music loops join without a seam, and every step is heard over every
# music, the town's first.
mci=$build/game/MCI
"$synth" --check-loop "$mci"/{open,fbgm,vbgm,hbgm,dbgm}.wav
check "the music loops join seamlessly" "[ \$? -eq 0 ]"
for music in vbgm fbgm hbgm dbgm open; do
  "$synth" --check-over 6 "$mci/$music.wav" "$mci"/{18,9,11}.wav
  check "the steps stand out over $music" "[ \$? -eq 0 ]"
done
exit $fail
