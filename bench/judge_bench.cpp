// Judging answers that a problem does not list, as the battle does for every such answer: an
// AnswerJudge built for the problem, then asked about the typed codes. The problems are the
// shipped ones (MON21..MON23 of the game directory, read with the game's reader); the answers are
// a fuzzed set with a fixed seed, each typed key by key through the notation renderer into the
// answer box, so that they are exactly what the box can hold: random codes, listed answers with a
// few codes changed, well-formed random answers of each problem's shape, and codes dense in
// powers and fractions up to a full box.
//
// Each judgement is timed on its own, three times, and its fastest time kept (what it costs, not
// what the machine's other work added); the median and the worst of these are the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "base/datafile.h"
#include "battle/monster_file.h"
#include "maths/judge.h"
#include "maths/parse.h"
#include "notation/notation.h"
#include "run.h"
#include "state/tables.h"

namespace {

using namespace nomorika;
using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 20240611;
constexpr int kAnswersPerProblem = 24;
constexpr int kPasses = 3;

struct Problem {
  std::string codes, text;
  std::vector<maths::ListedAnswer> listed;
};

std::vector<Problem> ShippedProblems() {
  std::vector<Problem> problems;
  const std::string game = std::string(NOMORIKA_GAME_DIR) + "/";
  for (const char* level : mathcheck::kLevelFolders) {
    const std::string folder = folderNoCase(game, level);
    for (const std::string& name : mathcheck::monsterFiles(folder)) {
      const MonsterFile file = ParseMonsterFile(readTextFile(folder, name));
      for (const MonsterProblem& p : file.problems) {
        Problem q{p.part2.codes, p.part1.text, {}};
        for (const MonsterAnswer& a : p.answers) q.listed.push_back({a.codes, a.damage == -1});
        problems.push_back(std::move(q));
      }
    }
  }
  return problems;
}

// The answer box: codes typed one at a time, the end code last; what the box kept.
class AnswerBox {
 public:
  AnswerBox() {
    SetGlyphCellsInStripOrder(tables_);
    state_.canvas = MakeNotationCanvas(Surface(303, 19, kBlack));
  }
  std::string type(const std::string& keys) {
    for (char c : keys) DrawNotation(state_, tables_, std::string(1, c), 3);
    std::string kept = DrawNotation(state_, tables_, std::string(1, kEndCode), 3);
    return kept == std::string(1, kEndCode) ? "" : kept;
  }

 private:
  Tables tables_;
  NotationState state_;
};

// Every code a key of the keypad sends.
const std::string kCodes = "0123456789+-p*/()xyabc=<>nm,.j[kr";

class AnswerMaker {
 public:
  explicit AnswerMaker(unsigned seed) : rng_(seed) {}

  // Random codes, enough to fill the box or fewer.
  std::string randomCodes() {
    std::string s;
    for (int n = below(160) + 1; n > 0; --n) s += kCodes[below(int(kCodes.size()))];
    return s;
  }

  // Codes rich in powers, fractions and roots, which take more codes per cell of the box; now and
  // then a box filled to its last cell, a fraction on each line with a power on every digit.
  std::string denseCodes() {
    std::string s;
    if (below(4) == 0) {
      std::string line = "k";
      for (int part = 0; part < 2; ++part, line += "k")
        for (int cell = 0; cell < 27; ++cell) line += std::string(1, char('1' + below(4))) + "j";
      return line + "[" + line;
    }
    for (int n = below(200) + 40; n > 0; --n) {
      const int r = below(20);
      if (r < 7) s += std::string(1, char('1' + below(4))) + "j";
      else if (r < 9) s += 'k';
      else if (r < 10) s += 'r';
      else if (r < 11) s += '[';
      else s += kCodes[below(int(kCodes.size()))];
    }
    return s;
  }

  // A listed answer with one to four codes changed, put in or taken out.
  std::string mutated(std::string s) {
    for (int n = below(4) + 1; n > 0; --n) {
      const int at = s.empty() ? 0 : below(int(s.size()) + 1);
      const char c = kCodes[below(int(kCodes.size()))];
      switch (below(3)) {
        case 0: s.insert(s.begin() + at, c); break;
        case 1: if (at < int(s.size())) s[at] = c; break;
        default: if (at < int(s.size())) s.erase(s.begin() + at); break;
      }
    }
    return s;
  }

