// The problem generator: values written as keypad codes, the shipped curriculum made into monster
// files the game's reader takes back unchanged, faults in the sources named by file and line, and
// the simulated pupil who shows that levels and monsters rise together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/monster_file.h"
#include "curriculum.h"
#include "maths/form.h"
#include "maths/judge.h"
#include "maths/proof.h"
#include "problem.h"
#include "simulate.h"
#include "time_model.h"

namespace mongen {
namespace {

const std::string kProblems = std::string(NOMORIKA_SOURCE_DIR) + "/content/problems";

TEST(MongenCodes, ValuesAreWrittenAsThePupilTypesThem) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {Num(Q(6, -4)), "-k2k3k"},       {NumAlt(Q(-3, 2)), "k2k-3k"}, {NumAlt(Q(3, 2)), ""},
      {Num(Q(-8, 4)), "-2"},           {Operand(Q(-1, 3)), "(-k3k1k)"}, {Operand(Q(5)), "5"},
      {Dec(Q(-5, 4)), "-1.25"},        {Dec(Q(1, 2)), "0.5"},         {Dec(Q(30)), "30"},
      {DecOperand(Q(-3, 10)), "(-0.3)"}, {Root(Q(2), 3), "2r3r"},     {Root(Q(-1), 2), "-r2r"},
      {Root(Q(2, 3), 3), "k3k2r3rk"},  {Root(Q(-1, 2), 5), "-k2kr5rk"}, {Root(Q(7), 1), "7"},
      {Surd(-1, -1, 2), "-1-r2r"},     {Surd(0, 3, 5), "3r5r"},      {Surd(4, 1, 3), "4+r3r"},
      {Poly({{Q(1), "x2j"}, {Q(-1), "x"}, {Q(0), ""}}), "x2j-x"},
      {Poly({{Q(-2, 3), "x"}, {Q(5), ""}}), "-k3k2kx+5"},
      {Poly({{Q(0), "x"}}), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_THROW(Dec(Q(1, 3)), std::domain_error);
  // Roots are simplified by the maths library's split.
  EXPECT_EQ(maths::splitSquare(72).root, 6);
  EXPECT_EQ(maths::splitSquare(72).free, 2);
  EXPECT_EQ(maths::splitSquare(30).free, 30);
}

TEST(MongenCodes, AFractionBarOnARootsOverlineIsRefused) {
  struct Case {
    std::string codes;
    bool shows;
  } cases[] = {
      {"kr5rk4k", false},        // 4 over √5: the bar lies on the root's line
      {"kr5rk13k", false},       // as wide as the root: the bar still lies on its line
      {"kr5rk130k", true},       // wider than the root: the bar reaches past it
      {"k2r5rk13k", true},       // 13 over 2√5: the bar reaches past the root on the left
      {"kr5rk2r3rk", true},      // 2√3 over √5
      {"k12k5k", true},          // no root below
      {"k5k4r5rk", true},        // the root above the bar
      {"2+kr14rk28k", false},    // wherever the fraction stands
      {"kr10rk20k", false},      // a root of two digits takes three cells
      {"x2j+kr2rk38k", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FractionBarsShow(c.codes), c.shows) << c.codes;
}

TEST(MongenCodes, ASignBetweenTwoFractionsIsRefused) {
  struct Case {
    std::string codes;
    bool apart;
  } cases[] = {
      {"k3k2k-k5k1k", false},              // 2/3-1/5: bar, minus and bar in one line
      {"k8k1k+k6k5k", false},
      {"k5k4k/k5k2k", false},              // the division sign's stroke too
      {"k5k4k*k4k3k/k6k1k", false},        // wherever the pair stands
      {"k6k3x-9k-k4kx-9k=1", false},
      {"k3k2k-(k5k1k)", true},             // the bracket parts the bars
      {"k5k4k/(+k5k2k)", true},
      {"(-k9k1k)-k5k4k", true},            // a bracket before the sign
      {"k3k2k*k5k1k", true},               // the times sign stands clear of the bars
      {"k3kx+1k=k6kx+9k", true},           // so does the equals sign
      {"k4k1kx+k5k1ky=0", true},           // a letter between
      {"1-k3k2k", true},                   // a sign before one fraction only
      {"k2k1kpk3k1k", true},               // the plus-minus sign has no stroke on the bar's line
      {"k3k2k-", true},
  };
  for (const Case& c : cases) EXPECT_EQ(FractionsStandApart(c.codes), c.apart) << c.codes;
}

TEST(MongenCodes, AYInANumeratorIsRefused) {
  struct Case {
    std::string codes;
    bool clear;
  } cases[] = {
      {"k5kyk", false},              // y/5: the tail of the y lies on the bar
      {"k15kyk", false},             // also over a wider denominator
      {"k2kx+yk", false},            // anywhere in the numerator
      {"k4kxk+k5kyk=0", false},      // in any fraction of the notation
      {"k5kxk", true},
      {"kyk3k", true},               // a y below the bar hangs away from it
      {"k5k1ky=2", true},            // (1/5)y: the y beside the fraction
      {"y=k3k2kx", true},
      {"k5k3a+bk", true},
  };
  for (const Case& c : cases) EXPECT_EQ(DescendersClearBars(c.codes), c.clear) << c.codes;
}

TEST(MongenCodes, AFractionAfterAFractionAcrossASignGoesInBrackets) {
  struct Case {
    std::string left, sign, right, lead, want;
  } cases[] = {
      {"k3k2k", "-", "k5k1k", "", "k3k2k-(k5k1k)"},
      {"k5k4k", "/", "k5k2k", "+", "k5k4k/(+k5k2k)"},
      {"k6k3x-9k", "-", "k4kx-9k", "", "k6k3x-9k-(k4kx-9k)"},
      {"k5k4k", "*", "k4k3k", "+", "k5k4k*k4k3k"},        // the times sign needs none
      {"(-k3k4k)", "+", "k9k8k", "+", "(-k3k4k)+k9k8k"},  // nor a fraction after a bracket
      {"k3k1k", "-", "(-k12k5k)", "+", "k3k1k-(-k12k5k)"},
      {"0.75-k4k1k", "/", "k5k4k", "+", "0.75-k4k1k/(+k5k4k)"},
      {"-2", "+", "k3k1k", "+", "-2+k3k1k"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinApart(c.left, c.sign, c.right, c.lead), c.want);
    EXPECT_TRUE(FractionsStandApart(c.want)) << c.want;
  }
}

TEST(MongenCodes, SlipsThatEqualTheRightValueAreDropped) {
  Problem p;
  p.xIs(Q(-2, 3));
  p.xSlip(Q(-4, 6), Q(-2, 3), "same value");
  p.xSlip(Q(2, 3), Q(-2, 3), "sign");
  p.slip("x=k3k2k", "listed twice");
  ASSERT_EQ(p.answers.size(), 3u);
  EXPECT_EQ(p.answers[0].codes, "x=-k3k2k");
  EXPECT_EQ(p.answers[1].codes, "x=k3k-2k");
  EXPECT_EQ(p.answers[2].kind, Answer::Slip);
}

TEST(MongenCodes, ASpecificRemarkIsKeptWhereTwoSlipsCoincide) {
  AddUsualRemark("usual");
  struct Case {
    std::vector<std::pair<std::string, std::string>> slips;  // codes, remark, in the order listed
    std::string kept;
  } cases[] = {
      {{{"4", "usual"}, {"4", "only the 2 is squared"}}, "only the 2 is squared"},
      {{{"4", "only the 2 is squared"}, {"4", "usual"}}, "only the 2 is squared"},
      {{{"4", "the product first"}, {"4", "only the 2 is squared"}}, "the product first"},
      {{{"4", "usual"}, {"4", "usual"}}, "usual"},
  };
  for (const Case& c : cases) {
    Problem p;
    p.right("-4");
    for (const auto& [codes, remark] : c.slips) p.slip(codes, remark);
    ASSERT_EQ(p.answers.size(), 2u);
    EXPECT_EQ(p.answers[1].kind, Answer::Slip);
    EXPECT_EQ(p.answers[1].remark, c.kept);
  }
  // A right answer is never turned into a slip, whatever its remark.
  Problem p;
  p.right("-4");
  p.slip("-4", "only the 2 is squared");
  ASSERT_EQ(p.answers.size(), 1u);
  EXPECT_EQ(p.answers[0].kind, Answer::Right);
}

TEST(MongenCodes, AMinusMayStandBeforeAFractionOrInItsNumerator) {
  struct Case {
    std::string codes, inside;
  } cases[] = {
      {"-k3k2kx+1", "k3k-2kx+1"}, {"-k3k2xk", "k3k-2xk"}, {"-k2kr5rk", "k2k-r5rk"},
      {"-k6k10x+5yk", ""},        {"k3k2k", ""},          {"-2x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MinusInside(c.codes), c.inside) << c.codes;

  Problem p;
  p.oneFractionIs(6, {{Q(-10), "x"}, {Q(-5), "y"}});
  ASSERT_EQ(p.answers.size(), 2u);
  EXPECT_EQ(p.answers[0].codes, "k6k-10x-5yk");
  EXPECT_EQ(p.answers[1].codes, "-k6k10x+5yk");
  Problem q;
  q.oneFractionIs(6, {{Q(0), "x"}, {Q(5), "y"}, {Q(-1), ""}});
  ASSERT_EQ(q.answers.size(), 1u);
  EXPECT_EQ(q.answers[0].codes, "k6k5y-1k");
}

TEST(TimeModel, ReadingThinkingAndTypingAddUpToTheTimersTicks) {
  const std::string calc = "次の計算をしなさい。", solve = "次の方程式を解き、x=の形で答えよ。";  // 10, 18 characters
  struct Case {
    std::string text, notation;
    std::vector<std::string> right;
    Family family;
    int presses, tenths, limit;
  } cases[] = {
      // 10 characters and 9 codes read, 15 s thought, "-2" Enter and the click typed: 51 s
      {calc, "(+3)+(-5)", {"-2"}, Family::Value, 4, 20 + 180 + 150 + 160, 55},
      // the end code is no code to read: 3.6 + 12 + 25 + 20 = 60.6 s
      {solve, "2x+1=7\r", {"x=3"}, Family::Equation, 5, 36 + 120 + 250 + 200, 65},
      // an exact multiple of the tick stays: 10 + 20 + 20 = 50 s
      {"", "(x+1)", {"x+1"}, Family::Expression, 5, 100 + 200 + 200, 50},
      // the shortest right answer is typed, whichever is listed first: 10 + 40 + 24 = 74 s
      {"", "x2j=9", {"x=-3,3", "x=p3"}, Family::Quadratic, 6, 100 + 400 + 240, 75},
      {"", "(x+1)(x-3)=5", {"x=-2q4"}, Family::Quadratic, 8, 240 + 400 + 320, 100},
      {"", "x2j-6x+9=0", {"x=3"}, Family::Quadratic, 5, 200 + 400 + 200, 80},
      // a fraction costs its three "k": "xm-k2k3k" is 8 keys
      {"", "3x+1n2x-1", {"xm-k2k3k"}, Family::Inequality, 10, 180 + 350 + 400, 95},
      {"", "x+y=3[x-y=1", {"x=2qy=1"}, Family::Pair, 9, 220 + 450 + 360, 105},
      // the instruction names a factorisation: 2.6 + 16 + 30 + 48 = 96.6 s
      {"次の式を因数分解しなさい。", "x2j+5x+6", {"(x+2)(x+3)"}, Family::Factorisation, 12, 26 + 160 + 300 + 480, 100},
      // letters given values in the text: a function, a formula or a value of letters
      {"x=-3のとき、次の式の値を求めよ。", "2x+5", {"-1"}, Family::Function, 4, 36 + 80 + 300 + 160, 60},
      {"2x+3y=6をyについて解こう。", "2x+3y=6", {"y=-k3k2kx+2"}, Family::Function, 13, 34 + 140 + 300 + 520, 100},
      // the least a problem can need is still within the shortest limit
      {"", "1", {"1"}, Family::Value, 3, 20 + 150 + 120, kShortestLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation);
    const TimeNeed t = NeededTime(c.text, c.notation, c.right);
    EXPECT_EQ(int(t.family), int(c.family));
    EXPECT_EQ(t.presses, c.presses);
    EXPECT_EQ(t.readingTenths + t.thinkingTenths + t.typingTenths, c.tenths);
    EXPECT_EQ(t.limit, c.limit);
  }
  EXPECT_EQ(NeededTime(calc, "(+3)+(-5)", {"-2"}).sum(),
            "reading 20 s + thinking 15 s (a value to compute) + typing 4 presses 16 s = 51 s");
  EXPECT_EQ(NeededTime(solve, "2x+1=7", {"x=3"}).sum(),
            "reading 15.6 s + thinking 25 s (an equation) + typing 5 presses 20 s = 60.6 s");
}

// The family of a problem is read from the problem itself (formcheck has nothing else), so the
// kinds' own problems must fall where their authors meant them.
TEST(TimeModel, TheKindsProblemsFallInTheirFamilies) {
  const struct {
    const char* kind;
    Family family;
  } cases[] = {
      {"b-add", Family::Value},           {"b-num-frac", Family::Value},         {"i-frac-mixed", Family::Value},
      {"a-root-hard", Family::Value},     {"a-rationalise", Family::Value},      {"b-expr-frac2", Family::Expression},
      {"i-mono-div", Family::Expression}, {"a-expand-sq", Family::Expression},   {"a-factor-common", Family::Factorisation},
      {"a-factor-full", Family::Factorisation}, {"b-eq-frac3", Family::Equation}, {"b-eq-dec", Family::Equation},
      {"a-quad-double", Family::Quadratic},
      {"a-quad-expand", Family::Quadratic}, {"a-quad-sq", Family::Quadratic},  {"a-quad-formula-a", Family::Quadratic},
      {"i-pair-frac", Family::Pair},      {"i-pair-subst", Family::Pair},        {"b-value", Family::Function},
      {"b-prop", Family::Function},       {"b-inv-const", Family::Function},     {"i-value2", Family::Function},
      {"i-fn-value", Family::Function},   {"i-fn-slope", Family::Function},      {"i-fn-rate", Family::Function},
      {"i-fn-line2", Family::Function},   {"i-solve-for", Family::Function},     {"a-sq-value", Family::Function},
      {"a-sq-const", Family::Function},   {"a-sq-rate", Family::Function},
  };
  for (const auto& c : cases)
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      Rng rng(seed);
      const Problem p = Kinds().at(c.kind)(rng);
      ASSERT_EQ(p.answers.front().kind, Answer::Right);
      EXPECT_EQ(int(FamilyOf(p.text, p.notation, p.answers.front().codes)), int(c.family)) << c.kind << ": " << p.notation;
    }
}

// The lines of a generated file as the game's reader gets them.
nomorika::TextFile AsRead(const std::string& text, const std::string& name) {
  nomorika::TextFile f;
  f.name = name;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) f.lines.push_back(l);
  return f;
}

// Any kind may be moved to another monster and so drawn from other seeds: over many seeds it
// always makes a problem that fits, with its right answer first, written so that no sign joins two
// fraction bars and no y stands over one.
TEST(MongenKinds, EveryKindDrawsFromAnySeedAProblemWithItsRightAnswerFirst) {
  for (const auto& [name, make] : Kinds())
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      SCOPED_TRACE(name + " seed " + std::to_string(seed));
      Rng rng(seed * 7919u);
      Problem p;
      ASSERT_NO_THROW(p = make(rng));
      EXPECT_FALSE(p.text.empty());
      ASSERT_FALSE(p.answers.empty());
      EXPECT_EQ(p.answers[0].kind, Answer::Right);
      EXPECT_TRUE(FractionsStandApart(p.notation)) << p.notation;
      EXPECT_TRUE(DescendersClearBars(p.notation)) << p.notation;
    }
}

TEST(MongenCurriculum, EveryMonsterOfEveryLevelPosesTenDifferentProblemsTheGameReadsBack) {
  const Curriculum c = ReadCurriculum(kProblems);
  for (int level : {21, 22, 23})
    for (int m = 1; m <= kMonsters; ++m) {
      const std::string name = "MON" + std::to_string(level) + "/MON" + std::to_string(m) + ".DAT";
      const std::string text = MonsterFileText(c, level, m);
      EXPECT_EQ(text, MonsterFileText(c, level, m)) << name << " differs between two runs";
      const std::vector<Problem> made = MakeProblems(c.levels.at(level).at(m), level);
      const nomorika::MonsterFile read = nomorika::ParseMonsterFile(AsRead(text, name));
      ASSERT_EQ(read.problems.size(), 10u) << name;
      std::set<std::string> problems;  // instruction and notation
      for (std::size_t i = 0; i < 10; ++i) {
        const nomorika::MonsterProblem& p = read.problems[i];
        SCOPED_TRACE(name + " problem " + std::to_string(i + 1));
        problems.insert(p.part1.text + "\n" + p.part2.codes);
        EXPECT_EQ(p.part1.text, made[i].text);
        EXPECT_EQ(p.part2.codes, made[i].notation + "\r");
        EXPECT_EQ(p.timeLimit, TimeLimit(made[i]));
        EXPECT_EQ(p.missDamage, c.numbers.at(m).missDamage);
        ASSERT_FALSE(p.answers.empty());
        EXPECT_EQ(p.answers[0].damage, -1);
        ASSERT_EQ(p.answers.size(), std::min<std::size_t>(made[i].answers.size(), 10));
        for (std::size_t j = 0; j < p.answers.size(); ++j) {
          EXPECT_EQ(p.answers[j].codes, made[i].answers[j].codes);  // the comma survives as "q"
          const int want = made[i].answers[j].kind == Answer::Right ? -1
                           : made[i].answers[j].kind == Answer::Form ? 0
                                                                      : SlipDamage(p.missDamage);
          EXPECT_EQ(p.answers[j].damage, want);
          EXPECT_FALSE(p.answers[j].message.empty());
        }
      }
      EXPECT_EQ(problems.size(), 10u) << name << " repeats a problem";
    }
}

// What the game's maths says of every generated problem, as the battle reads it from its file:
// the judge of unlisted answers understands it, every right answer is proved right and in the
// form asked, every slip is wrong or out of form, and every answer listed for its form is right
// in value but out of form.
TEST(MongenCurriculum, TheGamesMathsProvesEveryGeneratedProblem) {
  const Curriculum c = ReadCurriculum(kProblems);
  for (int level : {21, 22, 23})
    for (int m = 1; m <= kMonsters; ++m) {
      const std::string name = "MON" + std::to_string(level) + "/MON" + std::to_string(m) + ".DAT";
      const std::vector<Problem> made = MakeProblems(c.levels.at(level).at(m), level);
      const nomorika::MonsterFile read = nomorika::ParseMonsterFile(AsRead(MonsterFileText(c, level, m), name));
      ASSERT_EQ(read.problems.size(), made.size()) << name;
      for (std::size_t i = 0; i < read.problems.size(); ++i) {
        const nomorika::MonsterProblem& p = read.problems[i];
        SCOPED_TRACE(name + " problem " + std::to_string(i + 1) + ": " + maths::readable(p.part2.codes));
        std::vector<maths::ListedAnswer> listed;
        for (const nomorika::MonsterAnswer& a : p.answers) listed.push_back({a.codes, a.damage == -1});
        EXPECT_TRUE(maths::AnswerJudge(p.part2.codes, p.part1.text, listed).understood());
        const maths::ProblemProof proof(p.part1.text, p.part2.codes);
        for (std::size_t j = 0; j < p.answers.size(); ++j) {
          const maths::Judgement got = proof.judge(p.answers[j].codes);
          const Answer::Kind kind = made[i].answers[j].kind;
          SCOPED_TRACE("answer \"" + maths::readable(p.answers[j].codes) + "\": " + got.why);
          if (kind == Answer::Right) EXPECT_EQ(got.kind, maths::Judgement::Right);
          if (kind == Answer::Slip) EXPECT_NE(got.kind, maths::Judgement::Right);
          if (kind == Answer::Form) EXPECT_EQ(got.kind, maths::Judgement::OutOfForm);
        }
      }
    }
}

// What every generated problem must hold, whatever its kind and level: a fraction is asked for
// only over an answer that is one; a form right in one problem is right in all (a negative
// fraction's minus also in its numerator); two solutions or a ± answer written apart are
// listed in both orders alike.
TEST(MongenCurriculum, FormsAreListedAlikeAndAskedOnlyWhereTheyFit) {
  const Curriculum c = ReadCurriculum(kProblems);
  for (int level : {21, 22, 23})
    for (int m = 1; m <= kMonsters; ++m) {
      const std::vector<Problem> made = MakeProblems(c.levels.at(level).at(m), level);
      for (std::size_t i = 0; i < made.size(); ++i) {
        const Problem& p = made[i];
        SCOPED_TRACE("MON" + std::to_string(level) + "/MON" + std::to_string(m) + ".DAT problem " + std::to_string(i + 1) +
                     ": " + p.notation);
        auto find = [&p](const std::string& codes) -> const Answer* {
          for (const Answer& a : p.answers)
            if (a.codes == codes) return &a;
          return nullptr;
        };
        const maths::FormWanted want = maths::formWanted(p.text);
        if (want.fraction || want.oneFraction)
          EXPECT_NE(p.answers.front().codes.find('k'), std::string::npos) << p.text << " over " << p.answers.front().codes;
        for (const Answer& a : p.answers) {
          SCOPED_TRACE(a.codes);
          // after "x=" or an inequality's "x>", "xn"...
          const std::size_t body = a.codes.size() > 2 && a.codes[0] == 'x' && std::string("=<>nm").find(a.codes[1]) != std::string::npos ? 2 : 0;
          if (a.kind == Answer::Right && !MinusInside(a.codes.substr(body)).empty()) {
            const Answer* other = find(a.codes.substr(0, body) + MinusInside(a.codes.substr(body)));
            EXPECT_TRUE(other && other->kind == Answer::Right);
          }
          const std::size_t comma = a.codes.find(',');
          if (a.codes.rfind("x=", 0) != 0 || comma == std::string::npos || a.codes.find("y=") != std::string::npos) continue;
          const std::string reversed = "x=" + a.codes.substr(comma + 1) + "," + a.codes.substr(2, comma - 2);
          const Answer* other = find(reversed);
          ASSERT_TRUE(other) << "no " << reversed;
          if (a.kind != Answer::Right && other->kind != Answer::Right) {
            EXPECT_EQ(other->kind, a.kind);
            EXPECT_EQ(other->remark, a.remark);
          }
        }
      }
    }
}

class CurriculumFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("mongen_faults_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(kProblems, dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Replaces the first occurrence of `from` in one of the sources.
  void edit(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir_ / file);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir_ / file) << text;
  }
  std::string fault() {
    try {
      ReadCurriculum(dir_.string());
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no fault";
  }
  std::filesystem::path dir_;
};

TEST_F(CurriculumFaults, AreNamedByFileAndLine) {
  struct Case {
    std::string file, from, to, want;
  } cases[] = {
      {"curriculum.txt", " 1  b-add ", " 1  b-plus ", "curriculum.txt, line 14: no kind of problem is called \"b-plus\""},
      {"curriculum.txt", " 2  b-sub ", " 2  b-sub 20 ", "line 15: a time limit (20) is not written here"},
      {"curriculum.txt", " 3  b-mul ", " 2  b-mul ", "line 16: monster 2 is given twice"},
      {"curriculum.txt", " 3  b-mul ", " 35  b-mul ", "line 16: monster numbers run from 1 to 34"},
      {"numbers.txt", "\n  5     11", "\n  x     11", "numbers.txt, line 15: expected a monster number"},
      {"units.txt", "b-sub                正の数", "b-subtract           正の数", "units.txt, line 9: no kind of problem is called \"b-subtract\""},
      {"units.txt", "b-mul                正の数・負の数: 乗法", "b-mul", "units.txt, line 10: expected the unit after the kind"},
      {"units.txt", "b-div  ", "b-mul  ", "units.txt, line 11: the kind b-mul is given twice"},
      {"units.txt", "a-sq-rate ", "# a-sq-rate ", "no unit for the kind a-sq-rate (curriculum.txt, line "},
  };
  for (const Case& c : cases) {
    SetUp();
    edit(c.file, c.from, c.to);
    EXPECT_NE(fault().find(c.want), std::string::npos) << fault();
  }
}

// Every problem of every level has the unit of the kind it was made from, in the file's order.
TEST(MongenUnits, EveryProblemHasItsKindsUnit) {
  const Curriculum c = ReadCurriculum(kProblems);
  for (int level : {21, 22, 23}) {
    std::istringstream in(UnitsFileText(c, level));
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(line.rfind("# ", 0), 0u);
    for (int monster = 1; monster <= kMonsters; ++monster)
      for (int problem = 1; problem <= kProblemsPerMonster; ++problem) {
        ASSERT_TRUE(std::getline(in, line));
        const Row& row = c.levels.at(level).at(monster);
        const std::string& kind = row.kinds[(problem - 1) % row.kinds.size()];
        EXPECT_EQ(line, std::to_string(monster) + " " + std::to_string(problem) + " " + c.units.at(kind));
      }
    EXPECT_FALSE(std::getline(in, line)) << line;
  }
  // Monster 34 of the beginners reviews: its sixth problem is its sixth kind's.
  EXPECT_NE(UnitsFileText(c, 21).find("\n34 6 一元一次方程式: 係数に分数\n"), std::string::npos);
}

TEST(MongenSimulation, LevelsAndMonstersRiseTogether) {
  const Curriculum c = ReadCurriculum(kProblems);
  const auto levels = ReadLevels(std::string(NOMORIKA_SOURCE_DIR) + "/content/DATA2/LEVEL.DAT");
  for (double share : {1.0, 0.8}) {
    SCOPED_TRACE(ArrivalTable(Simulate(c, levels, share), share));
    const std::vector<Arrival> arrivals = Simulate(c, levels, share);
    ASSERT_EQ(arrivals.back().region, "master");
    EXPECT_GE(arrivals.back().level, 20);
    EXPECT_LE(arrivals.back().level, 25);
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
      EXPECT_GT(arrivals[i].level, arrivals[i - 1].level);
      // On arrival a region's monsters are all still stronger than the hero: none can be fled.
      EXPECT_EQ(arrivals[i].fleeable, 0) << arrivals[i].region;
    }
    EXPECT_EQ(arrivals.back().defeats, 0);
  }
}

}  // namespace
}  // namespace mongen
