// The judge of unlisted answers: the same answer written differently decides as the listed one,
// a right value in another form costs nothing and says what form is wanted, and nothing else is
// ever let off.
#include <gtest/gtest.h>

#include "maths/judge.h"

namespace nomorika::maths {
namespace {

using V = UnlistedVerdict;

struct Problem {
  const char* codes;
  const char* text;
  std::vector<ListedAnswer> listed;
};

const Problem kLinear{"2x+1=7", "つぎの方程式を解こう", {{"x=3", true}, {"x=4", false}, {"3", false}}};
const Problem kQuadratic{"x2j+x-6=0", "2次方程式を解いて、小さい順に x=の形で答えよう。",
                         {{"x=-3,2", true}, {"x=2,-3", false}, {"x=3,-2", false}}};
const Problem kSquare{"x2j=9", "±を使って答えよう", {{"x=p3", true}}};
const Problem kSurd{"x2j+2x-1=0", "2次方程式を解こう", {{"x=-1pr2r", true}}};
const Problem kSplit{"x2j-2x-1=0", "2次方程式を解こう", {{"x=1pr2r", true}}};
const Problem kFractionRoots{"4x2j-4x-1=0", "2次方程式を解こう", {{"x=k2k1pr2rk", true}}};
const Problem kPair{"2x+y=5[x-y=1", "連立方程式を解いて、x=○,y=○の形で答えよう。", {{"x=2,y=1", true}}};
const Problem kExpand{"(x+2)(x+3)", "展開しよう", {{"x2j+5x+6", true}}};
const Problem kFactorise{"x2j+5x+6", "因数分解しよう", {{"(x+2)(x+3)", true}}};
const Problem kCommonFactor{"2x+6", "因数分解しよう", {{"2(x+3)", true}}};
const Problem kThirds{"k3k1k+k3k1k", "計算しよう", {{"k3k2k", true}}};
const Problem kHalf{"k4k1k+k4k1k", "計算しよう", {{"k2k1k", true}}};
const Problem kMinusThird{"k3k1k-1", "計算しよう", {{"-k3k2k", true}}};
const Problem kTerms{"3x-2y-(4x+5y)", "計算しよう", {{"-x-7y", true}}};
const Problem kMinusFraction{"k6k-10x-5yk", "計算しよう", {{"-k6k10x+5yk", true}}};
const Problem kInequality{"2x-1m1", "不等式を解こう", {{"xm1", true}}};
const Problem kRoot{"r12r", "簡単にしよう", {{"2r3r", true}}};
const Problem kRationalise{"k2r3rk3k", "分母を有理化しよう", {{"k2kr3rk", true}}};
const Problem kDecimal{"0.3+0.2", "計算しよう", {{"0.5", true}}};

struct Case {
  const Problem* problem;
  const char* typed;
  V::Kind kind;
  int listed = -1;           // SameAsListed: which listed answer decides
  const char* wanted = "";  // RightOtherForm: the end of the form line
};

class UnlistedAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(UnlistedAnswers, AreJudgedByTheirMathematics) {
  const Case& c = GetParam();
  AnswerJudge judge(c.problem->codes, c.problem->text, c.problem->listed);
  ASSERT_TRUE(judge.understood()) << c.problem->codes;
  const V v = judge.judge(std::string(c.typed) + "\r");
  EXPECT_EQ(v.kind, c.kind) << c.problem->codes << " typed " << c.typed;
  if (c.kind == V::SameAsListed) EXPECT_EQ(v.listed, c.listed) << c.typed;
  if (c.kind == V::RightOtherForm) EXPECT_EQ(v.formLine, std::string(kRightValue) + c.wanted) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Judge, UnlistedAnswers,
    ::testing::Values(
        // The same answer written differently.
        Case{&kLinear, "x=+3", V::SameAsListed, 0}, Case{&kLinear, "3=x", V::SameAsListed, 0},
        Case{&kLinear, "+3", V::SameAsListed, 2},  // the listed form remark for a bare value still decides
        Case{&kLinear, "x=+4", V::SameAsListed, 1}, Case{&kLinear, "4=x", V::SameAsListed, 1},
        Case{&kQuadratic, "x=-3,x=2", V::SameAsListed, 0},
        Case{&kQuadratic, "x=2,x=-3", V::SameAsListed, 1},  // out of order: the file's own remark
        Case{&kSurd, "x=pr2r-1", V::SameAsListed, 0},
        Case{&kPair, "y=1,x=2", V::SameAsListed, 0}, Case{&kPair, "(x,y)=(2,1)", V::SameAsListed, 0},
        Case{&kPair, "(y,x)=(1,2)", V::SameAsListed, 0}, Case{&kPair, "x=+2,y=1", V::SameAsListed, 0},
        Case{&kExpand, "5x+x2j+6", V::SameAsListed, 0}, Case{&kExpand, "6+5x+x2j", V::SameAsListed, 0},
        Case{&kFactorise, "(x+3)(x+2)", V::SameAsListed, 0}, Case{&kFactorise, "(3+x)(x+2)", V::SameAsListed, 0},
        Case{&kCommonFactor, "(x+3)2", V::SameAsListed, 0},
        Case{&kMinusThird, "k3k-2k", V::SameAsListed, 0},
        Case{&kTerms, "-7y-x", V::SameAsListed, 0},
        Case{&kMinusFraction, "k6k-10x-5yk", V::SameAsListed, 0},
        Case{&kMinusFraction, "-k6k5y+10xk", V::SameAsListed, 0},
        Case{&kInequality, "1nx", V::SameAsListed, 0},
        Case{&kRoot, "r3r2", V::SameAsListed, 0},
        // Right in value, in another form: no damage, and what form is wanted.
        Case{&kLinear, "x=k2k6k", V::RightOtherForm, -1, "もっと簡単にしよう"},
        Case{&kLinear, "x=3.0", V::RightOtherForm, -1, "もっと簡単にしよう"},
        Case{&kQuadratic, "-3,2", V::RightOtherForm, -1, "x= の形で書こう"},
        Case{&kSquare, "x=-3,3", V::RightOtherForm, -1, "±を使って書こう"},
        Case{&kSquare, "x=3,-3", V::RightOtherForm, -1, "±を使って書こう"},
        Case{&kSplit, "x=k1k1kpk1kr2rk", V::RightOtherForm, -1, "もっと簡単にしよう"},
        Case{&kFractionRoots, "x=k2k1kpk2kr2rk", V::RightOtherForm, -1, "1つの分数にしよう"},
        Case{&kPair, "x=k2k4k,y=1", V::RightOtherForm, -1, "もっと簡単にしよう"},
        Case{&kPair, "2,1", V::RightOtherForm, -1, "x= の形で書こう"},
        Case{&kTerms, "+(-x)-7y", V::RightOtherForm, -1, "かっこをはずそう"},
        Case{&kExpand, "x(x+5)+6", V::RightOtherForm, -1, "かっこをはずそう"},
        Case{&kFactorise, "x(x+5)+6", V::RightOtherForm, -1, "因数分解しよう"},
        Case{&kThirds, "k6k4k", V::RightOtherForm, -1, "もっと簡単にしよう"},
        Case{&kHalf, "0.5", V::RightOtherForm, -1, "分数で書こう"},
        Case{&kDecimal, "k2k1k", V::RightOtherForm, -1, "小数で書こう"},
        Case{&kInequality, "xm1.0", V::RightOtherForm, -1, "もっと簡単にしよう"},
        Case{&kRationalise, "k2r3rk3k", V::Unforeseen},  // the problem typed back
        Case{&kRationalise, "k4r3rk6k", V::RightOtherForm, -1, "分母を有理化しよう"},
        // Not right: never let off, and the problem typed back is never right.
        Case{&kLinear, "x=5", V::Unforeseen}, Case{&kLinear, "2x+1=7", V::Unforeseen},
        Case{&kLinear, "x=3,5", V::Unforeseen}, Case{&kLinear, "x", V::Unforeseen},
        Case{&kQuadratic, "x=-3", V::Unforeseen}, Case{&kQuadratic, "x=-2,3", V::SameAsListed, 2},
        Case{&kSquare, "x=3", V::Unforeseen},
        Case{&kPair, "x=2,y=2", V::Unforeseen}, Case{&kPair, "1,2", V::Unforeseen},
        Case{&kExpand, "(x+3)(x+2)", V::Unforeseen}, Case{&kExpand, "(x+2)(x+3)", V::Unforeseen},
        Case{&kFactorise, "x2j+5x+6", V::Unforeseen}, Case{&kFactorise, "6+x2j+5x", V::Unforeseen},
        Case{&kFactorise, "(x+2)(x+4)", V::Unforeseen},
        Case{&kThirds, "k3k1k+k3k1k", V::Unforeseen}, Case{&kThirds, "0.67", V::Unforeseen},
        Case{&kMinusThird, "k3k2k", V::Unforeseen},
        Case{&kInequality, "1mx", V::Unforeseen}, Case{&kInequality, "x>1", V::Unforeseen},
        Case{&kRoot, "r12r", V::Unforeseen}, Case{&kRoot, "", V::Unforeseen}, Case{&kRoot, "((((", V::Unforeseen}));

TEST(UnlistedAnswers, WhereTheQuestionCannotBeToldNothingUnlistedIsLetOff) {
  const Problem cases[] = {
      {"2y=6", "方程式を解こう", {{"y=3", true}}},           // a letter the solver does not solve for
      {"2x+1=7", "方程式を解こう", {{"x=4", true}}},         // a listed right answer the maths disproves
      {"2x+1=7", "方程式を解こう", {{"x=3", false}}},        // no right answer listed
      {"2x+1=", "方程式を解こう", {{"x=3", true}}},          // a problem that does not read
      {"2x+1=7", "方程式を解こう", {{"x=(3", true}}},        // a right answer that does not read
  };
  for (const Problem& p : cases) {
    AnswerJudge judge(p.codes, p.text, p.listed);
    EXPECT_FALSE(judge.understood()) << p.codes;
    EXPECT_EQ(judge.judge("x=+3").kind, V::Unforeseen) << p.codes;
    EXPECT_EQ(judge.judge("3").kind, V::Unforeseen) << p.codes;
  }
}

}  // namespace
}  // namespace nomorika::maths
