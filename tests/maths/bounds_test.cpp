// The bounds of the maths library: every string is read and evaluated in bounded time and
// memory, and what lies beyond a bound is a ParseError or a CannotCheck saying which bound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "maths/judge.h"
#include "maths/number.h"
#include "maths/parse.h"
#include "maths/ratio.h"

namespace {

using namespace nomorika::maths;

std::string repeat(const std::string& unit, std::size_t times) {
  std::string s;
  for (std::size_t i = 0; i < times; ++i) s += unit;
  return s;
}

// The first n square-free numbers above 1, each as a root: "r2r+r3r+r5r+r6r...".
std::string sumOfRoots(std::size_t n, std::int64_t from = 2) {
  std::string s;
  for (std::int64_t k = from; n > 0; ++k)
    if (splitSquare(k).free == k) {
      s += (s.empty() ? "r" : "+r") + std::to_string(k) + "r";
      --n;
    }
  return s;
}

// x^i·y^j for i, j below 8, as the keypad writes them: 64 terms.
std::string sixtyFourTerms() {
  const char* powers[] = {"1", "L", "L2j", "L3j", "L4j", "L4jL", "L4jL2j", "L4jL3j"};
  auto sum = [&](char letter) {
    std::string s = "(";
    for (const char* p : powers) {
      std::string t = p;
      for (char& c : t)
        if (c == 'L') c = letter;
      s += (s.size() > 1 ? "+" : "") + t;
    }
    return s + ")";
  };
  return sum('x') + sum('y');
}

enum class Outcome { Values, ParseError, CannotCheck };

struct BoundCase {
  const char* name;
  std::function<std::string()> codes;
  Outcome outcome;
  std::size_t values = 1;     // Values: how many
  const char* said = "";      // ParseError, CannotCheck: a word of the message naming the bound
};

// What reading and evaluating the codes gives, and the message when it fails.
Outcome evaluate(const std::string& codes, std::size_t& values, std::string& message) {
  try {
    values = parseExpression(codes).values().size();
    return Outcome::Values;
  } catch (const ParseError& e) {
    message = e.what();
    return Outcome::ParseError;
  } catch (const CannotCheck& e) {
    message = e.what();
    return Outcome::CannotCheck;
  }
}

const std::string kLongest = "1" + repeat("+1", (kLongestCodes - 1) / 2) + repeat("0", (kLongestCodes - 1) % 2 + 1);

const BoundCase kCases[] = {
    // The length of the codes; the end code is not one of them.
    {"longest codes", [] { return kLongest.substr(0, kLongestCodes); }, Outcome::Values},
    {"longest codes and the end code", [] { return kLongest.substr(0, kLongestCodes) + "\r"; }, Outcome::Values},
    {"one code too many", [] { return kLongest.substr(0, kLongestCodes) + "0"; }, Outcome::ParseError, 0, "longer"},
    {"a whole megabyte", [] { return repeat("x", 1 << 20); }, Outcome::ParseError, 0, "longer"},
    {"a 0 among the codes", [] { return std::string("x\0+1", 4); }, Outcome::ParseError, 0, "code 0"},
    // Nesting: brackets, fractions, roots and powers inside one another.
    {"deepest brackets", [] { return repeat("(", kDeepestNesting) + "x" + repeat(")", kDeepestNesting); }, Outcome::Values},
    {"brackets too deep", [] { return repeat("(", kDeepestNesting + 1) + "x" + repeat(")", kDeepestNesting + 1); },
     Outcome::ParseError, 0, "levels"},
    {"brackets too deep, never closed", [] { return repeat("(", kLongestCodes - 1); }, Outcome::ParseError, 0, "levels"},
    {"a fraction and a root at the bottom", [] { return repeat("(", kDeepestNesting - 2) + "k2kr2rk" + repeat(")", kDeepestNesting - 2); },
     Outcome::Values},
    {"a root one level too deep", [] { return repeat("(", kDeepestNesting - 1) + "k2kr2rk" + repeat(")", kDeepestNesting - 1); },
     Outcome::ParseError, 0, "levels"},
    {"deepest powers of brackets", [] { return repeat("(", kDeepestNesting / 2) + "1" + repeat(")2j", kDeepestNesting / 2); },
     Outcome::Values},
    {"powers of brackets too deep", [] { return repeat("(", kDeepestNesting / 2) + "1" + repeat(")2j", kDeepestNesting / 2) + "2j"; },
     Outcome::ParseError, 0, "levels"},
    {"powers of powers too deep", [] { return "x" + repeat("2j", kDeepestNesting + 1); }, Outcome::ParseError, 0, "levels"},
    // ±: each doubles the values.
    {"most values", [] { return repeat("p1", 4); }, Outcome::Values, kMostValues},
    {"too many ±", [] { return repeat("p1", 5); }, Outcome::CannotCheck, 0, "values"},
    {"too many ± multiplied", [] { return repeat("(p1)", 5); }, Outcome::CannotCheck, 0, "values"},
    {"± on every term of the longest codes", [] { return repeat("p1", kLongestCodes / 2); }, Outcome::CannotCheck, 0, "values"},
    // Polynomials: terms, degree, the work of one product.
    {"sixty-four terms", sixtyFourTerms, Outcome::Values},
    {"a hundred and twenty-eight terms", [] { return sixtyFourTerms() + "(1+a)"; }, Outcome::CannotCheck, 0, "terms"},
    {"((x+y+a+b+c+1)^4)^4", [] { return "((x+y+a+b+c+1)4j)4j"; }, Outcome::CannotCheck, 0, "terms"},
    {"highest degree", [] { return "x4j4j2j"; }, Outcome::Values},
    {"a degree too high", [] { return "x4j4j2jx"; }, Outcome::CannotCheck, 0, "degree"},
    {"x^(4^8)", [] { return "x" + repeat("4j", 8); }, Outcome::CannotCheck, 0, "degree"},
    {"a product too large to expand", [] { return "(x(" + sumOfRoots(16) + ")+y(" + sumOfRoots(17, 100) + "))2j"; },
     Outcome::CannotCheck, 0, "expand"},
    // Root terms.
    {"most root terms", [] { return sumOfRoots(kMostRadicals); }, Outcome::Values},
    {"a root term too many", [] { return sumOfRoots(kMostRadicals + 1); }, Outcome::CannotCheck, 0, "root terms"},
    {"root terms multiplying", [] { return "(" + sumOfRoots(6) + ")(" + sumOfRoots(6, 50) + ")"; }, Outcome::CannotCheck, 0,
     "root terms"},
    {"the largest radicand", [] { return "r999999999989r"; }, Outcome::Values},
    {"a radicand too large", [] { return "r1000000000001r"; }, Outcome::CannotCheck, 0, "radicand"},
    // Numbers: many digits or decimals overflow exactly, never silently.
    {"the largest whole number", [] { return "9223372036854775807"; }, Outcome::Values},
    {"a whole number too large", [] { return "9223372036854775808"; }, Outcome::CannotCheck, 0, "too large"},
    {"five hundred nines", [] { return repeat("9", 500); }, Outcome::CannotCheck, 0, "too large"},
    {"five hundred zeros", [] { return repeat("0", 500); }, Outcome::Values},
    {"eighteen decimals", [] { return "0." + repeat("0", 17) + "1"; }, Outcome::Values},
    {"nineteen decimals", [] { return "0." + repeat("0", 18) + "1"; }, Outcome::CannotCheck, 0, "too large"},
    {"a power of a large number", [] { return "99999999992j2j"; }, Outcome::CannotCheck, 0, "too large"},
};

TEST(MathsBounds, EachBoundHoldsAndWhatLiesBeyondItSaysWhich) {
  for (const BoundCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string codes = c.codes();
    std::size_t values = 0;
    std::string message;
    const Outcome got = evaluate(codes, values, message);
    EXPECT_EQ(int(got), int(c.outcome)) << message;
    if (c.outcome == Outcome::Values) EXPECT_EQ(values, c.values);
    else EXPECT_NE(message.find(c.said), std::string::npos) << message;
  }
}

TEST(MathsBounds, WhatLiesBeyondABoundIsUnforeseenByTheJudge) {
  const AnswerJudge judges[] = {
      AnswerJudge("2x+1=7", "x=の形で答えよう", {{"x=3", true}}),
      AnswerJudge("(x+2)(x+3)", "展開しよう", {{"x2j+5x+6", true}}),
      AnswerJudge("2x+y=5[x-y=1", "x=○,y=○の形で答えよう", {{"x=2,y=1", true}}),
      AnswerJudge("2x+3y=6", "yについて解こう", {{"y=-k3k2kx+2", true}}),
      AnswerJudge("y=kxkak", "グラフが点(-3, 4)を通るとき、yをxの式で表そう", {{"y=-kxk12k", true}}),
      AnswerJudge("y=2x+1", "x=3のときのyの値を、y=○の形で答えよう", {{"y=7", true}}),
  };
  for (const AnswerJudge& judge : judges) ASSERT_TRUE(judge.understood());
  for (const BoundCase& c : kCases) {
    if (c.outcome == Outcome::Values) continue;
    SCOPED_TRACE(c.name);
    for (const std::string& typed : {c.codes(), "x=" + c.codes(), "x=3,y=" + c.codes(), "y=" + c.codes()})
      for (const AnswerJudge& judge : judges) EXPECT_EQ(judge.judge(typed).kind, UnlistedVerdict::Unforeseen);
  }
}

TEST(MathsBounds, QuotientsOfLettersStayWithinThePolynomialBounds) {
  // Every fraction below another letter sum multiplies the denominators: the degree, the work of
  // a product or the size of a coefficient runs out long before the codes do.
  std::string sum;
  for (int k = 1; sum.size() < kLongestCodes - 12; ++k) sum += (sum.empty() ? "" : "+") + std::string("kx+") + std::to_string(k) + "k1k";
  try {
    ratioValue(parseExpression(sum));
    ADD_FAILURE() << "evaluated " << sum;
  } catch (const CannotCheck& e) {
    const std::string why = e.what();
    EXPECT_TRUE(why.find("degree") != std::string::npos || why.find("terms") != std::string::npos ||
                why.find("expand") != std::string::npos || why.find("too large") != std::string::npos)
        << why;
  }
  const AnswerJudge judge("2x+3y=6", "yについて解こう", {{"y=-k3k2kx+2", true}});
  EXPECT_EQ(judge.judge("y=" + sum.substr(0, kLongestCodes - 2)).kind, UnlistedVerdict::Unforeseen);
}

// Square-free parts by plain trial division, to hold the fast split to.
SquareSplit slowSplit(std::int64_t n) {
  SquareSplit s;
  s.free = n;
  for (std::int64_t p = 2; p * p <= s.free; ++p)
    while (s.free % (p * p) == 0) s.free /= p * p, s.root *= p;
  return s;
}

TEST(MathsBounds, SquareSplitIsExactUpToTheLargestRadicand) {
  for (std::int64_t n = 1; n <= 30000; ++n) {
    const SquareSplit fast = splitSquare(n), slow = slowSplit(n);
    ASSERT_EQ(fast.root, slow.root) << n;
    ASSERT_EQ(fast.free, slow.free) << n;
  }
  struct Split {
    std::int64_t n, root, free;
  };
  const Split cases[] = {
      {kLargestRadicand, 1'000'000, 1},                   // 10^12 = (10^6)²
      {999'999'999'989, 1, 999'999'999'989},              // the largest prime below 10^12
      {999'966'000'289, 999'983, 1},                      // a prime near 10^6, squared
      {999'962'000'357, 1, 999'962'000'357},              // two distinct primes near 10^6
      {998'696'708'677, 10'007, 9'973},                   // 10007² · 9973: a square left after trial division
      {10'000'600'009, 100'003, 1},                       // a prime above 10^5, squared
      {549'755'813'888, 1 << 19, 2},                      // 2^39
      {2LL * 3 * 5 * 7 * 11 * 13 * 17 * 19 * 23 * 29 * 31, 1, 2LL * 3 * 5 * 7 * 11 * 13 * 17 * 19 * 23 * 29 * 31},
      {72, 6, 2},
  };
  for (const Split& c : cases) {
    SCOPED_TRACE(c.n);
    const SquareSplit s = splitSquare(c.n);
    EXPECT_EQ(s.root, c.root);
    EXPECT_EQ(s.free, c.free);
    EXPECT_EQ(s.root * s.root * s.free, c.n);
  }
  for (std::int64_t n : {std::int64_t{0}, std::int64_t{-4}, kLargestRadicand + 1, std::int64_t{1} << 62})
    EXPECT_THROW(splitSquare(n), CannotCheck) << n;
}

}  // namespace