  // A well-formed answer of the problem's shape: x=.., x=..,.., x=..,y=.., x<.., or an expression.
  std::string shaped(const std::string& problem) {
    const std::string rels = "<>nm";
    if (problem.find('[') != std::string::npos) return "x=" + expression(2) + ",y=" + expression(2);
    if (problem.find('=') != std::string::npos) {
      std::string s = "x=" + expression(2);
      for (int n = below(3); n > 0; --n) s += "," + expression(2);
      return s;
    }
    if (problem.find_first_of(rels) != std::string::npos) return std::string("x") + rels[below(4)] + expression(2);
    return expression(3);
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string number() {
    std::string s = std::to_string(below(20) + 1);
    if (below(6) == 0) s += "." + std::to_string(below(9) + 1);
    return s;
  }

  std::string factor(int depth) {
    const int kind = depth > 0 ? below(6) : below(2);
    std::string f;
    switch (kind) {
      case 0: f = number(); break;
      case 1: f = std::string(1, "xyabc"[below(below(3) == 0 ? 5 : 1)]); break;
      case 2: f = "(" + expression(depth - 1) + ")"; break;
      case 3: f = "k" + number() + "k" + expression(depth - 1) + "k"; break;
      case 4: f = "r" + number() + "r"; break;
      default: f = number() + std::string(1, "xyabc"[below(2)]); break;
    }
    if (below(5) == 0) f += std::to_string(below(3) + 2) + "j";
    return f;
  }

  std::string expression(int depth) {
    std::string s = below(6) == 0 ? std::string(1, "-p"[below(2)]) : "";
    for (int n = below(3) + 1; n > 0; --n) {
      if (!s.empty() && s.back() != '-' && s.back() != 'p') s += "+-"[below(2)];
      for (int m = below(2) + 1; m > 0; --m) s += factor(depth);
    }
    return s;
  }

  std::mt19937 rng_;
};

struct TypedAnswer {
  std::size_t problem;
  std::string typed;
};

// For each shipped problem, its fuzzed answers as the box keeps them, without the listed ones
// (the battle never asks the judge about those).
std::vector<TypedAnswer> FuzzedSet(const std::vector<Problem>& problems, std::size_t& longest) {
  AnswerMaker make(kSeed);
  AnswerBox box;
  std::vector<TypedAnswer> set;
  longest = 0;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const Problem& p = problems[i];
    for (int k = 0; k < kAnswersPerProblem; ++k) {
      std::string keys;
      switch (k % 4) {
        case 0: keys = make.randomCodes(); break;
        case 1: keys = make.mutated(p.listed.empty() ? "" : p.listed[k % p.listed.size()].codes); break;
        case 2: keys = make.shaped(p.codes); break;
        default: keys = make.denseCodes(); break;
      }
      std::string typed = box.type(keys);
      if (typed.empty() || std::any_of(p.listed.begin(), p.listed.end(), [&](const auto& a) { return a.codes == typed; }))
        continue;
      longest = std::max(longest, typed.size());
      set.push_back({i, std::move(typed)});
    }
  }
  return set;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The median and the worst of per-judgement times, each the fastest of kPasses.
template <class Judge>
void TimeEach(benchmark::State& state, const std::vector<Problem>& problems, const std::vector<TypedAnswer>& set, Judge judge) {
  std::vector<Clock::duration> best(set.size(), Clock::duration::max());
  for (auto _ : state) {
    for (int pass = 0; pass < kPasses; ++pass)
      for (std::size_t k = 0; k < set.size(); ++k) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(judge(set[k]));
        best[k] = std::min(best[k], Clock::now() - t0);
      }
  }
  std::vector<std::size_t> order(set.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return best[a] < best[b]; });
  const std::size_t worst = order.back();
  state.counters["judgements"] = double(set.size());
  state.counters["median_us"] = Micros(best[order[order.size() / 2]]);
  state.counters["p99_us"] = Micros(best[order[order.size() * 99 / 100]]);
  state.counters["worst_us"] = Micros(best[worst]);
  std::string shown = maths::readable(set[worst].typed);
  if (shown.size() > 80) shown = shown.substr(0, 77) + "...";
  state.SetLabel("worst: " + std::to_string(set[worst].typed.size()) + " codes \"" + shown + "\" to " +
                 maths::readable(problems[set[worst].problem].codes));
}

