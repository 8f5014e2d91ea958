#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (or $FUZZ_BUILD) and runs each
# for the given number of seconds, one after the other, starting from its corpus and regressions;
# prints the executions and crashes of each. Crashing inputs land in build-fuzz/crashes/<target>/.
#
#   fuzz/run.sh <seconds> [target...]          targets: map tables book monster help codec datafile finale judge
#   MERGE=1 fuzz/run.sh <seconds> [target...]  then minimise what was found into fuzz/corpus/<target>/
#   FUZZ_BUILD=build-fuzz-x fuzz/run.sh ...    builds and works in another folder
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh <seconds> [target...]}"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(map tables book monster help codec datafile finale judge)
build="${FUZZ_BUILD:-build-fuzz}"

# clang with libFuzzer and the sanitizers' runtimes; installed when missing.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    clang libclang-rt-dev cmake ninja-build >/dev/null
  clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p"
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" $(printf 'fuzz_%s ' "${targets[@]}") >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; exit 1; }

# Every input is written to a scratch file: keep them in memory and remove them afterwards.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/nomorika-fuzz-run.XXXXXX")
trap 'rm -rf "$probe" "$scratch"' EXIT
export NOMORIKA_FUZZ_SCRATCH="$scratch"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

summary=()
status=0
for t in "${targets[@]}"; do
  work="$build/work/$t"
  crashes="$build/crashes/$t"
  mkdir -p "$work" "$crashes"
  seeds=("fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && seeds+=("fuzz/regressions/$t")
  log="$build/$t.log"
  echo "== $t: ${seconds}s"
  set +e
  "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" "$work" "${seeds[@]}" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "$crashes" -type f | wc -l)
  if [ "$rc" -ne 0 ]; then
    status=1
    grep -m1 -E "ERROR: |runtime error|nomorika fuzz:|Assertion" "$log" || tail -5 "$log"
  fi
  summary+=("$(printf '%-9s %12s executions %8s/s  exit %d  crash files %d' "$t" "${runs:-?}" "${rate:-?}" "$rc" "$found")")
  if [ "${MERGE:-0}" = 1 ] && [ "$rc" -eq 0 ]; then
    # Edges only, not their hit counts: first libFuzzer's merge, then of what it kept the few
    # inputs that together still reach every edge (each one's edges from a merge of it alone).
    merged=$(mktemp -d "$build/merge.XXXXXX")
    "$build/fuzz_$t" -merge=1 -use_counters=0 -use_value_profile=0 "$merged" "fuzz/corpus/$t" "$work" \
      >>"$log" 2>&1
    : >"$merged.edges"
    for f in "$merged"/*; do
      one=$(mktemp -d "$build/one.XXXXXX")
      mkdir "$one/in" "$one/out"
      cp "$f" "$one/in/"
      "$build/fuzz_$t" -merge=1 -use_counters=0 -use_value_profile=0 -merge_control_file="$one/cf" \
        "$one/out" "$one/in" >/dev/null 2>&1 || true
      echo "$f $(sed -n 's/^COV [0-9]* //p' "$one/cf" 2>/dev/null)" >>"$merged.edges"
      rm -rf "$one"
    done
    rm -rf "fuzz/corpus/$t"
    mkdir -p "fuzz/corpus/$t"
    awk -f fuzz/cover.awk "$merged.edges" | xargs -r cp -t "fuzz/corpus/$t"
    rm -rf "$merged" "$merged.edges"
    echo "   corpus: $(ls "fuzz/corpus/$t" | wc -l) files"
  fi
done
echo
printf '%s\n' "${summary[@]}"
exit $status
