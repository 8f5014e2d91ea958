// Function and letter problems: the values, points, slopes and letters a text gives are read from
// it, the question it asks is proved, and every answer is judged right, wrong or right in another
// form; texts that do not fix an answer are refused, never proved.
#include <gtest/gtest.h>

#include "maths/judge.h"
#include "maths/proof.h"

namespace nomorika::maths {
namespace {

using J = Judgement;

struct ProofCase {
  const char* text;
  const char* problem;
  const char* answer;
  J::Kind expected;
};

TEST(FunctionProofs, AnswersAreJudgedAgainstTheQuestionTheTextAsks) {
  const ProofCase cases[] = {
      // 式の値: one letter, two letters, fractions and full-width writing in the text
      {"x=3のとき、式の値を求めよう", "2x-1", "5", J::Right},
      {"x=3のとき、式の値を求めよう", "2x-1", "-5", J::Wrong},
      {"x=3のとき、式の値を求めよう", "2x-1", "2x-1", J::Wrong},
      {"x=-2, y=3のとき、式の値を求めよう", "3x-2y", "-12", J::Right},
      {"x=-2, y=3のとき、式の値を求めよう", "3x-2y", "0", J::Wrong},
      {"ｘ＝－２、ｙ＝３のとき、式の値を求めよう", "3x-2y", "-12", J::Right},
      {"x=−2のとき、式の値を求めよう", "x2j", "4", J::Right},
      {"a=1/2, b=-4のとき、式の値を求めよう", "4a+b", "-2", J::Right},
      {"a=1/2, b=-4のとき、式の値を求めよう", "ab", "-2", J::Right},
      {"a=1/3のとき、式の値を求めよう", "a", "k3k1k", J::Right},
      {"a=1/3のとき、式の値を求めよう", "a", "k6k2k", J::OutOfForm},
      // y for a given x: the value alone, or y= where the text asks it
      {"x=3のとき、yの値を求めよう", "y=2x+1", "7", J::Right},
      {"x=3のとき、yの値を求めよう", "y=2x+1", "y=7", J::OutOfForm},
      {"x=3のとき、yの値を求めよう", "y=2x+1", "8", J::Wrong},
      {"x=3のとき、yの値を求めよう", "y=2x+1", "x=7", J::Wrong},
      {"x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", "y=7", J::Right},
      {"x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", "7", J::OutOfForm},
      {"x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", "7=y", J::OutOfForm},
      {"x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", "y=+7", J::OutOfForm},
      {"x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", "y=-7", J::Wrong},
      {"x=-6のとき、yの値を求めよう", "y=-k3k2kx+3", "7", J::Right},
      {"x=-3のとき、yの値を求めよう", "y=2x2j", "18", J::Right},
      {"x=2のとき、yの値を求めよう", "y=kxk6k", "3", J::Right},
      {"x=-4のとき、yの値を求めよう", "y=kxk6k", "-k2k3k", J::Right},
      {"x=-4のとき、yの値を求めよう", "y=kxk6k", "k-2k3k", J::OutOfForm},
      // the constant from a point, as a= or as the equation the text asks
      {"yはxに比例し、グラフは点(2, 12)を通る。aの値を求めよう", "y=ax", "a=6", J::Right},
      {"yはxに比例し、グラフは点(2, 12)を通る。aの値を求めよう", "y=ax", "6", J::OutOfForm},
      {"yはxに比例し、グラフは点(2, 12)を通る。aの値を求めよう", "y=ax", "y=6x", J::OutOfForm},
      {"yはxに比例し、グラフは点(2, 12)を通る。aの値を求めよう", "y=ax", "a=24", J::Wrong},
      {"yはxに比例し、グラフは点(2, 12)を通る。aの値を求めよう", "y=ax", "b=6", J::Wrong},
      {"グラフが点(2, 12)を通るとき、yをxの式で表そう", "y=ax", "y=6x", J::Right},
      {"比例の式y=axのグラフが点(2, 12)を通る。aの値を求めよう", "y=ax", "a=6", J::Right},
      {"グラフが点(2, 12)を通る。比例定数を、a=○の形で答えよう", "y=ax", "a=6", J::Right},
      {"グラフが点(2, 12)を通る。y=○xの形で答えよう", "y=ax", "y=6x", J::Right},
      {"グラフが点(2, 12)を通るとき、yをxの式で表そう", "y=ax", "a=6", J::OutOfForm},
      {"グラフが点(2, 12)を通るとき、yをxの式で表そう", "y=ax", "y=12x", J::Wrong},
      {"グラフが点(-3, 4)を通るとき、yをxの式で表そう", "y=kxkak", "y=-kxk12k", J::Right},
      {"グラフが点(-3, 4)を通るとき、yをxの式で表そう", "y=kxkak", "y=kxk-12k", J::Right},
      {"グラフが点(-3, 4)を通るとき、yをxの式で表そう", "y=kxkak", "y=kxk12k", J::Wrong},
      {"グラフが点(-3, 4)を通るとき、aの値を求めよう", "y=kxkak", "a=-12", J::Right},
      {"グラフが点(2, -8)を通るとき、aの値を求めよう", "y=ax2j", "a=-2", J::Right},
      {"グラフが点(4, 8)を通るとき、aの値を求めよう", "y=ax2j", "a=k2k1k", J::Right},
      {"グラフが点(4, 8)を通るとき、aの値を求めよう", "y=ax2j", "a=0.5", J::Right},
      // the line through two points, or through a point with a slope
      {"2点(1, 3), (2, 5)を通る直線の式を求めよう", "y=ax+b", "y=2x+1", J::Right},
      {"2点(1, 3), (2, 5)を通る直線の式を求めよう", "y=ax+b", "y=1+2x", J::OutOfForm},
      {"2点(1, 3), (2, 5)を通る直線の式を求めよう", "y=ax+b", "y=2x+3", J::Wrong},
      {"2点(1, 3), (2, 5)を通る直線の式を求めよう", "y=ax+b", "a=2,b=1", J::OutOfForm},
      {"2点(1, 3), (2, 5)を通る直線の傾きと切片を、a=○,b=○の形で答えよう", "y=ax+b", "a=2,b=1", J::Right},
      {"2点(1, 3), (2, 5)を通る直線について、aとbの値を求めよう", "y=ax+b", "a=2,b=1", J::Right},
      {"2点(1, 3), (2, 5)を通る直線について、aとbの値を求めよう", "y=ax+b", "b=1,a=2", J::OutOfForm},
      {"2点(1, 3), (2, 5)を通る直線について、aとbの値を求めよう", "y=ax+b", "a=2", J::Wrong},
      {"2点(-2, 4), (4, 1)を通る直線の式を求めよう", "y=ax+b", "y=-k2k1kx+3", J::Right},
      {"2点(-2, 4), (4, 1)を通る直線の式を求めよう", "y=ax+b", "y=k2k-x+6k", J::OutOfForm},
      {"2点(-2, 4), (4, 1)を通る直線の式を求めよう", "y=ax+b", "y=-k2k1k(x-6)", J::OutOfForm},
      {"点(2, 3)を通り、傾きが-2の直線の式を求めよう", "y=ax+b", "y=-2x+7", J::Right},
      {"点(2, 3)を通り、傾きが-2の直線の式を求めよう", "y=ax+b", "y=-2x-1", J::Wrong},
      {"点(2, 3)を通り、傾きが1/2の直線の式を求めよう", "y=ax+b", "y=k2k1kx+2", J::Right},
      // slope, intercept and rate of change
      {"直線の傾きを求めよう", "y=-3x+5", "-3", J::Right},
      {"直線の傾きを求めよう", "y=-3x+5", "5", J::Wrong},
      {"直線の切片を求めよう", "y=-3x+5", "5", J::Right},
      {"直線の切片を求めよう", "y=-3x+5", "b=5", J::OutOfForm},
      {"xが1から3まで増加するときの変化の割合を求めよう", "y=2x2j", "8", J::Right},
      {"xが1から3まで増加するときの変化の割合を求めよう", "y=2x2j", "16", J::Wrong},
      {"xが-3から-1まで増加するときの変化の割合を求めよう", "y=x2j", "-4", J::Right},
      {"xが2から6まで増加するときの変化の割合を求めよう", "y=kxk12k", "-1", J::Right},
      {"一次関数の変化の割合を求めよう", "y=4x-1", "4", J::Right},
      {"xの値が-3から-1まで増加するときの変化の割合", "y=-2x2j", "8", J::Right},
      {"xの値が1/2から3/2まで増加するときの変化の割合", "y=x2j", "2", J::Right},
      {"2点(1, 3), (2, 5)を通る直線の傾きを求めよう", "y=ax+b", "2", J::Right},
      // solving for a letter
      {"yについて解こう", "2x+3y=6", "y=-k3k2kx+2", J::Right},
      {"yについて解こう", "2x+3y=6", "y=2-k3k2kx", J::OutOfForm},
      {"yについて解こう", "2x+3y=6", "y=k3k-2x+6k", J::Right},  // one fraction is a fair way to write it
      {"yについて解こう", "2x+3y=6", "-k3k2kx+2", J::OutOfForm},
      {"yについて解こう", "2x+3y=6", "y=-k3k2kx+6", J::Wrong},
      {"yについて解こう", "2x+3y=6", "x=3-k2k3ky", J::Wrong},
      {"yについて解こう", "2x+3y=6", "y=k3k6-2xk", J::OutOfForm},
      {"aについて解こう", "c=ab", "a=kbkck", J::Right},
      {"aについて解こう", "c=ab", "a=cb", J::Wrong},
      {"aについて解こう", "c=ab", "a=kbkc+ak", J::Wrong},
      {"ｘについて解こう", "y=3x-6", "x=k3k1ky+2", J::Right},
      {"bについて解こう", "c=2(a+b)", "b=-a+k2k1kc", J::Right},
      {"bについて解こう", "c=2(a+b)", "b=-a+k2kck", J::Right},
      {"bについて解こう", "c=2(a+b)", "b=k2k1kc-a", J::OutOfForm},
  };
  for (const ProofCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.problem + " / " + c.answer);
    ProblemProof proof(c.text, std::string(c.problem) + "\r");
    const J j = proof.judge(c.answer);
    EXPECT_EQ(j.kind, c.expected) << j.why;
  }
}

TEST(FunctionProofs, AnyTextIsReadInOnePass) {
  // Runs of values that never reach 「のとき」, and points never closed, over a long text.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "x=1, (2, ";
  ProblemProof proof(text + "x=3のとき", "2x");
  EXPECT_EQ(proof.judge("6").kind, J::Right);
}

TEST(FunctionProofs, TheKindComesFromTheText) {
  EXPECT_EQ(ProblemProof("x=3のとき、式の値を求めよう", "2x-1").kind(), ProblemProof::Expression);
  EXPECT_EQ(ProblemProof("x=3のとき、yの値を求めよう", "y=2x+1").kind(), ProblemProof::Value);
  EXPECT_EQ(ProblemProof("直線の傾きを求めよう", "y=2x+1").kind(), ProblemProof::Number);
  EXPECT_EQ(ProblemProof("点(1, 2)を通る直線の式", "y=ax").kind(), ProblemProof::Constants);
  EXPECT_EQ(ProblemProof("yについて解こう", "x+y=1").kind(), ProblemProof::Solve);
  // A text without givens keeps the kinds of before.
  EXPECT_EQ(ProblemProof("x=の形で答えよう", "2x=6").kind(), ProblemProof::Equation);
}

TEST(FunctionProofs, TextsThatDoNotFixAnAnswerAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"a=2のとき、式の値を求めよう", "2x-1"},                       // a given for a letter not there
      {"x=2のとき、式の値を求めよう", "2x-y"},                       // y without a value
      {"x=2, x=3のとき、式の値を求めよう", "2x-1"},                  // two values for x
      {"x=2のときとx=3のとき、yの値を求めよう", "y=2x"},            // the same, in two runs
      {"y=2のとき、xの値を求めよう", "y=2x"},                        // y alone
      {"点(1, 3)を通る直線の式を求めよう", "y=ax+b"},                // one point, two letters
      {"2点(1, 3), (1, 5)を通る直線の式を求めよう", "y=ax+b"},       // the same x twice
      {"点(0, 0)を通るとき、aの値を求めよう", "y=ax"},               // a point that fixes nothing
      {"3点(0, 1), (1, 3), (2, 4)を通る直線の式を求めよう", "y=ax+b"},  // not on one line
      {"点(1, 4)を通る直線の式を求めよう", "y=2x"},                  // not on the graph
      {"xが2から2まで増加するときの変化の割合を求めよう", "y=x2j"},  // no change of x
      {"xが0から2まで増加するときの変化の割合を求めよう", "y=kxk6k"},  // 6/0
      {"変化の割合を求めよう", "y=x2j"},                             // no range for a curve
      {"傾きを求めよう", "y=x2j"},                                   // not a line
      {"点(1, 2)を通り、傾きが3の曲線の式を求めよう", "y=ax2j"},     // a slope for a curve
      {"Sについて解こう", "c=ab"},                                   // not a keypad letter
      {"xについて解こう", "c=ab"},                                   // x not there
      {"aについて解こう", "c=a2jb"},                                 // not linear in a
      {"aについて解こう", "a-a=c"},                                  // a cancels
      {"x=1のとき、yの値を求めよう", "y=2x+1=3"},                     // two relations
      {"点(1, 2)を通る", "y=ax+b[x+y=1"},                            // a pair
      {"x=1のとき", "2x+1m3"},                                       // an inequality
      {"傾きと切片を求めよう", "y=2x+1"},                            // two questions in one
      {"yの値を求めよう", "y=ax"},                                   // nothing fixes a
      {"xが1/0から2まで増加するときの変化の割合を求めよう", "y=x2j"},  // a zero denominator
      {"x=99999999999999999のとき、式の値を求めよう", "x"},          // too long a number
  };
  for (const auto& [text, codes] : cases) {
    SCOPED_TRACE(std::string(text) + " / " + codes);
    EXPECT_THROW(ProblemProof(text, codes), CannotCheck);
  }
}


