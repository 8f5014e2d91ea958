// The maths checker: the notation it reads, the proofs it makes, the form rules it holds answers
// to, and the failures it reports for a monster file.
#include <gtest/gtest.h>

#include <limits>

#include "maths/number.h"
#include "maths/parse.h"
#include "file_check.h"

namespace {

using namespace mathcheck;

Poly N(std::int64_t n, std::int64_t d = 1) { return Poly(Rational(n, d)); }
// The radicand comes first and the factor n/d after it: R(2, 6) is 6√2 and R(3, 2, 3) is 2√3/3.
Poly R(std::int64_t radicand, std::int64_t n = 1, std::int64_t d = 1) { return Poly(Surd::root(Rational(n, d), radicand)); }
const Poly X = Poly::letter('x'), Y = Poly::letter('y'), A = Poly::letter('a');

// values holds one entry per branch of the notation. A p (±) gives two, the plus branch first, and
// the vectors are compared whole, so p3 must give 3 and then -3.
struct ParseCase {
  const char* codes;
  std::vector<Poly> values;
};

// A fraction is written denominator first, k3k2k for 2/3, and r stands on both sides of a
// radicand. The digit before j is an exponent, so -32j is -(3²) = -9 while (-3)2j is 9, and 102j
// is 10² = 100. Division and multiplication go from left to right: 6/3*2 is 4.
TEST(MathcheckParse, CodesReadAsTheirValues) {
  const ParseCase cases[] = {
      {"2x+1", {N(2) * X + N(1)}},
      {"x2j", {X * X}},
      {"(x+1)2j", {X * X + N(2) * X + N(1)}},
      {"(-3)2j", {N(9)}},
      {"-32j", {N(-9)}},
      {"3x2j", {N(3) * X * X}},
      {"102j", {N(100)}},
      {"k3k2k", {N(2, 3)}},
      {"k2kx+1k", {(X + N(1)) / N(2)}},
      {"k3k2kx", {N(2, 3) * X}},
      {"r2r", {R(2)}},
      {"3r2r", {R(2, 3)}},
      {"r8r", {R(2, 2)}},
      {"2r3r*r6r", {R(2, 6)}},
      {"k3k2r3rk", {R(3, 2, 3)}},
      {"xy-2a", {X * Y - N(2) * A}},
      {"2(x+1)", {N(2) * X + N(2)}},
      {"(x+1)(x-2)", {X * X - X - N(2)}},
      {"0.5", {N(1, 2)}},
      {"-1.25", {N(-5, 4)}},
      {"6/3*2", {N(4)}},
      {"6/-2", {N(-3)}},
      {"1/r2r", {R(2, 1, 2)}},
      {"k1+r2rk1k", {R(2) - N(1)}},
      {"(r2r+r3r)2j", {N(5) + R(6, 2)}},
      {"r2r+r3r-r2r", {R(3)}},
      {"p3", {N(3), N(-3)}},
      {"-2pr3r", {N(-2) + R(3), N(-2) - R(3)}},
      {"k2k-1pr5rk", {(N(-1) + R(5)) / N(2), (N(-1) - R(5)) / N(2)}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(parseExpression(c.codes).values(), c.values);
  }
}

// An item's separator is the character that stood before it, so the second item carries the '[' or
// ','. A trailing end code adds no item.
TEST(MathcheckParse, ListsRelationsAndPairsSplitIntoItems) {
  Notation pair = parseNotation("2x+y=5[x-y=1\r");
  ASSERT_EQ(pair.items.size(), 2u);
  EXPECT_EQ(pair.items[1].separator, '[');
  EXPECT_EQ(pair.items[1].sides[0].value(), X - Y);

  Notation roots = parseNotation("x=-3,2");
  ASSERT_EQ(roots.items.size(), 2u);
  EXPECT_EQ(roots.items[0].relations, std::vector<char>{'='});
  EXPECT_EQ(roots.items[1].separator, ',');
  EXPECT_EQ(roots.items[1].sides[0].value(), N(2));

  Notation bound = parseNotation("xmk3k2k");
  ASSERT_EQ(bound.items[0].relations, std::vector<char>{'m'});
  EXPECT_EQ(bound.items[0].sides[1].value(), N(2, 3));
}

// ParseError means the codes cannot be read, as with an unclosed fraction (k3k2) or a power
// without a base (2j). CannotCheck, tested below, is for codes that can be read but go beyond the
// arithmetic or the proofs.
TEST(MathcheckParse, BrokenCodesAreParseErrors) {
  for (const char* codes : {"(x+1", "k3k", "k3k2", "r2", "x=", "2j", "1.2.3", "+", "x)", "x5j", "kk2k", "x=3,"}) {
    SCOPED_TRACE(codes);
    EXPECT_THROW(parseNotation(codes), ParseError);
  }
}

TEST(MathcheckParse, ReadableFormForMessages) {
  EXPECT_EQ(readable("x=k2k-1pr5rk\r"), "x=(-1±√5)/2");
  EXPECT_EQ(readable("x2j+3xn-2"), "x^2+3x≦-2");
  EXPECT_EQ(readable("2x+y=5[x-y=1"), "2x+y=5; x-y=1");
}

TEST(MathcheckNumbers, RootsDivideByTheirConjugateAndCompareExactly) {
  Surd one(Rational(1)), r2 = Surd::root(Rational(1), 2), r3 = Surd::root(Rational(1), 3);
  // Multiplying above and below by √2 - 1 leaves 2 - 1 = 1 below, so 1/(1 + √2) must come out as
  // √2 - 1.
  EXPECT_EQ(one / (one + r2), r2 - one);
  EXPECT_EQ((r2 * r3) / r3, r2);
  EXPECT_EQ((Surd(Rational(3)) - Surd::root(Rational(2), 2)).sign(), 1);  // 3 − 2√2 > 0
  EXPECT_EQ((Surd(Rational(1)) - r2).sign(), -1);
  EXPECT_EQ((r2 + r3 - Surd(Rational(3))).sign(), 1);
  EXPECT_THROW(one / (r2 + r3), CannotCheck);  // two root terms below
  EXPECT_THROW(squareRoot(Surd(Rational(-4))), CannotCheck);
}

TEST(MathcheckNumbers, OverflowIsReportedNotWrapped) {
  // Half the largest 64-bit value plus one is 2^62, so twice it is 2^63, one more than fits. The
  // third case overflows below the fraction bar instead, with 4 times 2^62.
  const std::int64_t big = std::numeric_limits<std::int64_t>::max() / 2 + 1;
  EXPECT_THROW(Rational(big) * Rational(2), CannotCheck);
  EXPECT_THROW(Rational(big) + Rational(big), CannotCheck);
  EXPECT_THROW(Rational(1, big) * Rational(1, 4), CannotCheck);
  EXPECT_EQ(Rational(big) / Rational(big), Rational(1));
  EXPECT_THROW(parseExpression("99999999999999999999").value(), CannotCheck);
  // The coefficient 3000000000 squared is 9 * 10^18 and still fits in 64 bits; its fourth power
  // does not.
  EXPECT_THROW(parseExpression("(3000000000x+1)4j").value(), CannotCheck);
  // Constructing the proof works out the problem, and judge works out the answer, so each of them
  // can throw. checkMonsterFile reports the two apart, as a problem or an answer it cannot check.
  EXPECT_THROW(ProblemProof("計算しよう", "4000000000*4000000000*4000000000"), CannotCheck);
  EXPECT_THROW(ProblemProof("計算しよう", "1").judge("99999999999999999999"), CannotCheck);
}

struct JudgeCase {
  const char* text;
  const char* problem;
  const char* answer;
  Judgement::Kind expected;
};

constexpr auto Right = Judgement::Right, Wrong = Judgement::Wrong, OutOfForm = Judgement::OutOfForm;

// Wrong means the value does not solve the problem, or a root or an unknown is left out. OutOfForm
// is for answers that are right in value but badly ordered, unreduced, repeated or written another
// way, and also for one that cannot be read, such as x=(3. So judge returns a verdict for broken
// answer codes where parseNotation throws.
TEST(MathcheckProof, AnswersAreJudgedRightWrongOrOutOfForm) {
  // The same answer can change its verdict with the text: for x² = 9, x=-3,3 is Right in ascending
  // order but OutOfForm where ± is asked for, while x=p3 is Right under both.
  const JudgeCase cases[] = {
      // a pair of linear equations
      {"x=○,y=○の形で答えよう", "2x+y=5[x-y=1", "x=2,y=1", Right},
      {"x=○,y=○の形で答えよう", "2x+y=5[x-y=1", "x=1,y=3", Wrong},
      {"x=○,y=○の形で答えよう", "2x+y=5[x-y=1", "y=1,x=2", OutOfForm},
      {"x=○,y=○の形で答えよう", "2x+y=5[x-y=1", "x=2", Wrong},
      {"x=○,y=○の形で答えよう", "k2kxk+y=2[x-y=-2", "x=0,y=2", Right},
      // linear equations
      {"x=の形で答えよう", "2x+1=7", "x=3", Right},
      {"x=の形で答えよう", "2x+1=7", "x=4", Wrong},
      {"x=の形で答えよう", "2x+1=7", "3", OutOfForm},
      {"x=の形で答えよう", "2x+1=7", "x=k1k3k", OutOfForm},
      {"x=の形で答えよう", "2x+1=7", "x=k2k6k", OutOfForm},
      {"x=の形で答えよう", "2x+1=7", "x=(3", OutOfForm},
      {"x=の形で答えよう", "3x=2", "x=k3k2k", Right},
      {"x=の形で答えよう", "3x=2", "x=0.6", Wrong},
      {"x=の形で答えよう", "-3x=2", "x=-k3k2k", Right},
      {"x=の形で答えよう", "-3x=2", "x=k3k-2k", Right},
      {"x=の形で答えよう", "-3x=2", "x=k-3k2k", OutOfForm},
      {"x=の形で答えよう", "-3x=2", "x=-k6k4k", OutOfForm},
      {"小数で x=の形で答えよう", "5x=2", "x=0.4", Right},
      {"小数で x=の形で答えよう", "5x=2", "x=k5k2k", OutOfForm},
      {"小数で x=の形で答えよう", "5x=2", "x=0.40", OutOfForm},
      {"小数で x=の形で答えよう", "5x=2", "x=.4", OutOfForm},
      // quadratics, in ascending order, with ± and with the formula
      {"小さい順に x=の形で答えよう", "x2j+x-6=0", "x=-3,2", Right},
      {"小さい順に x=の形で答えよう", "x2j+x-6=0", "x=2,-3", OutOfForm},
      {"小さい順に x=の形で答えよう", "x2j+x-6=0", "x=-3,2,2", OutOfForm},
      {"小さい順に x=の形で答えよう", "x2j+x-6=0", "x=-2,3", Wrong},
      {"小さい順に x=の形で答えよう", "x2j+x-6=0", "x=2", Wrong},
      {"小さい順に x=の形で答えよう", "x(x-5)=0", "x=0,5", Right},
      {"±を使って x=の形で答えよう", "x2j=9", "x=p3", Right},
      {"±を使って x=の形で答えよう", "x2j=9", "x=-3,3", OutOfForm},
      {"±を使って x=の形で答えよう", "x2j=9", "x=3", Wrong},
      {"小さい順に x=の形で答えよう", "x2j=9", "x=-3,3", Right},
      {"小さい順に x=の形で答えよう", "x2j=9", "x=p3", Right},
      {"x=の形で答えよう", "x2j+x-1=0", "x=k2k-1pr5rk", Right},
      {"x=の形で答えよう", "x2j+x-1=0", "x=k2k1pr5rk", Wrong},
      {"x=の形で答えよう", "x2j+4x-8=0", "x=-2p2r3r", Right},
      {"x=の形で答えよう", "x2j+4x-8=0", "x=-2pr12r", OutOfForm},
      {"x=の形で答えよう", "x2j+4x-8=0", "x=k2k-4p4r3rk", OutOfForm},
      {"x=の形で答えよう", "x2j+4x-8=0", "x=-2+-2r3r", OutOfForm},
      {"x=の形で答えよう", "(x-2)2j=0", "x=2", Right},
      // linear inequalities, one with its sign reversed
      {"不等式を解こう", "-2x+1<7", "x>-3", Right},
      {"不等式を解こう", "-2x+1<7", "x<-3", Wrong},
      {"不等式を解こう", "-2x+1<7", "xm-3", Wrong},
      {"不等式を解こう", "-2x+1<7", "-3<x", OutOfForm},
      {"不等式を解こう", "3x-2n2x+1", "xn3", Right},
      {"不等式を解こう", "3x>2", "x>k3k2k", Right},
      {"不等式を解こう", "3x>2", "x>k6k4k", OutOfForm},
      {"不等式を解こう", "2<-x", "x<-2", Right},
      // expanding and simplifying
      {"展開しよう", "(x+2)(x+3)", "x2j+5x+6", Right},
      {"展開しよう", "(x+2)(x+3)", "x2j+6x+5", Wrong},
      {"展開しよう", "(x+2)(x+3)", "5x+x2j+6", OutOfForm},
      {"展開しよう", "(x+2)(x+3)", "x2j+2x+3x+6", OutOfForm},
      {"展開しよう", "(x+2)(x+3)", "(x+2)(x+3)", OutOfForm},
      {"展開しよう", "(x-y)2j", "x2j-2xy+y2j", Right},
      {"計算して式を簡単にしよう", "3x-2x", "x", Right},
      {"計算して式を簡単にしよう", "3x-2x", "1x", OutOfForm},
      {"計算して式を簡単にしよう", "2x*3x2jy", "6x3jy", Right},
      {"計算して式を簡単にしよう", "x-3", "x+-3", OutOfForm},
      {"計算しよう", "-10x3jy/(-2xy)", "5x2j", Right},
      {"計算しよう", "12x3j/k5k3xk", "20x2j", Right},
      {"計算しよう", "3x/(-9x)*6y", "-2y", Right},
      {"計算しよう", "3x/(-9x)*6y", "-k3k1k*6y", OutOfForm},
      {"計算して式を簡単にしよう", "x-3", "+x-3", OutOfForm},
      {"計算して式を簡単にしよう", "x-3", "-3+x", OutOfForm},
      {"計算して式を簡単にしよう", "x-3", "x*1-3", OutOfForm},
      // factorising
      {"因数分解しよう", "x2j-x-6", "(x+2)(x-3)", Right},
      {"因数分解しよう", "x2j-x-6", "(x-3)(x+2)", Right},
      {"因数分解しよう", "x2j-x-6", "x2j-x-6", OutOfForm},
      {"因数分解しよう", "x2j-x-6", "(x-2)(x+3)", Wrong},
      {"因数分解しよう", "2x2j-8", "2(x+2)(x-2)", Right},
      {"因数分解しよう", "2x2j-8", "2(x2j-4)", OutOfForm},
      {"因数分解しよう", "2x2j-8", "(2x+4)(x-2)", OutOfForm},
      {"因数分解しよう", "x2j-6x+9", "(x-3)2j", Right},
      {"因数分解しよう", "x2j-6x+9", "(x-3)(x-3)", OutOfForm},
      {"因数分解しよう", "x2j-5x", "x(x-5)", Right},
      // computing with roots, and rationalising
      {"計算しよう", "r12r+r27r", "5r3r", Right},
      {"計算しよう", "r12r+r27r", "r75r", OutOfForm},
      {"計算しよう", "r12r+r27r", "r39r", Wrong},
      {"計算しよう", "(r2r+r3r)2j", "5+2r6r", Right},
      {"計算しよう", "(r2r+r3r)2j", "5+r24r", OutOfForm},
      {"計算しよう", "2+3", "3+2", OutOfForm},
      {"計算しよう", "r2r*r2r", "r4r", OutOfForm},
      {"計算しよう", "r2r*r2r", "2", Right},
      {"分母を有理化しよう", "kr2rk6k", "3r2r", Right},
      {"分母を有理化しよう", "kr2rk6k", "kr2rk6k", OutOfForm},
      {"分母を有理化しよう", "kr2rk6k", "r18r", OutOfForm},
      {"分母を有理化しよう", "kr2rk6k", "2r3r", Wrong},
      {"分母を有理化しよう", "kr3rk2k", "k3k2r3rk", Right},
      {"分母を有理化しよう", "kr3rk2k", "kr3rk2k", OutOfForm},
      {"分母を有理化しよう", "kr3rk2k", "k3r3rk2k", Wrong},
      {"分数で答えよう", "0.5+0.25", "k4k3k", Right},
      {"分数で答えよう", "0.5+0.25", "0.75", OutOfForm},
      {"1つの分数で答えなさい", "k2kx+1k+k3kxk", "k6k5x+3k", Right},
      {"1つの分数で答えなさい", "k2kx+1k+k3kxk", "k2kx+1k+k3kxk", OutOfForm},
      {"1つの分数で答えなさい", "k2kx+1k+k3kxk", "k6k5x+1k", Wrong},
      {"1つの分数で答えなさい", "k2kx+1k+k3kxk", "k12k10x+6k", OutOfForm},
      {"計算しよう", "-7+2", "-5", Right},
      {"計算しよう", "-7+2", "05", Wrong},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(std::string(c.problem) + " / " + c.answer);
    // The table leaves out the end code that stored notations carry, so it is added here. The
    // answer is judged without one.
    ProblemProof proof(c.text, std::string(c.problem) + "\r");
    Judgement j = proof.judge(c.answer);
    EXPECT_EQ(j.kind, c.expected) << j.why;
  }
}

// The texts are empty, so the codes alone decide. The pair also contains =, hence [ has to count
// for more than the relation; with neither = nor an inequality sign the problem is an Expression.
TEST(MathcheckProof, TheKindOfProblemComesFromItsNotation) {
  EXPECT_EQ(ProblemProof("", "x+y=3[x-y=1\r").kind(), ProblemProof::Pair);
  EXPECT_EQ(ProblemProof("", "x+1=3\r").kind(), ProblemProof::Equation);
  EXPECT_EQ(ProblemProof("", "x+1m3\r").kind(), ProblemProof::Inequality);
  EXPECT_EQ(ProblemProof("", "x+1+x\r").kind(), ProblemProof::Expression);
}

// The constructor itself refuses these. The second equation of the pair is twice the first, so
// there is no single solution, and x/y2j has a divisor that does not cancel. 12x3j/k5k3xk above is
// accepted because its x does cancel.
TEST(MathcheckProof, ProblemsBeyondTheProofsAreCannotCheck) {
  for (const char* codes : {"x+y=3[2x+2y=6", "x3j=8", "x2j=-1", "x+a=3", "kxk1k=2", "x+1<2<3", "x/(x+1)", "x/y2j"}) {
    SCOPED_TRACE(codes);
    EXPECT_THROW(ProblemProof("", codes), CannotCheck);
  }
}

TEST(MathcheckForm, KeywordsOfTheInstructionText) {
  // The letter and equals sign are full-width here and must still be recognised as the x= form.
  FormWanted w = formWanted("小さい順に、ｘ＝の形で答えよう");
  EXPECT_TRUE(w.ascending && w.xForm);
  EXPECT_FALSE(w.pairForm || w.factorised || w.decimal);
  w = formWanted("x=○,y=○の形で答えよう");
  EXPECT_TRUE(w.pairForm);
  EXPECT_TRUE(formWanted("計算して、できるだけ簡単な式にしよう").expanded);
  EXPECT_FALSE(formWanted("計算しよう").expanded);
  EXPECT_TRUE(formWanted("分母を有理化しよう").rationalised);
  EXPECT_TRUE(formWanted("±を使って答えよう").plusMinus);
  EXPECT_TRUE(formWanted("小数で答えよう").decimal);
  EXPECT_TRUE(formWanted("分数で答えよう").fraction);
  // 1つの分数 asks for a single fraction; 分数 alone leaves oneFraction off.
  EXPECT_TRUE(formWanted("1つの分数で答えなさい").oneFraction);
  EXPECT_FALSE(formWanted("分数で答えよう").oneFraction);
}

// Builds a problem whose answers stand on the lines right after its own: started at 20, three
// answers get 21, 22 and 23. A damage of -1 marks an answer as right, and the other values used
// here list it as an expected wrong one.
nomorika::MonsterProblem problem(const std::string& text, const std::string& codes,
                                 std::vector<std::pair<std::string, int>> answers, int line) {
  nomorika::MonsterProblem p;
  p.part1.text = text;
  p.part2.codes = codes + "\r";
  p.line = line;
  for (auto& [a, damage] : answers) p.answers.push_back({a, damage, "", ++line});
  return p;
}

// A listed answer fails when its mark and the verdict disagree. In problem 2, x=4 is marked right
// but gives 9, and x=3 is marked wrong but solves the equation; the bare 3 is out of form, so its
// place among the wrong answers stands.
TEST(MathcheckFile, FailuresNameProblemAnswerAndLine) {
  nomorika::MonsterFile f;
  f.name = "MON21/MON7.DAT";
  f.problems.push_back(problem("x=の形で答えよう", "2x+1=7", {{"x=3", -1}, {"x=4", 5}}, 1));
  f.problems.push_back(problem("x=の形で答えよう", "2x+1=7", {{"x=4", -1}, {"x=3", 5}, {"3", 0}}, 20));
  f.problems.push_back(problem("計算しよう", "2+2", {{"5", 3}}, 40));
  f.problems.push_back(problem("計算しよう", "99999999999*99999999999", {{"1", -1}}, 60));
  f.problems.push_back(problem("計算しよう", "1", {{"1", -1}, {"99999999999999999999", 5}}, 80));
  FileReport r = checkMonsterFile(f);
  EXPECT_EQ(r.problems, 5);
  EXPECT_EQ(r.answers, 9);
  // Problem 1 whole, problem 2's answer 3 (written without x=), problem 3's wrong 5, problem 5's 1.
  EXPECT_EQ(r.proved, 5);
  ASSERT_EQ(r.failures.size(), 5u);
  EXPECT_EQ(describe(f.name, r.failures[0]),
            "MON21/MON7.DAT problem 2, answer 1 (line 21): the right answer x=4 does not satisfy 2x+1=7 (x=4)");
  EXPECT_EQ(r.failures[1].problem, 2);
  EXPECT_EQ(r.failures[1].answer, 2);
  EXPECT_NE(r.failures[1].why.find("right and in form"), std::string::npos);
  EXPECT_EQ(r.failures[2].problem, 3);
  EXPECT_EQ(r.failures[2].why, "no right answer");
  EXPECT_EQ(r.failures[3].problem, 4);
  // Answer 0 stands for the problem itself, and the line is then the problem's own.
  EXPECT_EQ(r.failures[3].answer, 0);
  EXPECT_EQ(r.failures[3].line, 60);
  EXPECT_NE(r.failures[3].why.find("cannot check the problem"), std::string::npos);
  EXPECT_EQ(r.failures[4].problem, 5);
  // An answer that cannot be checked does not spoil its neighbours: answer 1 still counts as
  // proved.
  EXPECT_EQ(r.failures[4].answer, 2);
  EXPECT_NE(r.failures[4].why.find("cannot check the answer"), std::string::npos);
}

TEST(MathcheckFile, FunctionAndLetterProblemsAreProvedFromTheirTexts) {
  nomorika::MonsterFile f;
  f.name = "MON22/MON3.DAT";
  f.problems.push_back(problem("x=3のときのyの値を、y=○の形で答えよう", "y=2x+1", {{"y=7", -1}, {"7", 0}, {"y=6", 5}}, 1));
  // The slope is (5 - 3)/(2 - 1) = 2 and b = 3 - 2 * 1 = 1. Naming a and b instead of writing the
  // line is not the form asked for, so a=2,b=1 may stand among the wrong answers.
  f.problems.push_back(problem("2点(1, 3), (2, 5)を通る直線の式を求めよう", "y=ax+b", {{"y=2x+1", -1}, {"a=2,b=1", 0}}, 10));
  // Solved for y this is y = -2/3x + 2, so the two answers carry each other's marks and both fail.
  f.problems.push_back(problem("yについて解こう", "2x+3y=6", {{"y=-k3k2kx+6", -1}, {"y=-k3k2kx+2", 5}}, 20));
  // One point gives a + b = 3 and leaves b open.
  f.problems.push_back(problem("点(1, 3)を通る直線の式を求めよう", "y=ax+b", {{"y=2x+1", -1}}, 30));
  // y = 6/x has no value at x = 0, the start of the interval, so the rate of change cannot be
  // formed.
  f.problems.push_back(problem("xが0から2まで増加するときの変化の割合を求めよう", "y=kxk6k", {{"3", -1}}, 40));
  FileReport r = checkMonsterFile(f);
  EXPECT_EQ(r.problems, 5);
  EXPECT_EQ(r.proved, 5);  // the first two problems whole
  ASSERT_EQ(r.failures.size(), 4u);
  EXPECT_EQ(describe(f.name, r.failures[0]),
            "MON22/MON3.DAT problem 3, answer 1 (line 21): the right answer y=-2/3x+6 does not solve 2x+3y=6 for y");
  EXPECT_EQ(r.failures[1].answer, 2);
  EXPECT_NE(r.failures[1].why.find("right and in form"), std::string::npos);
  EXPECT_EQ(describe(f.name, r.failures[2]),
            "MON22/MON3.DAT problem 4 (line 30): cannot check the problem y=ax+b: the text does not fix b");
  EXPECT_EQ(r.failures[3].problem, 5);
  EXPECT_NE(r.failures[3].why.find("division by zero"), std::string::npos) << r.failures[3].why;
}

}  // namespace
