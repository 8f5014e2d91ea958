#!/usr/bin/env bash
# Resident memory over a hundred battles (default), played through the real rules: with the
# scripted host (the rules alone) and with the offscreen Qt binding (the windows as the pupil
# sees them), each after five battles to warm up. The Qt figure is the median of N runs
# (default 3), since the walk between battles is random.
#   bench/battle_soak.sh <buildDir> [battles] [N]
set -euo pipefail
build="${1:-build}"; battles="${2:-100}"; runs="${3:-3}"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
"$build/bench/battle_soak" --host scripted --battles "$battles" 2>/dev/null
growths=()
for _ in $(seq 1 "$runs"); do
  line=$("$build/bench/battle_soak" --host qt --battles "$battles" 2>/dev/null)
  echo "$line"
  growths+=("$(echo "$line" | sed -n 's/.* growth \([0-9.-]*\) MB (.*/\1/p')")
done
median=$(printf '%s\n' "${growths[@]}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "resident memory growth over $battles battles through the Qt binding: median $median MB of $runs runs"
