// Writing one judgement into the learning record as the battle does: one transaction in WAL
// mode, on the disk the record lives on (a temporary folder under $TMPDIR or /tmp), into a record
// that already holds 10,000 judgements. What it leaves out: the judge and the battle window
// around the write, and a power-safe flush (the record syncs at checkpoints, not per commit).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "state/learning_record.h"

namespace {

using namespace nomorika;

JudgementEntry Entry(int k) {
  JudgementEntry j;
  j.at = 1'797'000'000 + k;
  j.levelFolder = "MON22";
  j.monster = std::to_string(1 + k % 34);
  j.problem = 1 + k % 10;
  j.part1Text = "つぎの連立方程式を解いて、x=, y= の形で答えよう。";
  j.part2Codes = "2x+3y=12\r3x-y=7\r";
  j.typed = k % 3 ? "x=3,y=2" : "x=k2k5k";
  j.verdict = k % 3 ? RecordVerdict::Right : RecordVerdict::Unforeseen;
  j.remark = k % 3 ? "せいかい！" : "残念だがまちがってるぞ！！";
  j.hpChange = k % 3 ? 0 : -5;
  j.seconds = 10 + k % 50;
  return j;
}

struct TempRecord {
  std::string dir;
  LearningRecord record;
  TempRecord() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/record_bench.XXXXXX";
    dir = mkdtemp(pattern.data());
    record.open(dir + "/" + kRecordFileName, 1'797'000'000);
    record.startAdventure({1, "ハルカ ", 2, true, 1'797'000'000});
  }
  ~TempRecord() {
    record.close();
    std::filesystem::remove_all(dir);
  }
};

void BM_WriteOneJudgement(benchmark::State& state) {
  TempRecord t;
  for (int k = 0; k < 10'000; ++k) t.record.write(Entry(k));
  int k = 0;
  std::vector<double> each;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!t.record.write(Entry(k++))) state.SkipWithError("a judgement was not written");
    each.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(each.begin(), each.end());
  state.counters["median_us"] = each[each.size() / 2];
  state.counters["p99_us"] = each[each.size() * 99 / 100];
  state.counters["worst_us"] = each.back();
}
BENCHMARK(BM_WriteOneJudgement)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// Opening the record at the start of an adventure (its check included), 10,000 judgements in it.
void BM_OpenRecord(benchmark::State& state) {
  TempRecord t;
  for (int k = 0; k < 10'000; ++k) t.record.write(Entry(k));
  t.record.close();
  for (auto _ : state) {
    LearningRecord r;
    benchmark::DoNotOptimize(r.open(t.dir + "/" + kRecordFileName, 1'797'000'000));
  }
}
BENCHMARK(BM_OpenRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