struct Listed {
  const char* text;
  const char* codes;
  std::vector<ListedAnswer> answers;
};

const Listed kSolve{"yについて解こう", "2x+3y=6", {{"y=-k3k2kx+2", true}, {"y=-k3k2kx+6", false}}};
const Listed kValueAsY{"x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", {{"y=7", true}}};
const Listed kValueAlone{"x=3のとき、yの値を求めよう", "y=2x+1", {{"7", true}}};
const Listed kLine{"2点(1, 3), (2, 5)を通る直線の式を求めよう", "y=ax+b", {{"y=2x+1", true}}};
const Listed kLetters{"2点(1, 3), (2, 5)を通る直線について、aとbの値を求めよう", "y=ax+b", {{"a=2,b=1", true}}};
const Listed kSlope{"直線の切片を求めよう", "y=-3x+5", {{"5", true}}};
const Listed kWorth{"x=-2, y=3のとき、式の値を求めよう", "3x-2y", {{"-12", true}}};

struct JudgeCase {
  const Listed* problem;
  const char* typed;
  UnlistedVerdict::Kind kind;
  const char* wanted = "";  // RightOtherForm: the end of the form line
};

TEST(FunctionJudge, UnlistedAnswersAreTheSameRightInAnotherFormOrMissed) {
  using V = UnlistedVerdict;
  const JudgeCase cases[] = {
      {&kSolve, "y=2-k3k2kx", V::SameAsListed},
      {&kSolve, "2-k3k2kx=y", V::SameAsListed},
      {&kSolve, "y=k3k-2x+6k", V::RightOtherForm, "項ごとに分けて書こう"},
      {&kSolve, "y=-k3k2k(x-3)", V::RightOtherForm, "かっこをはずそう"},
      {&kSolve, "-k3k2kx+2", V::RightOtherForm, "y= の形で書こう"},
      {&kSolve, "y=-k3k2kx+3", V::Unforeseen},
      {&kSolve, "x=3-k2k3ky", V::Unforeseen},
      {&kValueAsY, "7", V::RightOtherForm, "y= の形で書こう"},
      {&kValueAsY, "y=+7", V::SameAsListed},
      {&kValueAsY, "7=y", V::SameAsListed},
      {&kValueAsY, "y=8", V::Unforeseen},
      {&kValueAlone, "y=7", V::RightOtherForm, "数だけで書こう"},
      {&kValueAlone, "+7", V::SameAsListed},
      {&kLine, "y=1+2x", V::SameAsListed},
      {&kLine, "a=2,b=1", V::RightOtherForm, "y= の形で書こう"},
      {&kLine, "y=2(x+k2k1k)", V::RightOtherForm, "かっこをはずそう"},
      {&kLine, "y=2x-1", V::Unforeseen},
      {&kLetters, "b=1,a=2", V::SameAsListed},
      {&kLetters, "y=2x+1", V::RightOtherForm, "a= の形で書こう"},
      {&kLetters, "a=2,b=k2k2k", V::RightOtherForm, "もっと簡単にしよう"},
      {&kLetters, "a=2", V::Unforeseen},
      {&kSlope, "b=5", V::RightOtherForm, "数だけで書こう"},
      {&kSlope, "-3", V::Unforeseen},
      {&kWorth, "-12.0", V::RightOtherForm, "もっと簡単にしよう"},
      {&kWorth, "3x-2y", V::Unforeseen},
      {&kWorth, "12", V::Unforeseen},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(std::string(c.problem->codes) + " typed " + c.typed);
    const AnswerJudge judge(c.problem->codes, c.problem->text, c.problem->answers);
    ASSERT_TRUE(judge.understood()) << judge.why();
    const V v = judge.judge(std::string(c.typed) + "\r");
    EXPECT_EQ(v.kind, c.kind);
    if (c.kind == V::SameAsListed) EXPECT_EQ(v.listed, 0);
    if (c.kind == V::RightOtherForm) EXPECT_EQ(v.formLine, std::string(kRightValue) + c.wanted);
  }
}

TEST(FunctionJudge, AListedRightAnswerThatTheTextDoesNotFixIsNotUnderstood) {
  const AnswerJudge wrongValue("y=2x+1", "x=3のとき、yの値を求めよう", {{"8", true}});
  EXPECT_FALSE(wrongValue.understood());
  const AnswerJudge unfixed("y=ax+b", "点(1, 3)を通る直線の式を求めよう", {{"y=2x+1", true}});
  EXPECT_FALSE(unfixed.understood());
  EXPECT_NE(unfixed.why().find("does not fix"), std::string::npos) << unfixed.why();
}

}  // namespace
}  // namespace nomorika::maths