struct Shipped {
  std::vector<Problem> problems = ShippedProblems();
  std::size_t longest = 0;
  std::vector<TypedAnswer> set = FuzzedSet(problems, longest);
  std::vector<maths::AnswerJudge> judges = [this] {
    std::vector<maths::AnswerJudge> built;
    for (const Problem& p : problems) built.emplace_back(p.codes, p.text, p.listed);
    return built;
  }();
};

const Shipped& Data() {
  static const Shipped data;
  return data;
}

// The judge alone, built beforehand.
void BM_JudgeUnlisted(benchmark::State& state) {
  const Shipped& d = Data();
  if (d.problems.empty()) return state.SkipWithError("no shipped problems: build the game directory first");
  TimeEach(state, d.problems, d.set, [&](const TypedAnswer& j) { return d.judges[j.problem].judge(j.typed).kind; });
  state.counters["longest_typed"] = double(d.longest);
  std::size_t understood = 0;
  for (const maths::AnswerJudge& j : d.judges) understood += j.understood();
  state.counters["problems_understood"] = double(understood);
}

// What the battle does for each unlisted answer: a judge built for the problem, then asked.
void BM_BuildAndJudgeUnlisted(benchmark::State& state) {
  const Shipped& d = Data();
  if (d.problems.empty()) return state.SkipWithError("no shipped problems: build the game directory first");
  TimeEach(state, d.problems, d.set, [&](const TypedAnswer& j) {
    const Problem& p = d.problems[j.problem];
    return maths::AnswerJudge(p.codes, p.text, p.listed).judge(j.typed).kind;
  });
}

// Building a judge, problem after problem of the shipped set; the time is per judge.
void BM_BuildJudge(benchmark::State& state) {
  const Shipped& d = Data();
  if (d.problems.empty()) return state.SkipWithError("no shipped problems: build the game directory first");
  std::size_t k = 0;
  for (auto _ : state) {
    const Problem& p = d.problems[k++ % d.problems.size()];
    maths::AnswerJudge judge(p.codes, p.text, p.listed);
    benchmark::DoNotOptimize(judge.understood());
  }
}

// Answers made to be heavy, up to the parser's bound (far beyond what the box holds): the
// bounds, not the box, keep these short.
std::string Repeated(const std::string& unit, const std::string& head = "", const std::string& tail = "") {
  std::string s = head;
  while (s.size() + unit.size() + tail.size() <= maths::kLongestCodes) s += unit;
  return s + tail;
}

void BM_JudgeHeavyAnswers(benchmark::State& state) {
  const Shipped& d = Data();
  if (d.problems.empty()) return state.SkipWithError("no shipped problems: build the game directory first");
  const std::vector<std::string> heavy = {
      Repeated("(x+y+a+b+c+1)2j(x+y+a+b+c+1)2j-"),
      Repeated("((((((((x+y+a+b+c+1)2j)))))))-", "x2j+5x+6+", "0"),
      Repeated("(x+r2r+r3r+r5r+r7r)2j(x+r2r+r3r+r5r+r7r)2j+", "", "1"),
      Repeated("kr2r+1kr5r+r7r+r11r+r13r+r17rk", "x=", "1"),
      Repeated("r999999999989r*", "", "1"),
      Repeated("1p0,", "x=", "1"),
      Repeated("x+"),
      Repeated("9"),
  };
  std::vector<TypedAnswer> set;
  for (std::size_t i = 0; i < d.problems.size(); i += 10)
    for (const std::string& typed : heavy) set.push_back({i, typed});
  TimeEach(state, d.problems, set, [&](const TypedAnswer& j) {
    const Problem& p = d.problems[j.problem];
    return maths::AnswerJudge(p.codes, p.text, p.listed).judge(j.typed).kind;
  });
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("JudgeUnlisted_fuzzed", BM_JudgeUnlisted)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("BuildAndJudgeUnlisted_fuzzed", BM_BuildAndJudgeUnlisted)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("BuildJudge_shipped", BM_BuildJudge)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BuildAndJudge_heavy_512", BM_JudgeHeavyAnswers)->Unit(benchmark::kMillisecond)->Iterations(1);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
