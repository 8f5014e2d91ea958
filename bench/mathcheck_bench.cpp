// Proving the whole problem set: every monster file of MON21..MON23 read, parsed and proved, as
// `mathcheck <gameDir>` does. Before the game directory holds problems, a generated set of the
// same size (1,020 problems of six kinds) is proved in memory instead, and the label says so.
#include <benchmark/benchmark.h>

#include <string>

#include "run.h"

namespace {

using namespace mathcheck;

// Three levels of 34 files with 10 problems each give the 1,020 problems of the generated set.
constexpr int kFilesPerLevel = 34, kProblemsPerFile = 10;

std::string num(long v) { return std::to_string(v); }
// Writes the plus sign for zero too, so the result can follow another term directly: 4 gives "+4",
// 0 gives "+0" and -4 gives "-4".
std::string signedTerm(long v) { return v < 0 ? num(v) : "+" + num(v); }

// The problem depends on i alone, so each run proves the same set. Numbers are chosen first and
// the problem text is built around them, which makes the right answer known without solving.
nomorika::MonsterProblem makeProblem(int i) {
  nomorika::MonsterProblem p;
  // In each kind the first answer is the right one, with damage -1. The others carry 0 where the
  // value is right but its form or order is not, and 5 otherwise.
  auto answer = [&](const std::string& codes, int damage) { p.answers.push_back({codes, damage, "", 0}); };
  // a stays within 2..8 and u within -5..5, while v exceeds u by 1 to 4. The two roots therefore
  // always differ and u, v is ascending order.
  const long a = 2 + i % 7, u = i % 11 - 5, v = u + 1 + i % 4;
  switch (i % 6) {
    case 0:  // a linear equation
      p.part1.text = "x=の形で答えよう";
      p.part2.codes = num(a) + "x" + signedTerm(i % 13) + "=" + num(a * u + i % 13) + "\r";
      answer("x=" + num(u), -1), answer("x=" + num(u + 1), 5), answer(num(u), 0);
      break;
    case 1:  // a quadratic with two roots, in ascending order
      p.part1.text = "小さい順に x=の形で答えよう";
      // For i = 1, u is -4 and v is -2, giving (x+4)(x+2)=0.
      p.part2.codes = "(x" + signedTerm(-u) + ")(x" + signedTerm(-v) + ")=0\r";
      answer("x=" + num(u) + "," + num(v), -1), answer("x=" + num(v) + "," + num(u), 0);
      answer("x=" + num(-u) + "," + num(-v), 5);
      break;
    case 2:  // a pair
      p.part1.text = "x=○,y=○の形で答えよう";
      p.part2.codes = "2x+y=" + num(2 * u + v) + "[x-y=" + num(u - v) + "\r";
      answer("x=" + num(u) + ",y=" + num(v), -1), answer("x=" + num(v) + ",y=" + num(u), 5);
      break;
    case 3:  // an inequality whose sign turns
      p.part1.text = "不等式を解こう";
      // Dividing by -a turns the sign: i = 3 gives -5x+15<25, hence x>-2.
      p.part2.codes = "-" + num(a) + "x+" + num(a * 3) + "<" + num(a * (3 - u)) + "\r";
      answer("x>" + num(u), -1), answer("x<" + num(u), 5), answer("xm" + num(u), 5);
      break;
    case 4:  // an expansion
      p.part1.text = "展開しよう";
      p.part2.codes = "(x+" + num(a) + ")(x+" + num(a + 1) + ")\r";
      answer("x2j+" + num(2 * a + 1) + "x+" + num(a * (a + 1)), -1);
      // The wrong expansion swaps the sum and the product: for a = 6, 42x+13 instead of 13x+42.
      answer("x2j+" + num(a * (a + 1)) + "x+" + num(2 * a + 1), 5), answer("(x+" + num(a) + ")(x+" + num(a + 1) + ")", 0);
      break;
    default:  // computing with roots
      p.part1.text = "計算しよう";
      // With a = 7 this is √147 + √12 = 7√3 + 2√3 = 9√3; the unsimplified answer is √243.
      p.part2.codes = "r" + num(a * a * 3) + "r+r" + num(12) + "r\r";
      answer(num(a + 2) + "r3r", -1), answer("r" + num((a + 2) * (a + 2) * 3) + "r", 0), answer(num(a + 2) + "r6r", 5);
      break;
  }
  return p;
}

std::vector<nomorika::MonsterFile> generatedSet() {
  std::vector<nomorika::MonsterFile> files;
  for (int f = 0; f < 3 * kFilesPerLevel; ++f) {
    nomorika::MonsterFile mf;
    mf.name = "generated/MON" + num(f % kFilesPerLevel + 1) + ".DAT";
    // The index runs from 0 to 1019 across the files, so each of the six kinds occurs 170 times.
    for (int k = 0; k < kProblemsPerFile; ++k) mf.problems.push_back(makeProblem(f * kProblemsPerFile + k));
    files.push_back(std::move(mf));
  }
  return files;
}

void BM_ProveShippedProblems(benchmark::State& state) {
  const std::string game = std::string(NOMORIKA_GAME_DIR) + "/";
  int problems = 0, failures = 0;
  for (auto _ : state) {
    // Reset on every pass, so the counters report one pass over the set, not a sum that grows with
    // the iterations.
    problems = failures = 0;
    for (const char* level : kLevelFolders) {
      const std::string folder = nomorika::folderNoCase(game, level);
      for (const std::string& name : monsterFiles(folder)) {
        FileReport r = checkFile(folder, name, std::string(level) + "/" + name);
        problems += r.problems;
        failures += static_cast<int>(r.failures.size());
      }
    }
  }
  state.counters["problems"] = problems;
  state.counters["failures"] = failures;
}

void BM_ProveGeneratedProblems(benchmark::State& state) {
  // Built before the timed loop, so only the proving is measured.
  const std::vector<nomorika::MonsterFile> files = generatedSet();
  int problems = 0, failures = 0;
  for (auto _ : state) {
    problems = failures = 0;
    for (const nomorika::MonsterFile& f : files) {
      FileReport r = checkMonsterFile(f);
      problems += r.problems;
      failures += static_cast<int>(r.failures.size());
    }
  }
  if (failures != 0) state.SkipWithError("the generated problems should all be proved");
  state.counters["problems"] = problems;
}

bool gameHasProblems() {
  const std::string game = std::string(NOMORIKA_GAME_DIR) + "/";
  for (const char* level : kLevelFolders)
    if (!monsterFiles(nomorika::folderNoCase(game, level)).empty()) return true;
  return false;
}

// Registered by hand so that only the set that exists is measured.
const bool kRegistered = [] {
  // This initializer runs before main(), so the benchmark is already registered when Google
  // Benchmark looks for what to run.
  auto* b = gameHasProblems()
                ? benchmark::RegisterBenchmark("ProveShippedProblems", BM_ProveShippedProblems)
                : benchmark::RegisterBenchmark("ProveGeneratedProblems_in_memory_no_shipped_set", BM_ProveGeneratedProblems);
  b->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
