// Beginner problems (MON21): signed numbers, expressions and their values, linear equations, proportion.
// Each kind draws its numbers so that the answer is tidy, and lists the slips pupils make most.
#include <cstdlib>
#include <numeric>
#include <vector>

#include "problem.h"

namespace mongen {

namespace {

const std::string kCalc = "次の計算をしなさい。";
// The two Frac wordings add the request to reduce, and go with number answers and x values that
// can be fractions. Kinds whose equation has fractions but whose x comes out whole keep kSolve.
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
  p.valueIs(v);
  // Zero is its own negative, so a sign slip for it would list the right answer as a wrong one.
  if (v.sign() != 0) p.slip(Num(-v), kSign);
}

// ax + b written with its terms in order: 3x-5, -x+2, 4x.
std::string Lin(long long a, long long b) { return Poly({{Q(a), "x"}, {Q(b), ""}}); }

// ax + b with decimals: 0.3x-1.2, -0.5x+2; b = 0 leaves the number out.
std::string DecLin(Q a, Q b) {
  // The size is taken apart from the sign so that a coefficient of ±1 can lose its digit and keep
  // its minus: -1 gives -x, and -0.5 with b=2 gives -0.5x+2. The x is written even if a is zero,
  // so a side without x must go through Dec instead.
  const Q m = a.sign() < 0 ? -a : a;
  std::string out = (a.sign() < 0 ? "-" : "") + (m == Q(1) ? "" : Dec(m)) + "x";
  if (b.sign() != 0) out += (b.sign() < 0 ? "-" : "+") + Dec(b.sign() < 0 ? -b : b);
  return out;
}

// The text of a problem whose letter x is given: "x=-3のとき" in the text names the value.
std::string When(Q x) { return "x=" + Num(x) + "のとき"; }

// A value asked for by itself: the number is right, "y=" before it right in value only.
void YValueIs(Problem& p, Q v) {
  p.valueIs(v);
  p.form("y=" + Num(v), "yの値だけを書こう");
}
// A constant asked for as a=...: the number alone is right in value only.
void AIs(Problem& p, Q a) {
  p.right("a=" + Num(a));
  // NumAlt is empty when there is no second way to write the number; without the test a bare "a="
  // would be listed as right.
  if (!NumAlt(a).empty()) p.right("a=" + NumAlt(a));
  p.form(Num(a), "a=の形で書こう");
}
// Lists a wrong constant with its remark, unless the slip happens to land on the right value,
// where one text would be both right and wrong.
void ASlip(Problem& p, Q wrong, Q right, const std::string& remark) {
  if (!(wrong == right)) p.slip("a=" + Num(wrong), remark);
}
// The constant of a proportion: a fraction like -3/4 twice in three, else whole from ±2 to ±9.
Q Proportion(Rng& r) {
  if (r.range(0, 2) == 0) return Q(r.range(2, 9) * r.sign());
  // Q reduces, so a draw like 4/2 turns out whole and is drawn again. A draw like 2/4 comes back
  // as 1/2, so callers must take the denominator from the result when they choose x.
  for (;;)
    if (const Q a(r.nonzero(-5, 5), r.range(2, 5)); !a.isInteger()) return a;
}
// The question of y for a given x, with the sign slip.
Problem AskY(Q x, const std::string& function, Q y) {
  // The request to reduce is added only when y is a fraction, so the wording must be chosen from
  // the finished y.
  const std::string reduce = y.isInteger() ? "" : "分数は約分して答えよ。";
  Problem p{"次の式で、" + When(x) + "のyの値を求めよ。" + reduce, function, {}};
  YValueIs(p, y);
  // There is no zero test here, unlike in ValueIs. The callers draw both the constant and x
  // nonzero, so y is never 0 and its negative is a different number.
  p.slip(Num(-y), kSign);
  return p;
}
// y = a/x as the notation writes it: kxk12k, -kxk6k.
std::string Inverse(long long a) { return std::string(a < 0 ? "-" : "") + "kxk" + Int(std::llabs(a)) + "k"; }

}  // namespace

