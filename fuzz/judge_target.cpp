// The judge of unlisted answers: the input is a typed answer. Against a few fixed problems of
// each kind, the judge decides it without throwing, the same way twice, naming a listed answer
// that exists or a form line the battle window knows. The notation parser and the proof read it
// too: what they refuse is a ParseError or a CannotCheck, never another exception, and codes
// longer than the parser's bound are always refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "maths/judge.h"
#include "maths/proof.h"

using namespace nomorika::maths;
using nomorika::fuzz::Require;

namespace {

struct Problem {
  std::string codes, text;
  std::vector<ListedAnswer> listed;
};

// One or two of each kind the battle meets: equations, pairs, inequalities, expressions, and the
// function and letter problems whose texts give values or points.
const std::vector<Problem>& Problems() {
  static const std::vector<Problem> problems = {
      {"2x+1=7\r", "つぎの方程式を解いて、x=の形で答えよう。", {{"x=3", true}, {"x=4", false}, {"3", false}}},
      {"x2j+x-6=0\r", "2次方程式を解いて、小さい順に x=の形で答えよう。", {{"x=-3,2", true}, {"x=2,-3", false}, {"x=3,-2", false}}},
      {"x2j-2=0\r", "±を使って x=の形で答えよう。", {{"x=pr2r", true}, {"x=r2r", false}}},
      {"3x=2\r", "x=の形で答えよう。", {{"x=k3k2k", true}, {"x=k2k3k", false}}},
      {"2x+y=5[x-y=1\r", "連立方程式を解いて、x=○,y=○の形で答えよう。", {{"x=2,y=1", true}, {"x=1,y=3", false}}},
      {"-2x+6<2\r", "不等式を解こう。", {{"x>2", true}, {"x<2", false}}},
      {"(x+2)(x+3)\r", "展開しよう。", {{"x2j+5x+6", true}, {"x2j+6x+5", false}}},
      {"x2j+5x+6\r", "因数分解しよう。", {{"(x+2)(x+3)", true}, {"(x+1)(x+6)", false}}},
      {"r8r+r18r\r", "計算しよう。", {{"5r2r", true}, {"r26r", false}}},
      {"k3kr6rk\r", "分母を有理化しよう。", {{"k3kr6rk", true}}},
      {"k2k1k+k3k1k\r", "1つの分数にしよう。", {{"k6k5k", true}, {"k5k2k", false}}},
      {"3x-2y\r", "x=-2, y=3のとき、次の式の値を求めよう。", {{"-12", true}, {"0", false}}},
      {"y=kxk6k\r", "x=-4のときのyの値を、y=○の形で答えよう。", {{"y=-k2k3k", true}, {"y=-24", false}}},
      {"y=ax+b\r", "2点(1, 3), (2, 5)を通る直線の式を求めよう。", {{"y=2x+1", true}, {"y=2x+3", false}}},
      {"y=x2j\r", "xが1から3まで増加するときの変化の割合を求めよう。", {{"4", true}, {"8", false}}},
      {"c=ab\r", "aについて解こう。", {{"a=kbkck", true}, {"a=cb", false}}},
  };
  return problems;
}

const std::vector<AnswerJudge>& Judges() {
  static const std::vector<AnswerJudge> judges = [] {
    std::vector<AnswerJudge> built;
    for (const Problem& p : Problems()) {
      built.emplace_back(p.codes, p.text, p.listed);
      Require(built.back().understood(), "the judge does not understand " + p.codes);
    }
    return built;
  }();
  return judges;
}

const std::vector<ProblemProof>& Proofs() {
  static const std::vector<ProblemProof> proofs = [] {
    std::vector<ProblemProof> built;
    for (const Problem& p : Problems()) built.emplace_back(p.text, p.codes);
    return built;
  }();
  return proofs;
}

bool SameVerdict(const UnlistedVerdict& a, const UnlistedVerdict& b) {
  return a.kind == b.kind && a.listed == b.listed && a.formLine == b.formLine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  static const std::vector<std::string> formLines = FormLines();

  for (std::size_t k = 0; k < Judges().size(); ++k) {
    const AnswerJudge& judge = Judges()[k];
    const Problem& p = Problems()[k];
    const UnlistedVerdict v = judge.judge(typed);
    switch (v.kind) {
      case UnlistedVerdict::Unforeseen:
        break;
      case UnlistedVerdict::SameAsListed:
        Require(v.listed >= 0 && std::size_t(v.listed) < p.listed.size(),
                "listed answer " + std::to_string(v.listed) + " of " + p.codes);
        break;
      case UnlistedVerdict::RightOtherForm:
        Require(std::find(formLines.begin(), formLines.end(), v.formLine) != formLines.end(),
                "a form line the battle window does not know: " + v.formLine);
        break;
      default:
        Require(false, "a verdict of kind " + std::to_string(int(v.kind)));
    }
    Require(SameVerdict(v, judge.judge(typed)), "two verdicts on one answer to " + p.codes);
  }

  std::string codes = typed;
  while (!codes.empty() && (codes.back() == '\r' || codes.back() == '\n')) codes.pop_back();
  try {
    const Notation n = parseNotation(typed);
    Require(codes.size() <= kLongestCodes, "codes of " + std::to_string(codes.size()) + " read");
    Require(!n.items.empty(), "a notation without items");
  } catch (const ParseError&) {
  }
  for (const ProblemProof& proof : Proofs()) {
    try {
      const Judgement j = proof.judge(typed);
      Require(j.kind == Judgement::Right || j.kind == Judgement::Wrong || j.kind == Judgement::OutOfForm,
              "a judgement of kind " + std::to_string(int(j.kind)));
    } catch (const CannotCheck&) {
    }
  }
  return 0;
}
