// Advanced problems (MON23): square roots, expanding and factorising, quadratic equations and the
// function y = ax². Each kind draws its numbers so that the answer is tidy (whole numbers,
// small reduced fractions, small square-free radicands) and lists the slips pupils make most.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "problem.h"

namespace mongen {

namespace {

const std::string kCalc = "次の計算をしなさい。";
const std::string kRootForm = "次の数を、a√bの形に直しなさい。";
const std::string kRationalise = "次の数の分母を有理化しなさい。";
const std::string kExpand = "次の式を展開しなさい。";
const std::string kFactor = "次の式を因数分解しなさい。";
const std::string kSolve = "次の方程式を解き、x=の形で答えよ。";
const std::string kSolvePm = "次の方程式を解き、±を使ってx=の形で答えよ。";
const std::string kSolveTwo = "次の方程式を解き、x=の形で小さい順に,で区切って答えよ。";

const std::string kSign = "符号に気をつけよう";
const std::string kOther = "もう1つの解は？";
const std::string kAscending = "小さい順に書こう";
const std::string kSimplerRoot = "√の中を簡単にしよう";
const std::string kMiddle = "まん中の項を忘れたよ";
const std::string kDouble = "まん中の項は2倍だよ";
const std::string kFurther = "まだ因数分解できるよ";
const std::string kUsePm = "±を使って書こう";

// The square-free radicands the problems are built on.
const std::vector<int> kFree = {2, 3, 5, 6, 7};
const std::vector<int> kFreeWide = {2, 3, 5, 6, 7, 10, 11, 13, 14, 15};

long long Gcd(long long a, long long b) { return std::gcd(std::llabs(a), std::llabs(b)); }

// √n as a problem writes it: r12r; c√n: 3r2r, -r5r.
std::string Rt(long long n) { return "r" + Int(n) + "r"; }
std::string CRt(long long c, long long n) { return (c == 1 ? "" : c == -1 ? "-" : Int(c)) + Rt(n); }

// c√n in its simplest form (c may be a fraction); 0 when c is.
std::string RootOf(Q c, long long n) {
  if (c.sign() == 0) return "0";
  const auto [s, t] = maths::splitSquare(n);
  return Root(c * Q(s), t);
}

// a + b√r with the root term first: 2r3r+3, -r2r-1.
std::string SurdRootFirst(long long a, long long b, long long r) {
  return Root(Q(b), r) + (a > 0 ? "+" : "") + Int(a);
}

// The answer a + b√t (t square-free), with the root term first as the other fair order.
void SurdIs(Problem& p, long long a, long long b, long long t) {
  p.right(Surd(a, b, t));
  if (a != 0 && b != 0) p.right(SurdRootFirst(a, b, t));
}
// A slip a + b√t, unless it is the right value ra + rb√t.
void SurdSlip(Problem& p, long long a, long long b, long long t, long long ra, long long rb, const std::string& why) {
  if (a != ra || b != rb) p.slip(Surd(a, b, t), why);
}

// A whole or fractional value with its sign slip.
void ValueIs(Problem& p, Q v) {
  p.valueIs(v);
  if (v.sign() != 0) p.slip(Num(-v), kSign);
}

// mx + n (or with another letter) as a polynomial: 3x-2, -x+5.
std::string Lin(long long m, long long n, const std::string& var = "x") { return Poly({{Q(m), var}, {Q(n), ""}}); }
// ax² + bx + c.
std::string Quad(long long a, long long b, long long c) { return Poly({{Q(a), "x2j"}, {Q(b), "x"}, {Q(c), ""}}); }
// (x+a) with a whole; (mx+n) in general.
std::string Br(long long m, long long n) { return "(" + Lin(m, n) + ")"; }

// Two different roots: ascending is right (with the other fair form of negative fractions),
// the other order is a form slip.
void TwoRoots(Problem& p, Q a, Q b) {
  if (b < a) std::swap(a, b);
  p.right("x=" + Num(a) + "," + Num(b));
  if (!NumAlt(a).empty() || !NumAlt(b).empty())
    p.right("x=" + (NumAlt(a).empty() ? Num(a) : NumAlt(a)) + "," + (NumAlt(b).empty() ? Num(b) : NumAlt(b)));
  p.form("x=" + Num(b) + "," + Num(a), kAscending);
}
// Two wrong roots in either order (the other order is no other mistake), unless they are the
// right pair.
void TwoSlip(Problem& p, Q a, Q b, Q ra, Q rb, const std::string& why) {
  if (b < a) std::swap(a, b);
  if (rb < ra) std::swap(ra, rb);
  if (a == b || (a == ra && b == rb)) return;
  p.slip("x=" + Num(a) + "," + Num(b), why);
  p.slip("x=" + Num(b) + "," + Num(a), why);
}

// x = (u ± v√t)/d, reduced; t square-free and above 1, v > 0, d > 0.
struct PlusMinus {
  long long u, v, t, d;
};
PlusMinus Reduce(long long u, long long v, long long t, long long d) {
  const auto [s, f] = maths::splitSquare(t);
  v *= s, t = f;
  const long long g = std::gcd(std::gcd(std::llabs(u), v), d);
  return {u / g, v / g, t, d / g};
}
std::string Over(long long d, const std::string& top) { return d == 1 ? top : "k" + Int(d) + "k" + top + "k"; }
std::string PmCodes(const PlusMinus& x) {
  return "x=" + Over(x.d, (x.u != 0 ? Int(x.u) : "") + "p" + Root(Q(x.v), x.t));
}
// The ± answer; the same two values written apart, in either order, are right but not the form
// asked.
void PmIs(Problem& p, const PlusMinus& x) {
  p.right(PmCodes(x));
  const std::string low = Over(x.d, Surd(x.u, -x.v, x.t)), high = Over(x.d, Surd(x.u, x.v, x.t));
  p.form("x=" + low + "," + high, kUsePm);
  p.form("x=" + high + "," + low, kUsePm);
}

// y = ax² as the notation writes it: y=2x2j, y=-k2k1kx2j.
std::string Parabola(Q a) { return "y=" + Coef(a, "x2j", true); }
// The values a of y = ax² is drawn from: a whole or a simple fraction.
Q DrawA(Rng& r) {
  static const std::vector<Q> as = {Q(1), Q(2), Q(3), Q(4), Q(1, 2), Q(1, 3), Q(1, 4), Q(2, 3), Q(3, 2), Q(3, 4)};
  return r.pick(as) * Q(r.sign());
}

// Whole roots p ≠ q, both nonzero, within ±lim.
std::pair<int, int> WholeRoots(Rng& r, int lim) {
  for (;;) {
    const int a = r.nonzero(-lim, lim), b = r.nonzero(-lim, lim);
    if (a != b && a != -b) return {std::min(a, b), std::max(a, b)};
  }
}

// The usual slips of a quadratic solved by factorising, roots p and q.
void FactorSlips(Problem& p, Q a, Q b) {
  TwoSlip(p, -a, -b, a, b, kSign);
  p.slip("x=" + Num(std::max(a, b, [](Q x, Q y) { return x < y; })), kOther);
}

}  // namespace

void AddAdvancedKinds() {
  AddUsualRemark(kSign);
  // √a × √b whose value is whole
  AddKind("a-root-mul", [](Rng& r) {
    const int t = r.pick(kFree), u = r.range(1, 3), v = r.range(1, 4);
    const int a = t * u * u, b = t * v * v;
    Problem p{kCalc, Rt(a) + "*" + Rt(b), {}};
    const int value = t * u * v;
    p.right(Int(value));
    p.form(Rt(a * b), "√をはずそう");
    p.slip(Int(a * b), "√の中の数どうしの積だよ");
    if (a + b != value) p.slip(Int(a + b), "かけ算だよ");
    return p;
  });

  // √n written as a√b
  AddKind("a-root-simplify", [](Rng& r) {
    int s, t;
    do s = r.range(2, 7), t = r.pick(kFreeWide);
    while (s * s * t > 300);
    const int n = s * s * t;
    Problem p{kRootForm, Rt(n), {}};
    p.right(Root(Q(s), t));
    for (int f = 2; f < s; ++f)
      if (s % f == 0) p.form(CRt(f, n / (f * f)), kSimplerRoot);
    if (s != t) p.slip(CRt(t, s), "外に出すのは2乗した数の方だよ");
    p.slip(CRt(s * s, t), "2乗のまま外に出したよ");
    return p;
  });

  // a√b × c√d simplified
  AddKind("a-root-mul2", [](Rng& r) {
    for (;;) {
      const int b = r.pick(kFreeWide), d = r.pick(kFreeWide);
      const auto [s, t] = maths::splitSquare(b * d);
      if (s == 1) continue;
      const int a = r.range(1, 5), c = r.range(1, 4) * r.sign();
      if (a == 1 && std::abs(c) == 1) continue;
      const std::string right = c < 0 ? "(" + CRt(c, d) + ")" : CRt(c, d);
      Problem p{kCalc, CRt(a, b) + "*" + right, {}};
      const Q coef(a * c);
      p.right(RootOf(coef, b * d));
      p.form(Root(coef, b * d), kSimplerRoot);
      if (t != 1) p.slip(Root(coef, t), "外に出した" + Int(s) + "もかけよう");
      if (c < 0) p.slip(RootOf(-coef, b * d), kSign);
      return p;
    }
  });

  // a√b ÷ √c and a√b ÷ d√c simplified
  AddKind("a-root-div", [](Rng& r) {
    for (;;) {
      const int c = r.pick(kFree), q = r.pick(std::vector<int>{2, 3, 5, 6, 7, 8, 12, 18, 20, 24, 27});
      const int d = r.pick(std::vector<int>{1, 1, 2, 3}), e = r.range(1, 4), a = d * e;
      const int b = c * q;
      if (a > 1 && maths::splitSquare(b).root > 1) continue;  // a coefficient stands only before a simple root
      if (maths::splitSquare(b).free == 1 || c == q) continue;
      // a divisor with a coefficient is bracketed: 12√6÷(3√2), never read as (12√6÷3)×√2
      const std::string divisor = d == 1 ? Rt(c) : "(" + CRt(d, c) + ")";
      Problem p{kCalc, CRt(a, b) + "/" + divisor, {}};
      p.right(RootOf(Q(e), q));
      if (maths::splitSquare(q).root > 1) p.form(CRt(e, q), kSimplerRoot);
      if (d > 1) p.slip(RootOf(Q(a), q), "係数どうしもわろう");
      p.slip(RootOf(Q(e), b * c), "√の中はわり算だよ");
      return p;
    }
  });

  // √m ± √n (± √k): the same root after simplifying
  AddKind("a-root-add", [](Rng& r) {
    for (;;) {
      const int t = r.pick(kFree), s1 = r.range(1, 5), s2 = r.range(1, 5), sg = r.sign();
      if (s1 == s2 || (s1 == 1 && s2 == 1)) continue;
      const int m = s1 * s1 * t, n = s2 * s2 * t;
      const bool third = r.coin();
      const int s3 = third ? r.range(1, 3) : 0, sg3 = r.sign();
      const int total = s1 + sg * s2 + sg3 * s3;
      if (total == 0 || m > 200 || n > 200) continue;
      std::string text = Rt(m) + (sg > 0 ? "+" : "-") + Rt(n);
      if (third) text += (sg3 > 0 ? "+" : "-") + CRt(s3, t);
      Problem p{kCalc, text, {}};
      p.right(Root(Q(total), t));
      if (!third && m + sg * n > 0) {
        const int under = m + sg * n;  // the sum taken under one root: wrong unless it happens to agree
        if (under != total * total * t) p.slip(Rt(under), "√の中どうしはたせないよ");
      }
      for (const int wrong : {s1 - sg * s2 + sg3 * s3, s1 + sg * s2 - sg3 * s3})
        if (wrong != total && wrong != 0) p.slip(Root(Q(wrong), t), kSign);
      return p;
    }
  });

  // a/√b and √a/√b with the denominator rationalised
  AddKind("a-rationalise", [](Rng& r) {
    for (;;) {
      // The bar must reach past the root below it to show: c√a over √b, or a over c√b.
      const int b = r.pick(kFree);
      if (r.range(0, 3) == 0) {  // c√a/√b = c√(ab)/b
        const int a = r.pick(kFree), c = r.range(2, 5);
        if (a == b) continue;
        Problem p{kRationalise, "k" + Rt(b) + "k" + CRt(c, a) + "k", {}};
        p.right(RootOf(Q(c, b), a * b));
        p.slip(RootOf(Q(c), a * b), "分母の" + Int(b) + "を忘れたよ");
        return p;
      }
      const int c = r.range(2, 3);
      const int a = r.coin() ? b * c * r.range(1, 4) : r.range(5, 30);
      Problem p{kRationalise, "k" + CRt(c, b) + "k" + Int(a) + "k", {}};
      p.right(Root(Q(a, c * b), b));
      if (Gcd(a, c * b) > 1) p.form("k" + Int(c * b) + "k" + CRt(a, b) + "k", "約分しよう");
      p.slip(Root(Q(a, c), b), "√" + Int(b) + "×√" + Int(b) + "=" + Int(b) + "だよ");
      p.slip(Root(Q(a, b), b), "分母の" + Int(c) + "を忘れたよ");
      p.slip(Root(Q(c, a), b), "分子と分母が逆だよ");
      return p;
    }
  });

  // (√a ± b)² written p + q√a
  AddKind("a-root-square", [](Rng& r) {
    const int a = r.pick(kFreeWide), b = r.nonzero(-5, 5);
    const bool numberFirst = r.coin();
    const std::string inside = numberFirst ? Int(b) + "+" + Rt(a) : Rt(a) + (b > 0 ? "+" : "") + Int(b);
    Problem p{kCalc, "(" + inside + ")2j", {}};
    const int ra = a + b * b, rb = 2 * b;
    SurdIs(p, ra, rb, a);
    p.slip(Int(a + b * b), kMiddle);
    SurdSlip(p, ra, b, a, ra, rb, kDouble);
    SurdSlip(p, ra, -rb, a, ra, rb, kSign);
    return p;
  });

  // (√a + b)(√a - b) and (c√b)²
  AddKind("a-root-conj", [](Rng& r) {
    if (r.coin()) {
      const int a = r.pick(kFreeWide), b = r.range(1, 5);
      const bool minusFirst = r.coin();
      const std::string plus = "(" + Rt(a) + "+" + Int(b) + ")", minus = "(" + Rt(a) + "-" + Int(b) + ")";
      Problem p{kCalc, minusFirst ? minus + plus : plus + minus, {}};
      ValueIs(p, Q(a - b * b));
      p.slip(Int(a + b * b), "後ろの項は2乗してひくよ");
      if (b > 1) p.slip(Int(a - b), Int(b) + "も2乗しよう");
      return p;
    }
    const int c = r.range(2, 6) * r.sign(), b = r.pick(kFreeWide);
    Problem p{kCalc, "(" + CRt(c, b) + ")2j", {}};
    p.right(Int(c * c * b));
    p.slip(Int(std::abs(c) * b), "係数も2乗しよう");
    p.slip(Int(-c * c * b), "2乗すると正になるよ");
    p.slip(CRt(c * c, b), "√の2乗で√がとれるよ");
    return p;
  });

  // x² = k and cx² = d with whole roots ±a
  AddKind("a-quad-sq", [](Rng& r) {
    const int a = r.range(2, 12), form = r.range(0, 2);
    Problem p{kSolvePm, "", {}};
    int c = 1;
    if (form == 0) {
      p.notation = "x2j=" + Int(a * a);
    } else if (form == 1) {
      p.notation = "x2j-" + Int(a * a) + "=0";
    } else {
      c = r.range(2, 5);
      if (c * a * a > 300) c = 2;
      p.notation = Int(c) + "x2j=" + Int(c * a * a);
    }
    p.right("x=p" + Int(a));
    p.form("x=-" + Int(a) + "," + Int(a), kUsePm);
    p.form("x=" + Int(a) + ",-" + Int(a), kUsePm);
    p.slip("x=" + Int(a), kOther);
    if (c > 1) p.slip("x=p" + RootOf(Q(1), c * a * a), "先に両辺を" + Int(c) + "でわろう");
    if (a * a % 2 == 0 && a * a / 2 != a) p.slip("x=p" + Int(a * a / 2), "2でわるのではないよ");
    return p;
  });

  // x² = k with k not a square: x = ±a√b
  AddKind("a-quad-sq-root", [](Rng& r) {
    for (;;) {
      const int t = r.pick(kFreeWide), s = r.range(1, 4), form = r.range(0, 2);
      const int k = s * s * t;
      if (k > 150 || (form == 2 && k > 60)) continue;
      Problem p{kSolvePm, "", {}};
      int c = 1;
      if (form == 0) {
        p.notation = "x2j=" + Int(k);
      } else if (form == 1) {
        p.notation = "x2j-" + Int(k) + "=0";
      } else {
        c = r.range(2, 4);
        p.notation = Int(c) + "x2j=" + Int(c * k);
      }
      PmIs(p, Reduce(0, 1, k, 1));
      if (s > 1) p.form("x=p" + Rt(k), kSimplerRoot);
      p.slip("x=" + Root(Q(s), t), kOther);
      if (c > 1) p.slip("x=p" + RootOf(Q(1), c * k), "先に両辺を" + Int(c) + "でわろう");
      return p;
    }
  });

  // √a×√b ± √c and √a÷√b ± c√d: one root at the end
  AddKind("a-root-mixed", [](Rng& r) {
    for (;;) {
      const int t = r.pick(kFree), m = r.pick(std::vector<int>{2, 3, 5, 6}), w = r.range(1, 2);
      const int v = r.range(1, 4), sg = r.sign();
      std::string first;
      int u;
      if (r.coin()) {  // √(m t w²) × √m = m w √t
        if (m == t) continue;
        u = m * w;
        first = r.coin() ? Rt(m * t * w * w) + "*" + Rt(m) : Rt(m) + "*" + Rt(m * t * w * w);
      } else {  // √(m u² t) ÷ √m = u √t
        u = r.range(1, 3);
        if (u == 1 && m == t) continue;
        first = Rt(m * u * u * t) + "/" + Rt(m);
      }
      const int total = u + sg * v;
      if (total == 0) continue;
      const std::string second = r.coin() && v > 1 ? Rt(v * v * t) : CRt(v, t);
      Problem p{kCalc, first + (sg > 0 ? "+" : "-") + second, {}};
      p.right(Root(Q(total), t));
      if (u - sg * v != 0) p.slip(Root(Q(u - sg * v), t), kSign);
      if (u != 1 && 1 + sg * v != 0) p.slip(Root(Q(1 + sg * v), t), "√の外に出す数を見直そう");
      return p;
    }
  });

  // s√t ± b/√t simplified (the fraction rationalised first)
  AddKind("a-rationalise-add", [](Rng& r) {
    for (;;) {
      const int t = r.pick(kFree), s = r.range(1, 5), v = r.range(1, 5), sg = r.sign();
      const int total = s + sg * v;
      if (total == 0) continue;
      const std::string first = r.coin() && s > 1 && s * s * t <= 150 ? Rt(s * s * t) : CRt(s, t);
      // 2vt/(2√t): the bar reaches past the root's overline
      const std::string frac = "k2" + Rt(t) + "k" + Int(2 * v * t) + "k";
      const bool fracFirst = r.range(0, 3) == 0 && sg > 0;
      Problem p{kCalc, fracFirst ? frac + "+" + first : first + (sg > 0 ? "+" : "-") + frac, {}};
      p.right(Root(Q(total), t));
      if (s + sg * v * t != total && s + sg * v * t != 0)
        p.slip(Root(Q(s + sg * v * t), t), "分母を有理化してみよう");
      if (s - sg * v != 0) p.slip(Root(Q(s - sg * v), t), kSign);
      return p;
    }
  });

  // (x+a)(x+b) and (ax+b)(cx+d) expanded
  AddKind("a-expand", [](Rng& r) {
    Problem p{kExpand, "", {}};
    if (r.coin()) {
      int a, b;
      do a = r.nonzero(-9, 9), b = r.nonzero(-9, 9);
      while (a == -b);
      p.notation = Br(1, a) + Br(1, b);
      p.right(Quad(1, a + b, a * b));
      if (a * b != a + b) p.slip(Quad(1, a * b, a + b), "和と積が入れかわったよ");
      p.slip(Quad(1, a + b, -a * b), "数どうしの積の符号は？");
      p.slip(Quad(1, 0, a * b), kMiddle);
      return p;
    }
    int a, b, c, d;
    do a = r.range(1, 4), b = r.nonzero(-6, 6), c = r.range(1, 4), d = r.nonzero(-6, 6);
    while ((a == 1 && c == 1) || Gcd(a, b) > 1 || Gcd(c, d) > 1 || a * d + b * c == 0);
    p.notation = Br(a, b) + Br(c, d);
    p.right(Quad(a * c, a * d + b * c, b * d));
    p.slip(Quad(a * c, 0, b * d), kMiddle);
    if (a * d - b * c != 0) p.slip(Quad(a * c, a * d - b * c, b * d), kSign);
    if (a * d != a * d + b * c) p.slip(Quad(a * c, a * d, b * d), "かけ忘れた項があるよ");
    return p;
  });

  // (x+a)(x-a) and (ax+b)(ax-b) expanded
  AddKind("a-expand-conj", [](Rng& r) {
    int m, n;
    do m = r.range(0, 2) == 0 ? r.range(2, 5) : 1, n = r.range(1, 9);
    while (Gcd(m, n) > 1);
    const bool minusFirst = r.coin();
    Problem p{kExpand, minusFirst ? Br(m, -n) + Br(m, n) : Br(m, n) + Br(m, -n), {}};
    p.right(Quad(m * m, 0, -n * n));
    p.slip(Quad(m * m, 0, n * n), kSign);
    if (n > 1) p.slip(Quad(m * m, 0, -n), "数も2乗しよう");
    p.slip(Quad(m * m, -2 * m * n, -n * n), "まん中の項は消えるよ");
    if (m > 1) p.slip(Quad(m, 0, -n * n), "係数も2乗しよう");
    return p;
  });

  // (x±a)² and (ax+b)² expanded
  AddKind("a-expand-sq", [](Rng& r) {
    int m, n;
    do m = r.range(0, 1) == 0 ? r.range(2, 5) : 1, n = r.nonzero(-9, 9);
    while (Gcd(m, n) > 1);
    Problem p{kExpand, Br(m, n) + "2j", {}};
    p.right(Quad(m * m, 2 * m * n, n * n));
    p.slip(Quad(m * m, 0, n * n), kMiddle);
    p.slip(Quad(m * m, m * n, n * n), kDouble);
    p.slip(Quad(m * m, 2 * m * n, -n * n), "2乗した数は正だよ");
    if (m > 1) p.slip(Quad(m, 2 * m * n, n * n), "係数も2乗しよう");
    return p;
  });

  // (x+a)² = k and (x+a)² - k = 0 with whole roots
  AddKind("a-quad-shift", [](Rng& r) {
    const int a = r.nonzero(-8, 8), s = r.range(1, 9);
    const bool zero = r.coin();
    Problem p{kSolveTwo, Br(1, a) + "2j" + (zero ? "-" + Int(s * s) + "=0" : "=" + Int(s * s)), {}};
    const Q x1(-a - s), x2(-a + s);
    TwoRoots(p, x1, x2);
    TwoSlip(p, Q(a - s), Q(a + s), x1, x2, kSign);
    p.slip("x=" + Num(x2), kOther);
    if (s > 1) TwoSlip(p, Q(-a - s * s), Q(-a + s * s), x1, x2, "2乗して" + Int(s * s) + "になる数だよ");
    return p;
  });

  // x² + bx + c = 0 by factorising
  AddKind("a-quad-factor", [](Rng& r) {
    const auto [x1, x2] = WholeRoots(r, 9);
    const int b = -(x1 + x2), c = x1 * x2;
    Problem p{kSolveTwo, "", {}};
    if (r.range(0, 3) == 0 && b != 0)
      p.notation = Quad(1, b, 0) + "=" + Int(-c);
    else
      p.notation = Quad(1, b, c) + "=0";
    TwoRoots(p, Q(x1), Q(x2));
    FactorSlips(p, Q(x1), Q(x2));
    return p;
  });

  // kx(mx+n), ky(mx+n) and k(x²+bx+c) with nothing more to take out
  AddKind("a-factor-common", [](Rng& r) {
    const int form = r.range(0, 2);
    for (;;) {
      const int k = r.range(form == 2 ? 2 : 1, 6), m = r.range(1, 4), n = r.nonzero(-9, 9);
      if (Gcd(m, n) > 1 || (form == 0 && k == 1 && m == 1)) continue;
      Problem p{kFactor, "", {}};
      if (form == 2) {  // k(x² + mx·sign + n): the bracket must not factorise further
        const int b = m * r.sign(), c = n;
        const int disc = b * b - 4 * c;
        if (disc == 0 || (disc > 0 && maths::splitSquare(disc).free == 1)) continue;  // a square (0 too): it would factorise
        p.notation = Quad(k, k * b, k * c);
        p.right(Int(k) + "(" + Quad(1, b, c) + ")");
        p.slip(Int(k) + "(" + Quad(1, k * b, k * c) + ")", "かっこの中も" + Int(k) + "でわろう");
        p.slip(Int(k) + "(" + Quad(1, -b, c) + ")", kSign);
        return p;
      }
      const std::string var = form == 0 ? "x" : "y";
      p.notation = form == 0 ? Poly({{Q(k * m), "x2j"}, {Q(k * n), "x"}}) : Poly({{Q(k * m), "xy"}, {Q(k * n), "y"}});
      const std::string out = (k == 1 ? "" : Int(k)) + var;
      p.right(out + "(" + Lin(m, n) + ")");
      if (k > 1) p.form(var + "(" + Lin(k * m, k * n) + ")", "共通因数" + Int(k) + "もくくろう");
      if (k > 1) p.slip(out + "(" + Lin(m, k * n) + ")", "かっこの中も" + Int(k) + "でわろう");
      p.slip(out + "(" + Lin(m, -n) + ")", kSign);
      return p;
    }
  });

  // x² + bx = 0, ax² + bx = 0 and x² = bx
  AddKind("a-quad-zero", [](Rng& r) {
    const int b = r.nonzero(-12, 12), form = r.range(0, 2);
    Problem p{kSolveTwo, "", {}};
    int k = 1;
    if (form == 0) {
      p.notation = Quad(1, -b, 0) + "=0";
    } else if (form == 1) {
      k = r.range(2, 5);
      p.notation = Quad(k, -k * b, 0) + "=0";
    } else {
      p.notation = "x2j=" + Lin(b, 0);
    }
    TwoRoots(p, Q(0), Q(b));
    p.slip("x=" + Int(b), form == 2 ? "xでわると解が1つ消えるよ" : "x=0も解だよ");
    TwoSlip(p, Q(0), Q(-b), Q(0), Q(b), kSign);
    if (k > 1) TwoSlip(p, Q(0), Q(k * b), Q(0), Q(b), "かっこの中も" + Int(k) + "でわろう");
    return p;
  });

  // (x+a)² = k with k not a square: x = -a ± √k
  AddKind("a-quad-shift-root", [](Rng& r) {
    for (;;) {
      const int a = r.nonzero(-7, 7), t = r.pick(kFreeWide), s = r.range(1, 3);
      const int k = s * s * t;
      if (k > 60) continue;
      Problem p{kSolvePm, Br(1, a) + "2j=" + Int(k), {}};
      PmIs(p, Reduce(-a, 1, k, 1));
      if (s > 1) p.form("x=" + Int(-a) + "p" + Rt(k), kSimplerRoot);
      p.slip(PmCodes(Reduce(a, 1, k, 1)), kSign);
      p.slip("x=" + Surd(-a, s, t), kOther);
      return p;
    }
  });

  // (mx - n)² = 0 written out: one root
  AddKind("a-quad-double", [](Rng& r) {
    for (;;) {
      const int m = r.range(0, 2) == 0 ? r.range(2, 4) : 1, n = r.nonzero(-9, 9);
      const int k = m == 1 && r.range(0, 2) == 0 ? r.range(2, 3) : 1;
      if (Gcd(m, n) > 1) continue;
      Problem p{kSolve, Quad(k * m * m, -2 * k * m * n, k * n * n) + "=0", {}};
      const Q x(n, m);
      p.xIs(x);
      p.xSlip(-x, x, kSign);
      if (m > 1) p.xSlip(Q(n), x, "xの係数でわろう");
      return p;
    }
  });

  // (√a + √b)², (√a - √b)² and (√a - √b)(√a + √b)
  AddKind("a-root-expr", [](Rng& r) {
    for (;;) {
      const std::vector<int> radicands = {2, 3, 5, 6, 7, 10, 15};
      const int a = r.pick(radicands), b = r.pick(radicands);
      if (a == b) continue;
      const int form = r.range(0, 2);
      if (form == 2) {
        const bool minusFirst = r.coin();
        const std::string plus = "(" + Rt(a) + "+" + Rt(b) + ")", minus = "(" + Rt(a) + "-" + Rt(b) + ")";
        Problem p{kCalc, minusFirst ? minus + plus : plus + minus, {}};
        ValueIs(p, Q(a - b));
        p.slip(Int(a + b), "後ろの項は2乗してひくよ");
        return p;
      }
      const auto [s, t] = maths::splitSquare(a * b);
      if (t == 1 || t > 35) continue;
      const int sg = form == 0 ? 1 : -1;
      Problem p{kCalc, "(" + Rt(a) + (sg > 0 ? "+" : "-") + Rt(b) + ")2j", {}};
      SurdIs(p, a + b, 2 * sg * s, t);
      p.slip(Int(a + b), kMiddle);
      SurdSlip(p, a + b, sg * s, t, a + b, 2 * sg * s, kDouble);
      SurdSlip(p, a + b, -2 * sg * s, t, a + b, 2 * sg * s, kSign);
      return p;
    }
  });

  // x² + bx + c factorised
  AddKind("a-factor", [](Rng& r) {
    const auto [x1, x2] = WholeRoots(r, 9);
    Problem p{kFactor, Quad(1, -(x1 + x2), x1 * x2), {}};
    p.right(Br(1, -x1) + Br(1, -x2));
    p.right(Br(1, -x2) + Br(1, -x1));
    p.slip(Br(1, x1) + Br(1, x2), kSign);
    if (x1 * x2 > 0) p.slip(Br(1, -x1) + Br(1, x2), "数の積の符号を見直そう");
    return p;
  });

  // x² + bx + c = 0 with b even: x = -b/2 ± √(b²/4 - c)
  AddKind("a-quad-formula-even", [](Rng& r) {
    for (;;) {
      const int m = r.nonzero(-6, 6), c = r.range(-20, 20);
      const int dq = m * m - c;  // a quarter of the discriminant
      if (dq <= 1 || maths::splitSquare(dq).free == 1 || maths::splitSquare(dq).free > 50 || c == 0) continue;
      Problem p{kSolvePm, Quad(1, 2 * m, c) + "=0", {}};
      const PlusMinus x = Reduce(-m, 1, dq, 1);
      PmIs(p, x);
      p.form("x=" + Over(2, Int(-2 * m) + "p" + RootOf(Q(2), dq)), "約分しよう");
      if (maths::splitSquare(dq).root > 1) p.form("x=" + Int(-m) + "p" + Rt(dq), kSimplerRoot);
      p.slip(PmCodes(Reduce(m, 1, dq, 1)), kSign);
      if (m * m + c > 1 && maths::splitSquare(m * m + c).free != 1) p.slip(PmCodes(Reduce(-m, 1, m * m + c, 1)), "√の中の符号を見直そう");
      return p;
    }
  });

  // x² + bx + c = 0 with b odd: x = (-b ± √D)/2
  AddKind("a-quad-formula-odd", [](Rng& r) {
    for (;;) {
      const int b = r.range(-4, 4) * 2 + 1, c = r.range(-12, 12);
      const int disc = b * b - 4 * c;
      if (c == 0 || disc <= 1 || maths::splitSquare(disc).free == 1 || maths::splitSquare(disc).free > 60) continue;
      Problem p{kSolvePm, Quad(1, b, c) + "=0", {}};
      PmIs(p, Reduce(-b, 1, disc, 2));
      p.slip(PmCodes(Reduce(b, 1, disc, 2)), kSign);
      const int wrong = b * b + 4 * c;  // 4ac with the wrong sign
      if (wrong > 1 && maths::splitSquare(wrong).free != 1) p.slip(PmCodes(Reduce(-b, 1, wrong, 2)), "√の中を見直そう");
      p.slip(PmCodes(Reduce(-b, 1, disc, 1)), "2aでわるのを忘れたよ");
      return p;
    }
  });

  // k(x - p)(x - q) = 0 written out: a common factor first
  AddKind("a-quad-common", [](Rng& r) {
    const auto [x1, x2] = WholeRoots(r, 7);
    const int k = r.range(2, 5) * (r.range(0, 3) == 0 ? -1 : 1);
    Problem p{kSolveTwo, Quad(k, -k * (x1 + x2), k * x1 * x2) + "=0", {}};
    TwoRoots(p, Q(x1), Q(x2));
    FactorSlips(p, Q(x1), Q(x2));
    return p;
  });

  // ax² + bx + c = 0 with a from 2 to 5: the formula
  AddKind("a-quad-formula-a", [](Rng& r) {
    for (;;) {
      const int a = r.range(2, 5), b = r.nonzero(-7, 7), c = r.nonzero(-9, 9);
      const int disc = b * b - 4 * a * c;
      if (disc <= 1 || disc > 150 || maths::splitSquare(disc).free == 1 || maths::splitSquare(disc).free > 60 || std::gcd(std::gcd(a, std::abs(b)), std::abs(c)) > 1) continue;
      Problem p{kSolvePm, Quad(a, b, c) + "=0", {}};
      const PlusMinus x = Reduce(-b, 1, disc, 2 * a);
      PmIs(p, x);
      const auto [s, t] = maths::splitSquare(disc);
      if (x.d != 2 * a) p.form("x=" + Over(2 * a, Int(-b) + "p" + Root(Q(s), t)), "約分しよう");
      p.slip(PmCodes(Reduce(b, 1, disc, 2 * a)), kSign);
      p.slip(PmCodes(Reduce(-b, 1, disc, 2)), "分母は2aだよ");
      const int wrong = b * b + 4 * a * c;
      if (wrong > 1 && maths::splitSquare(wrong).free != 1) p.slip(PmCodes(Reduce(-b, 1, wrong, 2 * a)), "√の中を見直そう");
      return p;
    }
  });

  // roots, brackets and rationalising together (a fraction 2wt/(2√t), so that its bar shows)
  AddKind("a-root-hard", [](Rng& r) {
    for (;;) {
      const int t = r.pick(kFree), v = r.nonzero(-5, 5), w = r.range(1, 6);
      if (r.coin()) {  // √t(√t + v) + w t/√t = t + (v + w)√t
        const int sg = r.sign();
        const int rb = v + sg * w;
        Problem p{kCalc, Rt(t) + "(" + Rt(t) + (v > 0 ? "+" : "") + Int(v) + ")" + (sg > 0 ? "+" : "-") + "k2" + Rt(t) + "k" +
                             Int(2 * w * t) + "k",
                  {}};
        SurdIs(p, t, rb, t);
        SurdSlip(p, 1, rb, t, t, rb, "√" + Int(t) + "×√" + Int(t) + "=" + Int(t) + "だよ");
        SurdSlip(p, t, v + sg * w * t, t, t, rb, "分母を有理化しよう");
        return p;
      }
      // (√t + v)² - w t/√t = t + v² + (2v - w)√t
      const int rb = 2 * v - w;
      Problem p{kCalc, "(" + Rt(t) + (v > 0 ? "+" : "") + Int(v) + ")2j-k2" + Rt(t) + "k" + Int(2 * w * t) + "k", {}};
      SurdIs(p, t + v * v, rb, t);
      SurdSlip(p, t + v * v, v - w, t, t + v * v, rb, kDouble);
      SurdSlip(p, t + v * v, -w, t, t + v * v, rb, kMiddle);
      SurdSlip(p, t + v * v, 2 * v + w, t, t + v * v, rb, kSign);
      return p;
    }
  });

  // (x+a)(x+b) = c and x(x+a) = c: expand, then solve
  AddKind("a-quad-expand", [](Rng& r) {
    for (;;) {
      const int a = r.nonzero(-6, 6), b = r.range(0, 3) == 0 ? 0 : r.nonzero(-6, 6), x1 = r.range(-9, 9);
      const int x2 = -(a + b) - x1;
      const int c = a * b - x1 * x2;
      if (c == 0 || a == b || x1 == x2 || std::abs(c) > 40 || std::abs(x2) > 12) continue;
      Problem p{kSolveTwo, (b == 0 ? "x" : Br(1, b)) + Br(1, a) + "=" + Int(c), {}};
      TwoRoots(p, Q(x1), Q(x2));
      TwoSlip(p, Q(-x1), Q(-x2), Q(x1), Q(x2), kSign);
      TwoSlip(p, Q(c - a), Q(c - b), Q(x1), Q(x2), "右辺を0にしてから解こう");
      return p;
    }
  });

  // (x±a)² and x² - a² factorised
  AddKind("a-factor-sq", [](Rng& r) {
    const int n = r.range(1, 9), m = r.range(0, 3) == 0 ? r.range(2, 3) : 1;
    if (r.coin() || Gcd(m, n) > 1) {
      const int a = n * r.sign();
      Problem p{kFactor, Quad(1, 2 * a, a * a), {}};
      p.right(Br(1, a) + "2j");
      p.form(Br(1, a) + Br(1, a), "同じ因数は2乗で書こう");
      p.slip(Br(1, -a) + "2j", kSign);
      p.slip(Br(1, a) + Br(1, -a), "符号を見直そう");
      return p;
    }
    Problem p{kFactor, Quad(m * m, 0, -n * n), {}};
    p.right(Br(m, n) + Br(m, -n));
    p.right(Br(m, -n) + Br(m, n));
    p.slip(Br(m, -n) + "2j", "和と差の積になるよ");
    if (m > 1) p.slip(Br(m * m, n) + Br(m * m, -n), "xの係数を見直そう");
    return p;
  });

  // a(x-p)(x-q), a(x+b)(x-b) and a(x-b)² factorised fully
  AddKind("a-factor-full", [](Rng& r) {
    const int k = r.range(2, 5), form = r.range(0, 2);
    int x1, x2;
    if (form == 0) std::tie(x1, x2) = WholeRoots(r, 7);
    else if (form == 1) x1 = -r.range(1, 7), x2 = -x1;
    else x1 = x2 = r.nonzero(-7, 7);
    Problem p{kFactor, Quad(k, -k * (x1 + x2), k * x1 * x2), {}};
    const std::string K = Int(k);
    if (x1 == x2) {
      p.right(K + Br(1, -x1) + "2j");
      p.form(K + "(" + Quad(1, -2 * x1, x1 * x1) + ")", kFurther);
      p.slip(K + Br(1, x1) + "2j", kSign);
      p.slip(Br(1, -x1) + "2j", "共通因数" + K + "を忘れたよ");
      return p;
    }
    p.right(K + Br(1, -x1) + Br(1, -x2));
    p.right(K + Br(1, -x2) + Br(1, -x1));
    p.form(K + "(" + Quad(1, -(x1 + x2), x1 * x2) + ")", kFurther);
    p.form(Br(k, -k * x1) + Br(1, -x2), "共通因数" + K + "をくくり出そう");
    p.slip(K + Br(1, x1) + Br(1, x2), kSign);
    p.slip(Br(1, -x1) + Br(1, -x2), "共通因数" + K + "を忘れたよ");
    return p;
  });
  // y = ax²: y for a given x
  AddKind("a-sq-value", [](Rng& r) {
    for (;;) {
      const Q a = DrawA(r), x(a.den() == 4 ? 2 * r.nonzero(-3, 3) : a.den() * r.nonzero(-4, 4));
      const Q y = a * x * x;
      if (!y.isInteger() || std::llabs(y.num()) > 80 || x == Q(1)) continue;
      Problem p{"次の関数で、x=" + Num(x) + "のときのyの値を求めよ。", Parabola(a), {}};
      p.valueIs(y);
      p.form("y=" + Num(y), "yの値だけを書こう");
      p.slip(Num(-y), x.sign() < 0 ? "(" + Num(x) + ")の2乗は正だよ" : "aの符号を見直そう");
      if (!(a * x * Q(2) == y)) p.slip(Num(a * x * Q(2)), "2乗は同じ数を2回かけるよ");
      if (!(a * a * x * x == y)) p.slip(Num(a * a * x * x), "2乗するのはxだけだよ");
      return p;
    }
  });

  // y = ax² through a point: a
  AddKind("a-sq-const", [](Rng& r) {
    for (;;) {
      const Q a = DrawA(r), x(r.range(2, 4) * r.sign());
      const Q y = a * x * x;
      if (!y.isInteger()) continue;
      Problem p{"次の関数のグラフが点(" + Num(x) + ", " + Num(y) + ")を通るとき、aの値を求め、a=の形で答えよ。", "y=ax2j", {}};
      p.right("a=" + Num(a));
      if (!NumAlt(a).empty()) p.right("a=" + NumAlt(a));
      p.form(Num(a), "a=の形で書こう");
      for (const auto& [wrong, why] : {std::pair{y / x, std::string("xの値は2乗して代入しよう")},
                                       std::pair{x * x / y, std::string("分母と分子が逆だよ")},
                                       std::pair{y / (x * Q(2)), std::string("2乗は2回かけることだよ")}})
        if (!(wrong == a)) p.slip("a=" + Num(wrong), why);
      return p;
    }
  });

  // y = ax²: the rate of change as x goes from p to q
  AddKind("a-sq-rate", [](Rng& r) {
    for (;;) {
      const Q a = DrawA(r);
      const int p0 = r.range(-6, 5), q0 = r.range(p0 + 1, 6);
      const Q from(p0), to(q0), rate = a * (from + to);
      const Q dy = a * (to * to - from * from);
      if (!rate.isInteger() || !(a * from * from).isInteger() || !(a * to * to).isInteger() || rate.sign() == 0) continue;
      Problem p{"次の関数で、xが" + Int(p0) + "から" + Int(q0) + "まで増加するときの変化の割合を求めよ。", Parabola(a), {}};
      p.valueIs(rate);
      for (const auto& [wrong, why] : {std::pair{dy, std::string("xの増加量でわろう")},
                                       std::pair{a, std::string("変化の割合は一定ではないよ")},
                                       std::pair{from + to, std::string("aをかけ忘れたよ")},
                                       std::pair{-rate, std::string("yの増加量÷xの増加量だよ")}})
        if (!(wrong == rate)) p.slip(Num(wrong), why);
      return p;
    }
  });
}

}  // namespace mongen