// Registers one generator per kind under its name. A generator draws numbers, mostly the answer
// first and the problem from it, then writes the notation, the accepted answers and the slips.
// Each slip is worked out by following the wrong method on the same numbers, so a change to a
// problem's formula must be carried into its slips. Where a draw breaks a rule of the kind, the
// loop starts again with fresh numbers. In the notation, a fraction is k, denominator, k,
// numerator, k, and the digit before j is an exponent.
void AddBeginnerKinds() {
  AddUsualRemark(kSign);
  // (±a)+(±b)
  AddKind("b-add", [](Rng& r) {
    const int a = r.nonzero(-9, 9), b = r.nonzero(-9, 9);
    Problem p{kCalc, Signed(a) + "+" + Signed(b), {}};
    ValueIs(p, Q(a + b));
    // With a and b nonzero, a-b differs from both a+b and its negative: (-3)+(+5) has the answer
    // 2, the sign slip -2 and this slip -8.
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
    // The quotient is drawn first and the dividend made from it, so the division comes out whole:
    // q=-4 and b=3 give (-12)/(+3).
    const int q = r.range(2, 9) * r.sign(), b = r.range(2, 9) * r.sign();
    Problem p{kCalc, Signed(q * b) + "/" + Signed(b), {}};
    ValueIs(p, Q(q));
    return p;
  });
  // a+b-c with signed terms written without brackets: -5+8-3
  AddKind("b-add3", [](Rng& r) {
    const int a = r.nonzero(-15, 15), b = r.nonzero(-15, 15), c = r.nonzero(-15, 15);
    // A negative number brings its own minus from Int, so only positive terms need a plus put in
    // front: -5, 8, -3 give -5+8-3.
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
    // Since b/c is q, the value is a*q: a=3, c=-2, q=4 make b=-8, and (+3)*(-8)/(-2) is 12.
    ValueIs(p, Q(a * q));
    return p;
  });
  // (-a)², -a², (-a)³ and a number times a power
  AddKind("b-pow", [](Rng& r) {
    // Cubes are drawn only for bases 2 and 3, which keeps the power at 27 or less. The third form
    // squares whatever e says.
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
      // For an odd exponent (-a)³ and -a³ are equal, so taking the minus into the base is a
      // mistake only when e is even: -3² is -9, and the slip gives 9.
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
    // Working from left to right: 3+4*(-2) is -5, but the slip gives 7*(-2)=-14. The two differ by
    // a(c-1), which is never 0 because a is nonzero and c is at least 2 in size.
    p.slip(Int((minus ? a - b : a + b) * c), kOrder);
    return p;
  });
  // x + a = b and x - a = b
  AddKind("b-eq-add", [](Rng& r) {
    const int x = r.nonzero(-12, 12), a = r.nonzero(-12, 12);
    Problem p{kSolve, Lin(1, a) + "=" + Int(x + a), {}};
    p.xIs(Q(x));
    // The right side is x+a, so adding a instead of taking it away gives x+2a: x-5=-2 has the
    // answer 3, and the slip gives -7.
    p.xSlip(Q(x + 2 * a), Q(x), kMoveSign);
    p.xSlip(Q(-x), Q(x), kSign);
    return p;
  });
  // ax = b
  AddKind("b-eq-mul", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), x = r.nonzero(-9, 9);
    Problem p{kSolve, Lin(a, 0) + "=" + Int(a * x), {}};
    p.xIs(Q(x));
    // The slip takes the coefficient away instead of dividing by it: 4x=12 gives 8 instead of 3.
    p.xSlip(Q(a * x - a), Q(x), "両辺を" + Int(a) + "でわろう");
    p.xSlip(Q(-x), Q(x), kSign);
    return p;
  });
  // (-a)²-b×(c-d) and -a²+b×(-c): powers and brackets before the rest
  AddKind("b-order2", [](Rng& r) {
    const int a = r.range(2, 5), b = r.range(2, 5), c = r.range(1, 9), d = r.range(1, 9);
    Problem p{kCalc, "", {}};
    if (r.coin()) {
      p.notation = "(-" + Int(a) + ")2j-" + Int(b) + "*(" + Int(c) + "-" + Int(d) + ")";
      ValueIs(p, Q(a * a - b * (c - d)));
      // In C++ -a * a is the negative square, which is the mistake meant here. With a=3, b=2, c=1,
      // d=5 the value is 9-2*(-4)=17, and this slip gives -9+8=-1.
      p.slip(Int(-a * a - b * (c - d)), "(-" + Int(a) + ")の2乗は正だよ");
      p.slip(Int((a * a - b) * (c - d)), kOrder);
    } else {
      p.notation = "-" + Int(a) + "2j+" + Int(b) + "*(-" + Int(c) + ")";
      ValueIs(p, Q(-a * a - b * c));
      p.slip(Int(a * a - b * c), "2乗するのは" + Int(a) + "だけだよ");
    }
    return p;
  });
  // p/q ± r/s
  AddKind("b-fracadd", [](Rng& r) {
    static const std::vector<int> dens{2, 3, 4, 5, 6, 8, 9, 10, 12};
    for (;;) {
      const int q = r.pick(dens), s = r.pick(dens);
      // Equal denominators are drawn again, because the slip below is about failing to find a
      // common one.
      if (q == s) continue;
      const Q a(r.range(1, q - 1) * r.sign(), q), b(r.range(1, s - 1) * r.sign(), s);
      if (!(a.den() == q && b.den() == s)) continue;  // keep the fractions as written reduced
      const bool minus = r.coin();
      const Q v = minus ? a - b : a + b;
      if (v.sign() == 0) continue;
      Problem p{kCalcFrac, JoinApart(Operand(a), minus ? "-" : "+", Operand(b), "+"), {}};
      ValueIs(p, v);
      // Tops and bottoms are added separately: 1/2+1/3 gives 2/5 instead of 5/6. It is listed only
      // if it misses the true value.
      const Q naive(minus ? a.num() - b.num() : a.num() + b.num(), a.den() + b.den());
      if (!(naive == v)) p.slip(Num(naive), "分母をそろえてから計算しよう");
      return p;
    }
  });
  // ax+b+cx+d
  AddKind("b-collect", [](Rng& r) {
    for (;;) {
      const int a = r.nonzero(-9, 9), b = r.nonzero(-9, 9), c = r.nonzero(-9, 9), d = r.nonzero(-9, 9);
      // If the x terms cancelled, no letter would be left in the answer.
      if (a + c == 0) continue;
      Problem p{kSimplify, Poly({{Q(a), "x"}, {Q(b), ""}, {Q(c), "x"}, {Q(d), ""}}), {}};
      p.right(Poly({{Q(a + c), "x"}, {Q(b + d), ""}}));
      if (a - c != a + c) p.slip(Poly({{Q(a - c), "x"}, {Q(b + d), ""}}), "符号ごとまとめよう");
      // The slip merges unlike terms: 3x+5-x+2 is 2x+7, and the slip gives 9x. When the numbers
      // cancel, the merged term would be the right answer itself, hence the test.
      if (b + d != 0) p.slip(Poly({{Q(a + c + b + d), "x"}}), "文字の項と数の項は別々だよ");
      return p;
    }
  });
  // a(bx+c)
  AddKind("b-distrib", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), b = r.nonzero(-5, 5), c = r.nonzero(-9, 9);
    Problem p{kSimplify, Int(a) + "(" + Lin(b, c) + ")", {}};
    p.right(Lin(a * b, a * c));
    // Only the first term gets multiplied: -3(2x-4) is -6x+12, and this slip gives -6x-4. As a is
    // at least 2 in size and c is nonzero, it meets neither the answer nor the sign slip.
    p.slip(Lin(a * b, c), kBracketAll);
    p.slip(Lin(a * b, -a * c), kSign);
    return p;
  });
  // ax+b=c
  AddKind("b-eq-2step", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), x = r.nonzero(-9, 9), b = r.nonzero(-15, 15);
    const int c = a * x + b;
    Problem p{kSolve, Lin(a, b) + "=" + Int(c), {}};
    p.xIs(Q(x));
    // For 3x+5=-1 the answer is -2. Moving 5 without changing its sign gives (-1+5)/3=4/3, and the
    // next slip stops at -6, before dividing.
    p.xSlip(Q(c + b, a), Q(x), kMoveSign);
    p.xSlip(Q(c - b), Q(x), kDivide);
    return p;
  });
  // ax+b=cx+d
  AddKind("b-eq-both", [](Rng& r) {
    for (;;) {
      const int a = r.range(1, 9) * r.sign(), c = r.range(1, 9) * r.sign(), x = r.nonzero(-9, 9);
      const int b = r.nonzero(-12, 12);
      // With equal coefficients x would drop out and the equation would not determine it.
      if (a == c) continue;
      const int d = a * x + b - c * x;
      Problem p{kSolve, Lin(a, b) + "=" + Lin(c, d), {}};
      p.xIs(Q(x));
      p.xSlip(Q(d + b, a - c), Q(x), kMoveSign);
      // Moving cx without a sign change leaves a+c as the divisor, so a sum of 0 must be left out.
      // For 5x+3=2x-3, where x is -2, this gives -6/7.
      if (a + c != 0) p.xSlip(Q(d - b, a + c), Q(x), "xの項の符号も変わるよ");
      return p;
    }
  });
  // a(x+b)±c(x+d)
  AddKind("b-distrib2", [](Rng& r) {
    const int a = r.range(2, 6), c = r.range(2, 6), b = r.nonzero(-9, 9), d = r.nonzero(-9, 9);
    const bool minus = r.coin();
    // s carries the sign between the brackets, so one formula gives the answer for both operators.
    const int s = minus ? -1 : 1;
    Problem p{kSimplify, Int(a) + "(" + Lin(1, b) + ")" + (minus ? "-" : "+") + Int(c) + "(" + Lin(1, d) + ")", {}};
    p.right(Lin(a + s * c, a * b + s * c * d));
    // After a minus, the slip fails to turn the second number: 5(x+2)-3(x-4) is 2x+22, and the
    // slip gives 2x-2. After a plus, it leaves that number unmultiplied: 5(x+2)+3(x-4) is 8x-2,
    // and the slip gives 8x+6.
    if (minus) p.slip(Lin(a - c, a * b + c * d), "-" + Int(c) + "をかけると符号が変わる");
    else p.slip(Lin(a + c, a * b + d), kBracketAll);
    return p;
  });
  // a(x+b)=c
  AddKind("b-eq-bracket", [](Rng& r) {
    const int a = r.range(2, 6) * r.sign(), b = r.nonzero(-9, 9), x = r.nonzero(-9, 9);
    const int c = a * (x + b);
    Problem p{kSolve, Int(a) + "(" + Lin(1, b) + ")=" + Int(c), {}};
    p.xIs(Q(x));
    // For 3(x-4)=-6, where x is 2, this slip solves 3x-4=-6 and gets -2/3. The next one divides
    // correctly to x-4=-2 but then moves 4 with the wrong sign and gets -6.
    p.xSlip(Q(c - b, a), Q(x), kBracketAll);
    p.xSlip(Q(c, a) + Q(b), Q(x), kMoveSign);
    return p;
  });
  // ax+b=c with a fraction for x
  AddKind("b-eq-fracans", [](Rng& r) {
    for (;;) {
      // m is the value of ax, so x is m/a. Drawing m instead of x is what lets x be a fraction,
      // and m being nonzero allows the upside-down slip a/m. For a=4, m=-6, b=1 the equation is
      // 4x+1=-5 with x=-3/2, and that slip gives -2/3.
      const int a = r.range(2, 9) * r.sign(), m = r.nonzero(-20, 20), b = r.nonzero(-9, 9);
      if (m % a == 0) continue;
      const int c = m + b;
      Problem p{kSolveFrac, Lin(a, b) + "=" + Int(c), {}};
      p.xIs(Q(m, a));
      p.xSlip(Q(a, m), Q(m, a), "分母と分子が逆だよ");
      p.xSlip(Q(c + b, a), Q(m, a), kMoveSign);
      return p;
    }
  });
  // fractions multiplied and divided
  AddKind("b-fracmul", [](Rng& r) {
    for (;;) {
      auto frac = [&r] {
        const int q = r.range(2, 6);
        return Q(r.range(1, 5) * r.sign(), q);
      };
      const Q a = frac(), b = frac(), c = frac();
      // c is drawn and tested before the coin decides whether the problem uses it, so a whole c
      // also causes a new draw in the two-number form.
      if (a.isInteger() || b.isInteger() || c.isInteger()) continue;
      const bool three = r.coin();
      const Q v = three ? a * b / c : a / b;
      // Bounds the size of the reduced answer; anything above 30 in the numerator or denominator
      // is drawn again.
      if (std::abs(v.num()) > 30 || v.den() > 30) continue;
      Problem p{kCalcFrac, three ? JoinApart(Operand(a) + "*" + Operand(b), "/", Operand(c), "+") : JoinApart(Operand(a), "/", Operand(b), "+"), {}};
      ValueIs(p, v);
      // The slip multiplies by the divisor without inverting it: (2/3)/(4/5) is 5/6, and the slip
      // gives 8/15. A result equal to -v is left out below because ValueIs has already listed it
      // with the sign remark.
      const Q naive = three ? a * b * c : a * b;
      if (!(naive == v) && !(naive == -v)) p.slip(Num(naive), "わる数は逆数にしてかけよう");
      return p;
    }
  });
  // (p/q)x±(r/s)x (+ a number)
  AddKind("b-expr-frac", [](Rng& r) {
    for (;;) {
      const Q a(r.range(1, 5) * r.sign(), r.range(2, 6)), b(r.range(1, 5) * r.sign(), r.range(2, 6));
      if (a.isInteger() || b.isInteger() || a.den() == b.den()) continue;
      const Q v = a + b;
      if (v.sign() == 0) continue;
      const int k = r.coin() ? r.nonzero(-9, 9) : 0;
      Problem p{kSimplify, Poly({{a, "x"}, {Q(k), ""}, {b, "x"}}), {}};
      const std::string plain = Poly({{v, "x"}, {Q(k), ""}});
      // Stays empty when the coefficient is whole, and the loop that registers the answers passes
      // over empty strings.
      std::string over;
      if (!v.isInteger()) {  // (5/6)x may also be written 5x/6
        const long long n = std::llabs(v.num());
        const std::string top = (n == 1 ? "" : Int(n)) + "x";
        // The minus stands before the fraction and the x goes into its numerator: v=-5/6 with k=4
        // gives -k6k5xk+4.
        over = (v.sign() < 0 ? "-" : "") + ("k" + Int(v.den()) + "k" + top + "k") + (k ? Coef(Q(k), "", false) : "");
      }
      // and a negative coefficient with its minus in the numerator, as a value may have it
      for (const std::string& r : {plain, over, MinusInside(plain), MinusInside(over)})
        if (!r.empty()) p.right(r);
      const Q naive(a.num() + b.num(), a.den() + b.den());
      if (!(naive == v)) p.slip(Poly({{naive, "x"}, {Q(k), ""}}), "分母をそろえてから計算しよう");
      return p;
    }
  });
  // (p/q)x+b=(r/s)x+d
  AddKind("b-eq-frac-coef", [](Rng& r) {
    for (;;) {
      const Q a(r.range(1, 5) * r.sign(), r.range(2, 5)), c(r.range(1, 5) * r.sign(), r.range(2, 5));
      if (a.isInteger() || c.isInteger() || a == c) continue;
      const long long l = std::lcm(a.den(), c.den());
      // x is a multiple of both denominators, so ax and cx are whole and d comes out whole too.
      const Q x(l * r.nonzero(-3, 3));
      const int b = r.nonzero(-9, 9);
      const Q d = a * x + Q(b) - c * x;
      if (!d.isInteger() || d.sign() == 0) continue;
      Problem p{kSolve, Poly({{a, "x"}, {Q(b), ""}}) + "=" + Poly({{c, "x"}, {d, ""}}), {}};
      p.xIs(x);
      // The x terms are multiplied by l but the numbers are not, which makes the wrong result x/l.
      // For (1/2)x+1=(1/3)x+3, x is 12 and l is 6, so the slip gives 2.
      p.xSlip((d - Q(b)) / (Q(l) * (a - c)), x, "数の項にも" + Int(l) + "をかけよう");
      return p;
    }
  });
  // (x+a)/b=(x+c)/d
  AddKind("b-eq-frac3", [](Rng& r) {
    for (;;) {
      const int b = r.range(2, 6), d = r.range(2, 6), a = r.nonzero(-9, 9), x = r.nonzero(-12, 12);
      if (b == d) continue;
      // Cross-multiplying gives d(x+a)=b(x+c), so c is this value over b, and it must be whole,
      // nonzero and at most 12 in size. For b=2, d=3, x=4, a=2 it is 10, so c=5 and both sides
      // equal 3. Equal denominators were refused above because x would cancel.
      const int top = d * (x + a) - b * x;
      if (top % b != 0 || top / b == 0 || std::abs(top / b) > 12) continue;
      const int c = top / b;
      Problem p{kSolve, "k" + Int(b) + "k" + Lin(1, a) + "k=k" + Int(d) + "k" + Lin(1, c) + "k", {}};
      p.xIs(Q(x));
      // Each side is multiplied by its own denominator instead of the other one: (x+2)/2=(x+5)/3
      // becomes 2(x+2)=3(x+5), which gives -11 instead of 4. The next slip multiplies only the x
      // and gives 3.
      p.xSlip(Q(d * c - b * a, b - d), Q(x), "かける数が逆だよ");
      p.xSlip(Q(c - a, d - b), Q(x), "分子の全部にかけよう");
      return p;
    }
  });
  // powers and fractions: (±p/q)²×r±s/t, p/q÷(-r/s)+t
  AddKind("b-num-frac", [](Rng& r) {
    for (;;) {
      const Q a(r.range(1, 3) * -1, r.range(2, 4)), b(r.range(1, 5), r.range(2, 6));
      if (a.isInteger() || b.isInteger()) continue;
      Problem p{kCalcFrac, "", {}};
      Q v;
      if (r.coin()) {
        // k is a multiple of the squared denominator, so a²k is whole and b supplies the only
        // fraction. The denominator is read after reduction: -2/4 counts as -1/2 and needs a
        // multiple of 4.
        const int k = int(a.den() * a.den()) * r.range(1, 3);
        const bool minus = r.coin();
        p.notation = "(" + Num(a) + ")2j*" + Int(k) + (minus ? "-" : "+") + Num(b);
        v = a * a * Q(k) + (minus ? -b : b);
        const Q naive = -(a * a) * Q(k) + (minus ? -b : b);
        ValueIs(p, v);
        if (!(naive == v)) p.slip(Num(naive), "2乗すると正になるよ");
      } else {
        const int t = r.nonzero(-5, 5);
        p.notation = Num(b) + "/(" + Num(a) + ")" + (t > 0 ? "+" : "") + Int(t);
        v = b / a + Q(t);
        ValueIs(p, v);
        const Q naive = b * a + Q(t);
        if (!(naive == v)) p.slip(Num(naive), "わる数は逆数にしてかけよう");
      }
      // The size can be judged only once either branch has set v; the problem built so far is then
      // thrown away with its slips.
      if (std::abs(v.num()) > 60 || v.den() > 24) continue;
      return p;
    }
  });
  // (ax+b)/c-(dx+e)/f=g
  AddKind("b-eq-frac-both", [](Rng& r) {
    for (;;) {
      const int c = r.range(2, 6), f = r.range(2, 6);
      if (c == f) continue;
      const int a = r.range(1, 4), d = r.range(1, 4), b = r.nonzero(-9, 9), e = r.nonzero(-9, 9), x = r.nonzero(-9, 9);
      const Q v = Q(a * x + b, c) - Q(d * x + e, f);
      const long long l = std::lcm(c, f);
      // This is the coefficient of x once both sides are multiplied by l. Zero would leave no x to
      // solve for, and would be a divisor in the slips.
      const Q coef = Q(l / c * a - l / f * d);
      if (!v.isInteger() || coef.sign() == 0) continue;
      Problem p{kSolve, JoinApart("k" + Int(c) + "k" + Lin(a, b) + "k", "-", "k" + Int(f) + "k" + Lin(d, e) + "k") + "=" + Num(v), {}};
      p.xIs(Q(x));
      // The minus reaches only the x of the second numerator. For (3x+1)/2-(x-2)/3=7, x is 5 and l
      // is 6: the true sum is (42-3-4)/7, and the slip gives (42-3+4)/7=43/7. The next slip leaves
      // the right side at 7 and gets 0.
      p.xSlip((v * Q(l) - Q(l / c * b) - Q(l / f * e)) / coef, Q(x), "ひく時は全部の符号が変わる");
      p.xSlip((v - Q(l / c * b) + Q(l / f * e)) / coef, Q(x), "右辺にも" + Int(l) + "をかけよう");
      return p;
    }
  });
  // a(x+b)-c(x-d)=e
  AddKind("b-eq-big-bracket", [](Rng& r) {
    for (;;) {
      const int a = r.range(2, 7), c = r.range(2, 7), b = r.nonzero(-9, 9), d = r.nonzero(-9, 9), x = r.nonzero(-12, 12);
      if (a == c) continue;
      const int e = a * (x + b) - c * (x - d);
      Problem p{kSolve, Int(a) + "(" + Lin(1, b) + ")-" + Int(c) + "(" + Lin(1, -d) + ")=" + Int(e), {}};
      p.xIs(Q(x));
      // Taking -c times -d as negative turns the last sign: 5(x+1)-2(x-3)=23 has (23-5-6)/3=4, and
      // the slip gives (23-5+6)/3=8.
      p.xSlip(Q(e - a * b + c * d, a - c), Q(x), "-" + Int(c) + "をかけると符号が変わる");
      return p;
    }
  });
  // (ax+b)/c-(dx+e)/f as one fraction
  AddKind("b-expr-frac2", [](Rng& r) {
    for (;;) {
      const int c = r.range(2, 6), f = r.range(2, 6);
      if (c == f) continue;
      const int a = r.range(1, 5), d = r.range(1, 5), b = r.nonzero(-9, 9), e = r.nonzero(-9, 9);
      const int l = std::lcm(c, f);
      const int px = l / c * a - l / f * d, pc = l / c * b - l / f * e;
      // The answer must be a single fraction in lowest terms with both an x and a number on top.
      // Only a factor shared by px, pc and l could be cancelled, so the gcd runs over all three.
      // (x+3)/2-(x+1)/3 gives 1, 7 and 6, which is (x+7)/6.
      if (px == 0 || pc == 0 || std::gcd(std::gcd(std::abs(px), std::abs(pc)), l) != 1) continue;
      Problem p{"次の計算をして、1つの分数で答えなさい。", JoinApart("k" + Int(c) + "k" + Lin(a, b) + "k", "-", "k" + Int(f) + "k" + Lin(d, e) + "k"), {}};
      p.oneFractionIs(l, {{Q(px), "x"}, {Q(pc), ""}});
      const int wrong = l / c * b + l / f * e;
      if (wrong != pc) p.slip("k" + Int(l) + "k" + Lin(px, wrong) + "k", "ひく時は全部の符号が変わる");
      return p;
    }
  });
  // the value of an expression in x: x=-3のとき 2x+5, 7-3x, 2x²-5, x²+4x
  AddKind("b-value", [](Rng& r) {
    const int form = r.range(0, 3);
    // The forms with a square take only negative x, so that the sign of the square matters.
    const int x = form < 2 ? r.nonzero(-6, 6) : -r.range(1, 5);
    Problem p{When(Q(x)) + "、次の式の値を求めよ。", "", {}};
    if (form < 2) {  // ax + b, or b + ax written number first
      const int a = r.range(2, 9) * r.sign(), b = r.nonzero(-9, 9);
      p.notation = form == 0 ? Lin(a, b) : Int(b) + Coef(Q(a), "x", false);
      ValueIs(p, Q(a * x + b));
      // A negative x put in without its minus: 2x+5 at x=-3 is -1, and the slip gives 11. For a
      // positive x the slip reads 2x as 2+x instead.
      if (x < 0) p.slip(Int(-a * x + b), "負の数はかっこをつけて代入しよう");
      else p.slip(Int(a + x + b), Int(a) + "xは" + Int(a) + "×xのことだよ");
      return p;
    }
    const int k = form == 2 ? r.nonzero(-3, 3) : 1, b = r.nonzero(-9, 9);
    p.notation = Poly({{Q(k), "x2j"}, {Q(b), form == 2 ? "" : "x"}});
    const int bx = form == 2 ? b : b * x;
    ValueIs(p, Q(k * x * x + bx));
    p.slip(Int(-k * x * x + bx), "(" + Int(x) + ")の2乗は正だよ");
    p.slip(Int(k * 2 * x + bx), "2乗は同じ数を2回かけるよ");
    // The slip squares the coefficient too: 2x²-5 at x=-3 is 13, and this gives 36-5=31. With k=1
    // it would be the right answer, and with k=-1 it would repeat the first slip.
    if (std::abs(k) > 1) p.slip(Int(k * k * x * x + bx), "2乗するのはxだけだよ");
    return p;
  });
  // decimals on both sides, or on one: 0.3x-1.2=0.5x+0.4, 0.2x+1.5=0.7
  AddKind("b-eq-dec", [](Rng& r) {
    for (;;) {
      const Q a(r.nonzero(-9, 9), 10), c = r.coin() ? Q(r.nonzero(-9, 9), 10) : Q(0), b(r.nonzero(-30, 30), 10);
      const int x = r.nonzero(-9, 9);
      // Equal coefficients would cancel x, and an equation with x on one side only must keep a
      // decimal as its constant on the left.
      if (a == c || (b.isInteger() && c.sign() == 0)) continue;
      const Q d = (a - c) * Q(x) + b;
      if (d.sign() == 0 && c.sign() == 0) continue;
      // When c is zero the right side is a bare number, which DecLin cannot write.
      Problem p{kSolve, DecLin(a, b) + "=" + (c.sign() == 0 ? Dec(d) : DecLin(c, d)), {}};
      p.xIs(Q(x));
      // Only the coefficients are multiplied by 10, which gives x/10. For 0.3x-1.2=0.5x+0.4, x is
      // -8 and the slip gives -0.8; the next one moves -1.2 with the wrong sign and gets 4.
      p.xSlip((d - b) / ((a - c) * Q(10)), Q(x), "数の項にも10をかけよう");
      p.xSlip((d + b) / (a - c), Q(x), kMoveSign);
      p.xSlip(Q(-x), Q(x), kSign);
      return p;
    }
  });
  // y = ax: y for a given x, a whole or a fraction
  AddKind("b-prop", [](Rng& r) {
    const Q a = Proportion(r);
    const bool frac = !a.isInteger();
    // x is a multiple of the denominator, so y is whole. For a=-3/4 and x=8, y is -6, and
    // forgetting to divide by 4 gives -24.
    const Q x(a.den() * r.nonzero(frac ? -4 : -9, frac ? 4 : 9));
    Problem p = AskY(x, "y=" + Coef(a, "x", true), a * x);
    if (frac) p.slip(Num(Q(a.num()) * x), "分母でわるのを忘れたよ");
    else p.slip(Num(a + x), "y=axだからかけ算だよ");
    return p;
  });
  // y = a/x: y for a given x, a fraction one time in three
  AddKind("b-inv", [](Rng& r) {
    for (;;) {
      const bool frac = r.range(0, 2) == 0;
      const int x = r.range(2, 6) * r.sign(), a = frac ? r.range(2, 15) * r.sign() : x * r.nonzero(-9, 9);
      const Q y(a, x);
      // Sizes of a and x that agree would make y ±1, its own reciprocal, so the upside-down slip
      // x/a would be right. The last test refuses a y that is not of the sort frac asks for, such
      // as 12/4 when a fraction is wanted.
      if (std::abs(a) < 6 || std::abs(a) == std::abs(x) || frac == y.isInteger()) continue;
      Problem p = AskY(Q(x), "y=" + Inverse(a), y);
      p.slip(Num(Q(a * x)), "反比例はaをxでわるよ");
      p.slip(Num(Q(x, a)), "分母と分子が逆だよ");
      return p;
    }
  });
  // the constant of y = ax from a point of its graph
  AddKind("b-prop-const", [](Rng& r) {
    for (;;) {
      const Q a = Proportion(r);
      const Q x(a.den() * r.nonzero(-3, 3));
      // At x=±1 the constant can be read off as ±y with no division.
      if (x == Q(1) || x == Q(-1)) continue;
      const Q y = a * x;
      Problem p{"次の比例のグラフが点(" + Num(x) + ", " + Num(y) + ")を通るとき、比例定数aを求め、a=の形で答えよ。", "y=ax", {}};
      AIs(p, a);
      // Dividing the wrong way round gives 1/a: the point (8, -6) has a=-3/4, and the slip gives
      // -4/3.
      ASlip(p, x / y, a, "a=y÷xで求めよう");
      ASlip(p, -a, a, kSign);
      return p;
    }
  });
  // the constant of y = a/x from a point of its graph
  AddKind("b-inv-const", [](Rng& r) {
    for (;;) {
      const int x = r.nonzero(-6, 6), y = r.nonzero(-9, 9);
      // With x=±1 the wrong y/x equals xy, so the slip would be the right answer. For the point
      // (2, -6) the constant is -12, and the slip gives -3.
      if (std::abs(x) == 1 || std::abs(y) == 1 || std::abs(x) == std::abs(y)) continue;
      Problem p{"次の反比例のグラフが点(" + Int(x) + ", " + Int(y) + ")を通るとき、比例定数aを求め、a=の形で答えよ。", "y=kxkak", {}};
      AIs(p, Q(x * y));
      ASlip(p, Q(y, x), Q(x * y), "反比例はa=xyだよ");
      ASlip(p, Q(-x * y), Q(x * y), kSign);
      return p;
    }
  });
}

}  // namespace mongen
