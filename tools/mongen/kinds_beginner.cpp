// Beginner problems (MON21): signed numbers, linear equations, brackets, fractional coefficients.
// Each kind draws its numbers so that the answer is tidy, and lists the slips pupils make most.
#include <cstdlib>
#include <numeric>

#include "problem.h"

namespace mongen {

namespace {

const std::string kCalc = "次の計算をしなさい。";
const std::string kCalcFrac = "次の計算をしなさい。分数は約分して答えよ。";
const std::string kSimplify = "次の式を計算して、簡単な式にしなさい。";
const std::string kSolve = "次の方程式を解き、x=の形で答えよ。";
const std::string kSolveFrac = "次の方程式を解き、x=の形で答えよ。分数は約分すること。";

const std::string kSign = "符号をよく見てごらん";
const std::string kDivide = "xの係数でわるのを忘れたよ";
const std::string kMoveSign = "移項すると符号が変わるよ";
const std::string kBracketAll = "かっこの中の全部にかけよう";
const std::string kOrder = "かけ算・わり算が先だよ";

// A signed whole number as a textbook writes it in brackets: (+3), (-5).
std::string Signed(long long v) { return "(" + std::string(v > 0 ? "+" : "") + Int(v) + ")"; }

// Plain value answer with its usual sign slip.
void ValueIs(Problem& p, Q v) {
  p.right(Num(v));
  if (!NumAlt(v).empty()) p.right(NumAlt(v));
  if (v.sign() != 0) p.slip(Num(-v), kSign);
}

// ax + b written with its terms in order: 3x-5, -x+2, 4x.
std::string Lin(long long a, long long b) { return Poly({{Q(a), "x"}, {Q(b), ""}}); }

}  // namespace

void AddBeginnerKinds() {
  // (±a)+(±b)
  AddKind("b-add", [](Rng& r) {
    const int a = r.nonzero(-9, 9), b = r.nonzero(-9, 9);
    Problem p{kCalc, Signed(a) + "+" + Signed(b), {}};
    ValueIs(p, Q(a + b));
    p.slip(Int(a - b), "たし算だよ、ひいてないかな");
    return p;
  });
  // (±a)-(±b)
  AddKind("b-sub", [](Rng& r) {
    const int a = r.nonzero(-9, 9), b = r.nonzero(-9, 9);
    Problem p{kCalc, Signed(a) + "-" + Signed(b), {}};
    ValueIs(p, Q(a - b));
    p.slip(Int(a + b), "ひく数の符号を変えてたそう");
    return p;
  });
  // (±a)×(±b)
  AddKind("b-mul", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), b = r.range(2, 9) * r.sign();
    Problem p{kCalc, Signed(a) + "*" + Signed(b), {}};
    ValueIs(p, Q(a * b));
    p.slip(Int(a + b), "かけ算だよ");
    return p;
  });
  // (±ab)÷(±b)
  AddKind("b-div", [](Rng& r) {
    const int q = r.range(2, 9) * r.sign(), b = r.range(2, 9) * r.sign();
    Problem p{kCalc, Signed(q * b) + "/" + Signed(b), {}};
    ValueIs(p, Q(q));
    return p;
  });
  // a+b-c with signed terms written without brackets: -5+8-3
  AddKind("b-add3", [](Rng& r) {
    const int a = r.nonzero(-15, 15), b = r.nonzero(-15, 15), c = r.nonzero(-15, 15);
    Problem p{kCalc, Int(a) + (b > 0 ? "+" : "") + Int(b) + (c > 0 ? "+" : "") + Int(c), {}};
    ValueIs(p, Q(a + b + c));
    p.slip(Int(a - b + c), "2つ目の項の符号を見直そう");
    return p;
  });
  // (±a)×(±b)÷(±c)
  AddKind("b-muldiv3", [](Rng& r) {
    const int c = r.range(2, 6) * r.sign(), q = r.range(1, 5) * r.sign(), a = r.range(2, 6) * r.sign();
    const int b = c * q;  // b divisible by c keeps the answer whole
    Problem p{kCalc, Signed(a) + "*" + Signed(b) + "/" + Signed(c), {}};
    ValueIs(p, Q(a * q));
    return p;
  });
  // (-a)², -a², (-a)³ and a number times a power
  AddKind("b-pow", [](Rng& r) {
    const int a = r.range(2, 5), e = a <= 3 ? r.range(2, 3) : 2, form = r.range(0, 2);
    long long pw = 1;
    for (int i = 0; i < e; ++i) pw *= a;
    Problem p{kCalc, "", {}};
    if (form == 0) {  // (-a)^e
      p.notation = "(-" + Int(a) + ")" + Int(e) + "j";
      ValueIs(p, Q(e % 2 ? -pw : pw));
      p.slip(Int(-a * e), "累乗はかけ算のくり返しだよ");
    } else if (form == 1) {  // -a^e
      p.notation = "-" + Int(a) + Int(e) + "j";
      ValueIs(p, Q(-pw));
      if (e % 2 == 0) p.slip(Int(pw), "累乗するのは" + Int(a) + "だけだよ");
    } else {  // k × (-a)^2
      const int k = r.range(2, 4) * r.sign();
      p.notation = Int(k) + "*(-" + Int(a) + ")2j";
      ValueIs(p, Q(k * a * a));
      p.slip(Int(k * -a * 2), "2乗は同じ数を2回かけるよ");
    }
    return p;
  });
  // a ± b × c and a ± b ÷ c: the product first
  AddKind("b-order", [](Rng& r) {
    const int a = r.nonzero(-9, 9), b = r.range(2, 9), c = r.range(2, 6) * r.sign();
    const bool minus = r.coin();
    Problem p{kCalc, Int(a) + (minus ? "-" : "+") + Int(b) + "*" + Signed(c), {}};
    const int right = minus ? a - b * c : a + b * c;
    ValueIs(p, Q(right));
    p.slip(Int((minus ? a - b : a + b) * c), kOrder);
    return p;
  });
  // x + a = b and x - a = b
  AddKind("b-eq-add", [](Rng& r) {
    const int x = r.nonzero(-12, 12), a = r.nonzero(-12, 12);
    Problem p{kSolve, Lin(1, a) + "=" + Int(x + a), {}};
    p.xIs(Q(x));
    p.xSlip(Q(x + 2 * a), Q(x), kMoveSign);
    p.xSlip(Q(-x), Q(x), kSign);
    return p;
  });
  // ax = b
  AddKind("b-eq-mul", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), x = r.nonzero(-9, 9);
    Problem p{kSolve, Lin(a, 0) + "=" + Int(a * x), {}};
    p.xIs(Q(x));
    p.xSlip(Q(a * x - a), Q(x), "両辺を" + Int(a) + "でわろう");
    p.xSlip(Q(-x), Q(x), kSign);
    return p;
  });
}

}  // namespace mongen
