#!/bin/bash
# The synthesiser: a loop renders to exactly its length, an effect stops after its last note,
# and a faulty source is refused with its file and line.  Usage: sound_files.sh <buildDir> <sourceDir>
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
exit $fail
