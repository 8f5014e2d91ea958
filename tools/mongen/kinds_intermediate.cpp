// Intermediate problems (MON22): decimals, fractions, monomials, linear inequalities, equations
// with decimals and pairs of equations. Each kind draws its numbers so that the answer is tidy,
// lists the slips pupils make most, and is redrawn until everything fits on the screen.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

#include "problem.h"

namespace mongen {

namespace {

const std::string kCalc = "次の計算をしなさい。";
const std::string kCalcDec = "次の計算をして、小数で答えよ。";
const std::string kCalcFrac = "次の計算をして、分数で答えよ。";
const std::string kSimplify = "次の式を計算して、簡単な式にしなさい。";
const std::string kOneFrac = "次の式を計算して、1つの分数の形で表しなさい。";
const std::string kSolve = "次の方程式を解き、x=の形で答えよ。";
const std::string kIneq = "次の不等式を解け。分数は約分して答えよ。";
const std::string kIneqWhole = "次の不等式を解け。";
const std::string kPair = "次の連立方程式を解き、x=○,y=○の形で答えよ。";

const std::string kSign = "符号に気をつけよう";
const std::string kPoint = "小数点の位置を見直そう";
const std::string kOrder = "かけ算・わり算が先だよ";
const std::string kMoveSign = "移項すると符号が変わるよ";
const std::string kTurn = "不等号の向きが変わるよ";
const std::string kNoTurn = "負の数でわるときだけ逆だよ";
const std::string kBracketAll = "かっこの中の全部にかけよう";
const std::string kAllTerms = "全部の項にかけよう";
const std::string kSwap = "xとyが入れかわっているよ";
const std::string kSignX = "xの符号を見直そう", kSignY = "yの符号を見直そう";
const std::string kReciprocal = "わる数は逆数にしてかけよう";
const std::string kSquarePos = "2乗すると正になるよ";

// ---- fitting on the screen ----

// Cells a notation takes on each line: a fraction is as wide as its longer part, a root sign
// takes a cell, a power takes none. Also counts fractions and roots.
struct Extent {
  int widest = 0, fractions = 0, roots = 0;
};
Extent Measure(const std::string& codes) {
  Extent e;
  int line = 0, part = 0, longer = 0, stage = 0;
  bool inRoot = false;
  auto finishLine = [&] { e.widest = std::max(e.widest, line); line = 0; };
  for (char c : codes) {
    if (c == '[') { finishLine(); continue; }
    if (c == 'j') continue;
    if (c == 'k') {
      if (stage == 0) stage = 1, part = 0, longer = 0, ++e.fractions;
      else if (stage == 1) stage = 2, longer = part, part = 0;
      else stage = 0, line += std::max(longer, part);
      continue;
    }
    int cells = 1;
    if (c == 'r') {
      cells = inRoot ? 0 : 1;
      if (!inRoot) ++e.roots;
      inRoot = !inRoot;
    }
    if (stage) part += cells;
    else line += cells;
  }
  finishLine();
  return e;
}
bool Fits(const std::string& codes) {
  const Extent e = Measure(codes);
  if (e.widest > 27 || e.fractions > 6 || e.roots > 5) return false;
  // the keypad and the screen have the exponents 2, 3 and 4 only
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == 'j' && (i == 0 || codes[i - 1] < '2' || codes[i - 1] > '4')) return false;
  return true;
}
bool Typeable(const std::string& codes) {
  return Fits(codes) && codes.find_first_of("*/[ ") == std::string::npos &&
         std::count(codes.begin(), codes.end(), ',') <= 1;
}
int Chars(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Registers a kind that is drawn again until its problem fits; answers that would not fit the
// answer box are left out (a right one that does not fit means drawing again).
void Add(const std::string& name, std::function<Problem(Rng&)> make) {
  AddKind(name, [name, make](Rng& r) {
    for (;;) {
      Problem p = make(r);
      if (Chars(p.text) > 34) throw std::logic_error(name + ": instruction too long");
      if (!Fits(p.notation)) continue;
      std::vector<Answer> kept;
      bool ok = true;
      for (const Answer& a : p.answers) {
        if (Chars(a.remark) > 16) throw std::logic_error(name + ": remark too long: " + a.remark);
        if (Typeable(a.codes)) kept.push_back(a);
        else if (a.kind == Answer::Right) ok = false;
      }
      if (!ok || kept.empty()) continue;
      if (kept.size() > 10) kept.resize(10);
      p.answers = kept;
      return p;
    }
  });
}

// ---- writing ----

std::string DecCoef(Q c, const std::string& var, bool first) {
  const std::string sign = c.sign() < 0 ? "-" : (first ? "" : "+");
  const Q a = c.sign() < 0 ? -c : c;
  if (!var.empty() && a == Q(1)) return sign + var;
  return sign + Dec(a) + var;
}
// A term after a sign inside a sum: +3, -1.5 (never +-)
std::string DecTerm(Q v) { return DecCoef(v, "", false); }
std::string Pow(const std::string& var, int e) {
  if (e == 0) return "";
  return e == 1 ? var : var + Int(e) + "j";
}
std::string Letters(int px, int py) { return Pow("x", px) + Pow("y", py); }
std::string Mono(Q c, int px, int py) { return Coef(c, Letters(px, py), true); }
// A monomial as the factor after × or ÷: bracketed when it is negative or more than a number.
std::string MonoFactor(Q c, int px, int py) {
  const std::string m = Mono(c, px, py);
  return (c.sign() < 0 || px + py > 0) ? "(" + m + ")" : m;
}
std::string MonoAfterTimes(Q c, int px, int py) {
  const std::string m = Mono(c, px, py);
  return c.sign() < 0 ? "(" + m + ")" : m;
}
// A monomial answer; with a fractional coefficient also the letters written over the denominator.
// A negative one also with its minus in the numerator.
void MonoIs(Problem& p, Q c, int px, int py) {
  const std::string plain = Mono(c, px, py);
  p.right(plain);
  if (c.isInteger() || px + py == 0) return;
  const long long n = std::llabs(c.num());
  const std::string over = std::string(c.sign() < 0 ? "-" : "") + "k" + Int(c.den()) + "k" + (n == 1 ? "" : Int(n)) + Letters(px, py) + "k";
  p.right(over);
  for (const std::string& r : {MinusInside(plain), MinusInside(over)})
    if (!r.empty()) p.right(r);
}
std::string Lin2(Q a, Q b, Q c) { return Poly({{a, "x"}, {b, "y"}, {c, ""}}); }

// A wrong value a pupil could really arrive at: nothing with a large denominator.
bool Plausible(Q v) { return v.den() <= 12 && std::llabs(v.num()) <= 200; }
// x = wrong, when it is a slip a pupil could really write.
void XSlip(Problem& p, Q wrong, Q right, const std::string& remark) {
  if (Plausible(wrong)) p.xSlip(wrong, right, remark);
}
void ValueIs(Problem& p, Q v) {
  p.valueIs(v);
}
// A fraction is asked for only where the answer is one.
const std::string& FractionText(Q v) { return v.isInteger() ? kCalc : kCalcFrac; }
void ValueSlip(Problem& p, Q wrong, Q right, const std::string& remark) {
  if (!(wrong == right) && wrong.den() <= 99 && std::llabs(wrong.num()) <= 200) p.slip(Num(wrong), remark);
}
bool Finite(Q v) {
  long long d = v.den();
  while (d % 2 == 0) d /= 2;
  while (d % 5 == 0) d /= 5;
  return d == 1;
}
void DecIs(Problem& p, Q v) { p.right(Dec(v)); }
void DecSlip(Problem& p, Q wrong, Q right, const std::string& remark) {
  if (!(wrong == right) && Finite(wrong)) p.slip(Dec(wrong), remark);
}
// The usual slips of a decimal answer: the sign and the point one place off.
void DecSlips(Problem& p, Q v) {
  DecSlip(p, -v, v, kSign);
  DecSlip(p, v * Q(10), v, kPoint);
  DecSlip(p, v / Q(10), v, kPoint);
}

// ---- inequalities: relation codes > < n(≦) m(≧) ----
char Turned(char rel) {
  switch (rel) {
    case '>': return '<';
    case '<': return '>';
    case 'n': return 'm';
    default: return 'n';
  }
}
char PickRel(Rng& r) { return r.pick(std::vector<char>{'>', '<', 'n', 'm'}); }
struct Sol {
  char rel;
  Q v;
};
// a x REL b solved for x.
Sol Solve(Q a, char rel, Q b) { return {a.sign() < 0 ? Turned(rel) : rel, b / a}; }
void IneqIs(Problem& p, Sol s) {
  p.right(std::string("x") + s.rel + Num(s.v));
  if (!NumAlt(s.v).empty()) p.right(std::string("x") + s.rel + NumAlt(s.v));
}
void IneqSlip(Problem& p, Sol wrong, Sol right, const std::string& remark) {
  if ((wrong.rel == right.rel && wrong.v == right.v) || !Plausible(wrong.v)) return;
  p.slip(std::string("x") + wrong.rel + Num(wrong.v), remark);
}
// The two slips of every inequality: the sign not turned (or turned for nothing), and the value's sign.
void IneqSlips(Problem& p, Q a, char rel, Q b) {
  const Sol s = Solve(a, rel, b);
  IneqSlip(p, {Turned(s.rel), s.v}, s, a.sign() < 0 ? kTurn : kNoTurn);
  IneqSlip(p, {s.rel, -s.v}, s, kSign);
}

// ---- pairs of equations ----
struct Pair {
  bool ok;
  Q x, y;
};
Pair SolvePair(Q a1, Q b1, Q c1, Q a2, Q b2, Q c2) {
  const Q det = a1 * b2 - a2 * b1;
  if (det.sign() == 0) return {false, 0, 0};
  return {true, (c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det};
}
std::string PairCodes(Q x, Q y) { return "x=" + Num(x) + ",y=" + Num(y); }
void PairIs(Problem& p, Q x, Q y) {
  p.right(PairCodes(x, y));
  if (!(x == y)) p.slip(PairCodes(y, x), kSwap);
  p.slip(PairCodes(x, -y), kSignY);
  p.slip(PairCodes(-x, y), kSignX);
}
void PairSlip(Problem& p, Pair wrong, Q x, Q y, const std::string& remark) {
  if (wrong.ok && !(wrong.x == x && wrong.y == y) && Plausible(wrong.x) && Plausible(wrong.y)) p.slip(PairCodes(wrong.x, wrong.y), remark);
}
std::string Eq(Q a, Q b, Q c) { return Lin2(a, b, 0) + "=" + Num(c); }

Q Tenths(Rng& r, int lo, int hi) { return Q(r.nonzero(lo, hi), 10); }

}  // namespace

void AddIntermediateKinds() {
  for (const std::string& usual : {kSign, kPoint, kSwap, kSignX, kSignY}) AddUsualRemark(usual);
  // a + b with decimals
  Add("i-dec-add", [](Rng& r) {
    const Q a = Tenths(r, -99, 99), b = Q(r.nonzero(-999, 999), r.coin() ? 100 : 10);
    const Q v = a + b;
    if (v.sign() == 0) return Problem{};
    Problem p{kCalcDec, Dec(a) + "+" + DecOperand(b), {}};
    DecIs(p, v);
    if (b.sign() < 0) DecSlip(p, a - b, v, "負の数をたすとへるよ");
    DecSlips(p, v);
    return p;
  });
  // a - b with decimals
  Add("i-dec-sub", [](Rng& r) {
    const Q a = Q(r.nonzero(-999, 999), r.coin() ? 100 : 10), b = Tenths(r, -99, 99);
    const Q v = a - b;
    if (v.sign() == 0) return Problem{};
    Problem p{kCalcDec, Dec(a) + "-" + DecOperand(b), {}};
    DecIs(p, v);
    DecSlip(p, a + b, v, "ひく数の符号を変えてたそう");
    DecSlips(p, v);
    return p;
  });
  // a × b with decimals
  Add("i-dec-mul", [](Rng& r) {
    const Q a = Q(r.range(2, 9) * r.sign(), 10), b = Q(r.range(11, 99) * r.sign(), r.coin() ? 10 : 1);
    const Q v = a * b;
    Problem p{kCalcDec, DecOperand(a) + "*" + DecOperand(b), {}};
    DecIs(p, v);
    DecSlips(p, v);
    return p;
  });
  // a ÷ b with decimals, the quotient a tidy decimal
  Add("i-dec-div", [](Rng& r) {
    const Q b = Q(r.range(2, 15) * r.sign(), 10), q = Q(r.range(2, 60) * r.sign(), r.coin() ? 10 : 1);
    const Q a = b * q;
    Problem p{kCalcDec, DecOperand(a) + "/" + DecOperand(b), {}};
    DecIs(p, q);
    DecSlips(p, q);
    DecSlip(p, a * b, q, "わり算だよ");
    return p;
  });
  // a + b - c, signed decimal terms without brackets
  Add("i-dec-add3", [](Rng& r) {
    const Q a = Tenths(r, -99, 99), b = Q(r.nonzero(-999, 999), 100), c = Tenths(r, -99, 99);
    const Q v = a + b + c;
    if (v.sign() == 0) return Problem{};
    Problem p{kCalcDec, Dec(a) + DecTerm(b) + DecTerm(c), {}};
    DecIs(p, v);
    DecSlip(p, a + b - c, v, "3つ目の項の符号を見直そう");
    DecSlip(p, a - b + c, v, "2つ目の項の符号を見直そう");
    DecSlip(p, -v, v, kSign);
    return p;
  });
  // a × b ÷ c with decimals
  Add("i-dec-muldiv", [](Rng& r) {
    const Q a = Q(r.range(2, 15) * r.sign(), 10), c = Q(r.range(2, 9) * r.sign(), r.coin() ? 10 : 1);
    const Q k = Q(r.range(2, 9) * r.sign(), r.coin() ? 1 : 10);
    const Q b = c * k, v = a * k;
    Problem p{kCalcDec, DecOperand(a) + "*" + DecOperand(b) + "/" + DecOperand(c), {}};
    DecIs(p, v);
    DecSlips(p, v);
    DecSlip(p, a * b * c, v, "最後はわり算だよ");
    return p;
  });
  // powers of decimals and fractions: (-0.3)², -(0.2)³, (-2/3)²
  Add("i-pow-dec", [](Rng& r) {
    const int form = r.range(0, 3);
    Problem p{kCalcDec, "", {}};
    if (form <= 1) {  // (±0.d)^e or (±1.d)^2
      const int t = r.range(1, 15);
      if (t == 10) return Problem{};
      const Q d = Q(t, 10) * Q(r.sign());
      const int e = d < Q(1) && Q(-1) < d ? r.range(2, 3) : 2;
      const Q v = e == 2 ? d * d : d * d * d;
      p.notation = "(" + Dec(d) + ")" + Int(e) + "j";
      DecIs(p, v);
      DecSlip(p, d * Q(e), v, "累乗はかけ算のくり返しだよ");
      DecSlips(p, v);
    } else if (form == 2) {  // -(0.d)^2
      const int t = r.range(1, 15);
      if (t == 10) return Problem{};
      const Q d = Q(t, 10);
      const Q v = -(d * d);
      p.notation = "-(" + Dec(d) + ")2j";
      DecIs(p, v);
      DecSlip(p, -v, v, "-は2乗の外にあるよ");
      DecSlip(p, -(d * Q(2)), v, "累乗はかけ算のくり返しだよ");
      DecSlips(p, v);
    } else {  // (±a/b)^e
      const int b = r.range(2, 7), a = r.range(1, b - 1);
      const Q f = Q(a, b) * Q(r.sign());
      if (!f.isInteger() && f.den() != b) return Problem{};
      const int e = b <= 4 ? r.range(2, 3) : 2;
      const Q v = e == 2 ? f * f : f * f * f;
      p.text = kCalcFrac;
      p.notation = "(" + Num(f) + ")" + Int(e) + "j";
      ValueIs(p, v);
      ValueSlip(p, Q(e == 2 ? a * a : a * a * a, b) * Q(v.sign()), v, "分母も累乗しよう");
      ValueSlip(p, -v, v, kSign);
      ValueSlip(p, f * Q(e), v, "累乗はかけ算のくり返しだよ");
    }
    return p;
  });
  // a ± b × c and a ± b ÷ c with decimals: the product first
  Add("i-dec-order", [](Rng& r) {
    const Q a = Tenths(r, -99, 99), c = Q(r.range(2, 40) * r.sign(), 10);
    const bool minus = r.coin(), divide = r.coin();
    const Q b = divide ? (c.sign() < 0 ? -c : c) * Q(r.range(2, 9), r.coin() ? 1 : 10) : Q(r.range(2, 9), r.coin() ? 1 : 10);
    const Q prod = divide ? b / c : b * c;
    const Q v = minus ? a - prod : a + prod;
    const Q wrongFirst = minus ? a - b : a + b;
    Problem p{kCalcDec, Dec(a) + (minus ? "-" : "+") + Dec(b) + (divide ? "/" : "*") + DecOperand(c), {}};
    DecIs(p, v);
    DecSlip(p, divide ? wrongFirst / c : wrongFirst * c, v, kOrder);
    DecSlip(p, -v, v, kSign);
    return p;
  });
  // x + a > b and friends: x moves alone
  Add("i-ineq-add", [](Rng& r) {
    const int a = r.nonzero(-15, 15), v = r.nonzero(-12, 12), form = r.range(0, 2);
    const char rel = PickRel(r);
    Problem p{kIneqWhole, "", {}};
    const std::string xa = form == 1 ? Int(a) + "+x" : Poly({{Q(1), "x"}, {Q(a), ""}});
    std::string relText(1, rel);
    if (form == 2) {  // b REL x + a, x on the right
      p.notation = Int(v + a) + relText + xa;
      const Sol s{Turned(rel), Q(v)};
      IneqIs(p, s);
      IneqSlip(p, {rel, Q(v)}, s, "xを左にすると向きが逆だよ");
      IneqSlip(p, {s.rel, Q(v + 2 * a)}, s, kMoveSign);
    } else {
      p.notation = xa + relText + Int(v + a);
      const Sol s{rel, Q(v)};
      IneqIs(p, s);
      IneqSlip(p, {rel, Q(v + 2 * a)}, s, kMoveSign);
      IneqSlip(p, {Turned(rel), Q(v)}, s, "移項しても向きは同じだよ");
    }
    return p;
  });
  // ax > b, a may be negative
  Add("i-ineq-mul", [](Rng& r) {
    const int a = r.range(1, 9) * r.sign(), b = r.nonzero(-30, 30);
    if (a == 1) return Problem{};
    const char rel = PickRel(r);
    Problem p{kIneq, Coef(Q(a), "x", true) + rel + Int(b), {}};
    IneqIs(p, Solve(Q(a), rel, Q(b)));
    IneqSlips(p, Q(a), rel, Q(b));
    if (std::abs(a) > 1) IneqSlip(p, {Solve(Q(a), rel, Q(b)).rel, Q(b - a)}, Solve(Q(a), rel, Q(b)), "両辺を" + Int(a) + "でわろう");
    return p;
  });
  // fractions multiplied and divided
  Add("i-frac-mul", [](Rng& r) {
    auto draw = [&r] {
      for (;;) {
        const Q f = Q(r.range(1, 12) * r.sign(), r.range(2, 9));
        if (!f.isInteger()) return f;
      }
    };
    const Q a = draw(), b = draw(), c = draw();
    const int form = r.range(0, 2);
    Problem p{kCalcFrac, "", {}};
    Q v, slip;
    if (form == 0) {
      p.notation = Num(a) + "*" + Operand(b);
      v = a * b;
      slip = a * b;
    } else if (form == 1) {
      p.notation = Num(a) + "/" + Operand(b);
      v = a / b;
      slip = a * b;
    } else {
      p.notation = Num(a) + "*" + Operand(b) + "/" + Operand(c);
      v = a * b / c;
      slip = a * b * c;
    }
    if (form == 0 && (v.isInteger() || std::abs(v.num()) > 20)) return Problem{};
    if (std::abs(v.num()) > 30 || v.den() > 30) return Problem{};
    p.text = FractionText(v);
    ValueIs(p, v);
    ValueSlip(p, slip, v, kReciprocal);
    ValueSlip(p, -v, v, kSign);
    return p;
  });
  // fractions and decimals together: 0.5 - 2/3 × 3/4
  Add("i-frac-mixed", [](Rng& r) {
    const Q d = Q(r.pick(std::vector<int>{1, 2, 3, 4, 5, 6, 8, 12, 15, 25, 75}) * r.sign(), r.coin() ? 10 : 100);
    const Q f = Q(r.range(1, 8), r.range(2, 9)), g = Q(r.range(1, 8) * r.sign(), r.range(2, 9));
    if (f.isInteger() || g.isInteger() || d.den() > 20) return Problem{};
    const bool minus = r.coin(), divide = r.coin();
    const Q prod = divide ? f / g : f * g;
    const Q v = minus ? d - prod : d + prod;
    if (v.den() > 40 || std::abs(v.num()) > 60) return Problem{};
    Problem p{FractionText(v), Dec(d) + (minus ? "-" : "+") + Num(f) + (divide ? "/" : "*") + Operand(g), {}};
    ValueIs(p, v);
    const Q first = minus ? d - f : d + f;
    ValueSlip(p, divide ? first / g : first * g, v, kOrder);
    if (divide) ValueSlip(p, minus ? d - f * g : d + f * g, v, kReciprocal);
    ValueSlip(p, -v, v, kSign);
    return p;
  });
  // ax + by + cx + dy collected
  Add("i-collect2", [](Rng& r) {
    const int a = r.nonzero(-9, 9), b = r.nonzero(-9, 9), c = r.nonzero(-9, 9), d = r.nonzero(-9, 9);
    if (a + c == 0 || b + d == 0) return Problem{};
    const bool yFirst = r.coin();
    const std::string n = yFirst ? Poly({{Q(a), "x"}, {Q(b), "y"}, {Q(d), "y"}, {Q(c), "x"}})
                                 : Poly({{Q(a), "x"}, {Q(b), "y"}, {Q(c), "x"}, {Q(d), "y"}});
    Problem p{kSimplify, n, {}};
    p.right(Lin2(a + c, b + d, 0));
    p.slip(Lin2(a - c, b + d, 0), "符号ごと集めよう");
    p.slip(Lin2(a + c, b - d, 0), "符号ごと集めよう");
    p.slip(Lin2(-(a + c), -(b + d), 0), kSign);
    return p;
  });
  // a(bx + cy) - d(ex + fy)
  Add("i-distrib2v", [](Rng& r) {
    const int k1 = r.range(2, 6) * r.sign(), k2 = r.range(2, 6) * r.sign();
    const int b = r.nonzero(-5, 5), c = r.nonzero(-5, 5), e = r.nonzero(-5, 5), f = r.nonzero(-5, 5);
    const int X = k1 * b + k2 * e, Y = k1 * c + k2 * f;
    if (X == 0 || Y == 0) return Problem{};
    Problem p{kSimplify,
              Int(k1) + "(" + Lin2(b, c, 0) + ")" + (k2 > 0 ? "+" : "") + Int(k2) + "(" + Lin2(e, f, 0) + ")", {}};
    p.right(Lin2(X, Y, 0));
    if (k2 < 0) p.slip(Lin2(X, k1 * c - k2 * f, 0), "後ろの項の符号に注意");
    p.slip(Lin2(X, k1 * c + (k2 > 0 ? f : -f), 0), kBracketAll);
    p.slip(Lin2(X, (k1 > 0 ? c : -c) + k2 * f, 0), kBracketAll);
    return p;
  });
  // 0.ax + b = c with decimals
  Add("i-eq-dec1", [](Rng& r) {
    const Q a = Q(r.range(1, 19) * r.sign(), 10), b = Tenths(r, -99, 99);
    const Q x = Q(r.nonzero(-12, 12));
    if (a.isInteger()) return Problem{};
    const Q c = a * x + b;
    Problem p{kSolve, DecCoef(a, "x", true) + DecTerm(b) + "=" + Dec(c), {}};
    p.xIs(x);
    XSlip(p, (c + b) / a, x, kMoveSign);
    XSlip(p, (c - b) / (a * Q(10)), x, kAllTerms);
    XSlip(p, -x, x, kSign);
    return p;
  });
  // ax + b < c, the sign turns when a is negative
  Add("i-ineq-2step", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), b = r.nonzero(-15, 15), c = r.range(-20, 20);
    if (c == b) return Problem{};
    const char rel = PickRel(r);
    Problem p{kIneq, Poly({{Q(a), "x"}, {Q(b), ""}}) + rel + Int(c), {}};
    const Sol s = Solve(Q(a), rel, Q(c - b));
    IneqIs(p, s);
    IneqSlip(p, {s.rel, Q(c + b, a)}, s, kMoveSign);
    IneqSlips(p, Q(a), rel, Q(c - b));
    return p;
  });
  // monomials multiplied: 3x × (-2xy), (-2x)² × 3y
  Add("i-mono-mul", [](Rng& r) {
    const int a = r.range(1, 9) * r.sign(), b = r.range(2, 9) * r.sign();
    const int px = r.range(0, 2), py = r.range(0, 1), qx = r.range(0, 2), qy = r.range(0, 1);
    if (px + py == 0 || qx + qy == 0 || px + qx > 4 || py + qy > 4) return Problem{};
    Problem p{kSimplify, "", {}};
    if (r.range(0, 2) == 0) {  // (b x^qx y^qy)² × a x^px y^py
      if (qx + qy != 1 || std::abs(b) > 5) return Problem{};
      p.notation = "(" + Mono(Q(b), qx, qy) + ")2j*" + MonoAfterTimes(Q(a), px, py);
      const Q c = Q(a * b * b);
      p.right(Mono(c, px + 2 * qx, py + 2 * qy));
      if (b < 0) p.slip(Mono(-c, px + 2 * qx, py + 2 * qy), kSquarePos);
      p.slip(Mono(Q(a * b), px + 2 * qx, py + 2 * qy), "係数も2乗しよう");
      p.slip(Mono(Q(a * b * 2), px + qx, py + qy), "2乗は2回かけることだよ");
      return p;
    }
    p.notation = Mono(Q(a), px, py) + "*" + MonoAfterTimes(Q(b), qx, qy);
    const Q c = Q(a * b);
    p.right(Mono(c, px + qx, py + qy));
    p.slip(Mono(-c, px + qx, py + qy), kSign);
    if (a + b != 0) p.slip(Mono(Q(a + b), px + qx, py + qy), "係数はかけ算だよ");
    if (px > 0 && qx > 0 && px + qx > 1) p.slip(Mono(c, 1, py + qy), "同じ文字の数だけ指数を足そう");
    return p;
  });
  // x + y = s and x - y = d
  Add("i-pair-add", [](Rng& r) {
    const int x = r.nonzero(-9, 9), y = r.nonzero(-9, 9);
    if (x == y) return Problem{};
    const bool yFirst = r.coin();
    Problem p{kPair, "", {}};
    p.notation = yFirst ? Eq(1, 1, x + y) + "[" + Eq(-1, 1, y - x) : Eq(1, 1, x + y) + "[" + Eq(1, -1, x - y);
    PairIs(p, x, y);
    return p;
  });
  // a pair where one letter goes by subtracting: the same coefficient in both
  Add("i-pair-sub", [](Rng& r) {
    const int x = r.nonzero(-8, 8), y = r.nonzero(-8, 8), s = r.range(1, 5) * r.sign();
    const int a1 = r.range(1, 6) * r.sign(), a2 = r.range(1, 6) * r.sign();
    if (a1 == a2) return Problem{};
    const bool sharedY = r.coin();
    Q A1 = sharedY ? a1 : s, B1 = sharedY ? s : a1, A2 = sharedY ? a2 : s, B2 = sharedY ? s : a2;
    const Q c1 = A1 * x + B1 * y, c2 = A2 * x + B2 * y;
    Problem p{kPair, Eq(A1, B1, c1) + "[" + Eq(A2, B2, c2), {}};
    PairIs(p, x, y);
    // the right-hand sides added while the left-hand sides are subtracted
    PairSlip(p, SolvePair(A1, B1, c1, A2, B2, -c2), x, y, "右辺も同じようにひこう");
    return p;
  });
  // ax + b ≦ cx + d
  Add("i-ineq-both", [](Rng& r) {
    const int a = r.nonzero(-9, 9), c = r.nonzero(-9, 9), b = r.range(-15, 15), d = r.range(-15, 15);
    if (a == c || b == d) return Problem{};
    const char rel = PickRel(r);
    Problem p{kIneq, Poly({{Q(a), "x"}, {Q(b), ""}}) + rel + Poly({{Q(c), "x"}, {Q(d), ""}}), {}};
    const Sol s = Solve(Q(a - c), rel, Q(d - b));
    IneqIs(p, s);
    IneqSlips(p, Q(a - c), rel, Q(d - b));
    if (a + c != 0) IneqSlip(p, Solve(Q(a + c), rel, Q(d - b)), s, kMoveSign);
    IneqSlip(p, Solve(Q(a - c), rel, Q(d + b)), s, kMoveSign);
    return p;
  });
  // a pair where one equation is multiplied first
  Add("i-pair-mul1", [](Rng& r) {
    const int x = r.nonzero(-8, 8), y = r.nonzero(-8, 8), k = r.range(2, 4) * r.sign();
    const int a2 = r.range(1, 3) * r.sign(), b1 = r.nonzero(-7, 7), b2 = r.nonzero(-7, 7);
    const int a1 = k * a2;
    if (a1 * b2 - a2 * b1 == 0 || std::abs(b1) == std::abs(b2)) return Problem{};
    const bool swapXY = r.coin();  // the multiple may be on y instead
    const Q A1 = swapXY ? b1 : a1, B1 = swapXY ? a1 : b1, A2 = swapXY ? b2 : a2, B2 = swapXY ? a2 : b2;
    const Q c1 = A1 * x + B1 * y, c2 = A2 * x + B2 * y;
    Problem p{kPair, Eq(A1, B1, c1) + "[" + Eq(A2, B2, c2), {}};
    PairIs(p, x, y);
    // the multiplied equation's right-hand side left as it was
    PairSlip(p, SolvePair(A1, B1, c1, A2 * Q(k), B2 * Q(k), c2), x, y, "右辺にもかけよう");
    return p;
  });
  // monomials divided: 6x²y ÷ 3x
  Add("i-mono-div", [](Rng& r) {
    const int px = r.range(1, 3), py = r.range(0, 2), qx = r.range(0, 1), qy = r.range(0, 1);
    if (qx + qy == 0 || qx > px || qy > py) return Problem{};
    const int b = r.range(2, 9) * r.sign(), q = r.range(1, 6) * r.sign();
    Problem p{kSimplify, "", {}};
    Q c;
    if (r.range(0, 3) == 0) {  // ÷ (n/m)x
      const int m = r.range(2, 5), n = r.range(1, 4);
      const Q f = Q(n, m);
      if (f.isInteger() || f.den() != m || qx + qy != 1) return Problem{};
      const Q a = Q(q * n);
      p.notation = Mono(a, px, py) + "/" + (b < 0 ? "(-" : "") + "k" + Int(m) + "k" + (n == 1 ? "" : Int(n)) + Letters(qx, qy) + "k" +
                   (b < 0 ? ")" : "");
      const Q div = b < 0 ? -f : f;
      c = a / div;
      MonoIs(p, c, px - qx, py - qy);
      p.slip(Mono(a * div, px + qx, py + qy), kReciprocal);
    } else {
      const Q a = Q(q * b * r.range(1, 2));
      if (std::abs(a.num()) < 2) return Problem{};
      p.notation = Mono(a, px, py) + "/" + MonoFactor(Q(b), qx, qy);
      c = a / Q(b);
      MonoIs(p, c, px - qx, py - qy);
      p.slip(Mono(c, px + qx, py + qy), "わると指数がへるよ");
    }
    p.slip(Mono(-c, px - qx, py - qy), kSign);
    return p;
  });
  // (ax + by)/c ± (dx + ey)/f as one fraction
  Add("i-expr-frac2v", [](Rng& r) {
    const int c = r.range(2, 6), f = r.range(2, 6);
    if (c == f) return Problem{};
    const int a = r.nonzero(-5, 5), b = r.nonzero(-5, 5), d = r.nonzero(-5, 5), e = r.nonzero(-5, 5);
    const bool minus = r.coin();
    const int s = minus ? -1 : 1;
    if (std::gcd(std::gcd(a, b), c) > 1 || std::gcd(std::gcd(d, e), f) > 1) return Problem{};  // each fraction already reduced
    const int L = std::lcm(c, f), u = L / c, w = L / f;
    auto one = [](int X, int Y, int D) {
      const int g = std::gcd(std::gcd(std::abs(X), std::abs(Y)), D);
      X /= g, Y /= g, D /= g;
      if (D == 1) return Lin2(X, Y, 0);
      return "k" + Int(D) + "k" + Lin2(X, Y, 0) + "k";
    };
    const int X = u * a + s * w * d, Y = u * b + s * w * e;
    if (X == 0 || Y == 0 || std::gcd(std::gcd(std::abs(X), std::abs(Y)), L) == L) return Problem{};
    Problem p{kOneFrac, "k" + Int(c) + "k" + Lin2(a, b, 0) + "k" + (minus ? "-" : "+") + "k" + Int(f) + "k" + Lin2(d, e, 0) + "k", {}};
    const int g = std::gcd(std::gcd(std::abs(X), std::abs(Y)), L);
    p.oneFractionIs(L / g, {{Q(X / g), "x"}, {Q(Y / g), "y"}});
    if (minus) p.slip(one(X, u * b + w * e, L), "ひく式の全部の符号を変えよう");
    if (b + s * e != 0 && !(b + s * e == Y)) p.slip(one(X, b + s * e, L), "分子全体にかけよう");
    return p;
  });
  // decimals on both sides: 0.3x - 1.2 = 0.5x + 0.4
  Add("i-eq-dec2", [](Rng& r) {
    const Q a = Q(r.nonzero(-19, 19), 10), c = Q(r.nonzero(-19, 19), 10), b = Tenths(r, -99, 99);
    const Q x = Q(r.nonzero(-12, 12));
    if (a == c || (a.isInteger() && c.isInteger())) return Problem{};
    const Q d = a * x + b - c * x;
    if (d.sign() == 0) return Problem{};
    Problem p{kSolve, DecCoef(a, "x", true) + DecTerm(b) + "=" + DecCoef(c, "x", true) + DecTerm(d), {}};
    p.xIs(x);
    XSlip(p, (d + b) / (a - c), x, kMoveSign);
    if (!((a + c).sign() == 0)) XSlip(p, (d - b) / (a + c), x, kMoveSign);
    XSlip(p, -x, x, kSign);
    return p;
  });
  // y = ax + b with a second equation: substitution
  Add("i-pair-subst", [](Rng& r) {
    const int x = r.nonzero(-7, 7), a = r.nonzero(-4, 4), b = r.nonzero(-9, 9);
    const int pc = r.nonzero(-5, 5), qc = r.range(2, 5) * r.sign();
    const int y = a * x + b;
    if (pc + qc * a == 0 || y == 0 || std::abs(y) > 30) return Problem{};
    const bool xForm = r.coin();  // x = ay + b instead
    Problem p{kPair, "", {}};
    if (!xForm) {
      const Q c = Q(pc * x + qc * y);
      p.notation = "y=" + Poly({{Q(a), "x"}, {Q(b), ""}}) + "[" + Eq(pc, qc, c);
      PairIs(p, x, y);
      // q(ax + b) taken as qax + b
      const Q xs = (c - Q(b)) / Q(pc + qc * a);
      PairSlip(p, {true, xs, Q(a) * xs + Q(b)}, x, y, kBracketAll);
    } else {  // the same with the letters' roles swapped
      const int yy = x, xx = a * yy + b;
      const Q c = Q(qc * xx + pc * yy);
      p.notation = "x=" + Poly({{Q(a), "y"}, {Q(b), ""}}) + "[" + Eq(qc, pc, c);
      PairIs(p, xx, yy);
      const Q ys = (c - Q(b)) / Q(pc + qc * a);
      PairSlip(p, {true, Q(a) * ys + Q(b), ys}, xx, yy, kBracketAll);
    }
    return p;
  });
  // a(x + b) > c(x + d)
  Add("i-ineq-bracket", [](Rng& r) {
    const int a = r.range(2, 6) * r.sign(), c = r.range(2, 6) * r.sign(), b = r.nonzero(-9, 9), d = r.nonzero(-9, 9);
    if (a == c || a * b == c * d) return Problem{};
    const char rel = PickRel(r);
    Problem p{kIneq, Int(a) + "(" + Poly({{Q(1), "x"}, {Q(b), ""}}) + ")" + rel + Int(c) + "(" + Poly({{Q(1), "x"}, {Q(d), ""}}) + ")", {}};
    const Sol s = Solve(Q(a - c), rel, Q(c * d - a * b));
    IneqIs(p, s);
    IneqSlips(p, Q(a - c), rel, Q(c * d - a * b));
    IneqSlip(p, Solve(Q(a - c), rel, Q(d - b)), s, kBracketAll);
    return p;
  });
  // a pair where both equations are multiplied
  Add("i-pair-mul2", [](Rng& r) {
    const int x = r.nonzero(-7, 7), y = r.nonzero(-7, 7);
    const int a1 = r.range(2, 7) * r.sign(), b1 = r.range(2, 7) * r.sign(), a2 = r.range(2, 7) * r.sign(), b2 = r.range(2, 7) * r.sign();
    auto divides = [](int m, int n) { return n % m == 0 || m % n == 0; };
    if (divides(a1, a2) || divides(b1, b2) || a1 * b2 - a2 * b1 == 0) return Problem{};
    const Q c1 = Q(a1 * x + b1 * y), c2 = Q(a2 * x + b2 * y);
    Problem p{kPair, Eq(a1, b1, c1) + "[" + Eq(a2, b2, c2), {}};
    PairIs(p, x, y);
    // only the left-hand side multiplied, to remove y
    PairSlip(p, SolvePair(Q(a1 * b2), Q(b1 * b2), c1, Q(a2 * b1), Q(b2 * b1), c2), x, y, "右辺にもかけよう");
    return p;
  });
  // 0.a(x + b) = c and 0.a(x + b) = cx + d with decimals
  Add("i-eq-dec-bracket", [](Rng& r) {
    const Q a = Q(r.range(1, 19) * r.sign(), 10), b = Q(r.nonzero(-9, 9), r.coin() ? 1 : 10);
    const Q x = Q(r.nonzero(-12, 12));
    if (a.isInteger()) return Problem{};
    const std::string left = Dec(a) + "(" + Poly({{Q(1), "x"}, {Q(0), ""}}) + DecTerm(b) + ")";
    Problem p{kSolve, "", {}};
    if (r.coin()) {
      const Q c = a * (x + b);
      if (c.sign() == 0) return Problem{};
      p.notation = left + "=" + Dec(c);
      p.xIs(x);
      XSlip(p, (c - b) / a, x, kBracketAll);
      XSlip(p, c / a + b, x, kMoveSign);
    } else {
      const Q c = Q(r.nonzero(-9, 9), 10);
      if (c == a) return Problem{};
      const Q d = a * (x + b) - c * x;
      if (d.sign() == 0) return Problem{};
      p.notation = left + "=" + DecCoef(c, "x", true) + DecTerm(d);
      p.xIs(x);
      XSlip(p, (d - b) / (a - c), x, kBracketAll);
      XSlip(p, (d + a * b) / (a - c), x, kMoveSign);
    }
    XSlip(p, -x, x, kSign);
    return p;
  });
  // decimals, fractions and powers together
  Add("i-dec-frac-mix", [](Rng& r) {
    const Q d = Q(r.pick(std::vector<int>{1, 2, 3, 4, 5, 6, 15, 12}) * r.sign(), 10);
    const Q f = Q(r.range(1, 9) * r.sign(), r.range(2, 9));
    const Q g = Q(r.range(1, 7), r.range(2, 8));
    if (f.isInteger() || g.isInteger()) return Problem{};
    const bool minus = r.coin();
    Problem p{kCalcFrac, "", {}};
    Q v;
    if (r.coin()) {  // (d)² × f ± g
      const Q sq = d * d;
      v = minus ? sq * f - g : sq * f + g;
      p.notation = "(" + Dec(d) + ")2j*" + Operand(f) + (minus ? "-" : "+") + Num(g);
      if (d.sign() < 0) ValueSlip(p, minus ? -sq * f - g : -sq * f + g, v, kSquarePos);
      ValueSlip(p, minus ? sq * (f - g) : sq * (f + g), v, kOrder);
      ValueSlip(p, minus ? d * Q(2) * f - g : d * Q(2) * f + g, v, "2乗は2回かけることだよ");
    } else {  // f ÷ d - (g)²  or  f ÷ d + (-g)²
      const Q sq = g * g;
      v = minus ? f / d - sq : f / d + sq;
      p.notation = Num(f) + "/" + DecOperand(d) + (minus ? "-(" + Num(g) + ")2j" : "+(-" + Num(g) + ")2j");
      ValueSlip(p, minus ? f / d + sq : f / d - sq, v, minus ? kSign : kSquarePos);
      ValueSlip(p, minus ? f * d - sq : f * d + sq, v, kReciprocal);
    }
    if (v.den() > 60 || std::abs(v.num()) > 99) return Problem{};
    p.text = FractionText(v);
    ValueIs(p, v);
    // right answers go first
    std::stable_partition(p.answers.begin(), p.answers.end(), [](const Answer& a) { return a.kind == Answer::Right; });
    ValueSlip(p, -v, v, kSign);
    return p;
  });
  // a pair with brackets: a(x + b) + cy = d and ex + f(y + g) = h
  Add("i-pair-bracket", [](Rng& r) {
    const int x = r.nonzero(-7, 7), y = r.nonzero(-7, 7);
    const int a = r.range(2, 5) * r.sign(), b = r.nonzero(-6, 6), c = r.nonzero(-5, 5);
    const int e = r.nonzero(-5, 5), f = r.range(2, 5) * r.sign(), g = r.nonzero(-6, 6);
    if (a * f - e * c == 0) return Problem{};
    const Q d = Q(a * (x + b) + c * y), h = Q(e * x + f * (y + g));
    const std::string eq1 = Int(a) + "(" + Poly({{Q(1), "x"}, {Q(b), ""}}) + ")" + Coef(Q(c), "y", false) + "=" + Num(d);
    const std::string eq2 = Coef(Q(e), "x", true) + (f > 0 ? "+" : "") + Int(f) + "(" + Poly({{Q(1), "y"}, {Q(g), ""}}) + ")=" + Num(h);
    Problem p{kPair, eq1 + "[" + eq2, {}};
    PairIs(p, x, y);
    // the bracket's second term not multiplied: a x + b, f y + g
    PairSlip(p, SolvePair(Q(a), Q(c), d - Q(b), Q(e), Q(f), h - Q(g)), x, y, kBracketAll);
    return p;
  });
  // x/a - b ≧ (x + c)/d
  Add("i-ineq-frac", [](Rng& r) {
    const int a = r.range(2, 6), d = r.range(2, 6), b = r.nonzero(-5, 5), c = r.nonzero(-9, 9);
    if (a == d) return Problem{};
    const char rel = PickRel(r);
    const int L = std::lcm(a, d), u = L / a, w = L / d;
    Problem p{kIneq, "k" + Int(a) + "kxk" + (b > 0 ? "-" : "+") + Int(std::abs(b)) + rel + "k" + Int(d) + "k" +
                         Poly({{Q(1), "x"}, {Q(c), ""}}) + "k", {}};
    // u x - bL REL w(x + c)
    const Q A = Q(u - w), B = Q(w * c + b * L);
    const Sol s = Solve(A, rel, B);
    IneqIs(p, s);
    IneqSlips(p, A, rel, B);
    IneqSlip(p, Solve(A, rel, Q(w * c + b)), s, kAllTerms);
    IneqSlip(p, Solve(A, rel, Q(c + b * L)), s, "分子全体にかけよう");
    return p;
  });
  // several monomials at once: ax²y × by ÷ cxy
  Add("i-mono-mixed", [](Rng& r) {
    const int a = r.range(2, 9) * r.sign(), b = r.range(1, 6) * r.sign(), c = r.range(2, 9) * r.sign();
    const int px = r.range(1, 3), py = r.range(0, 2), qx = r.range(0, 1), qy = r.range(0, 2), sx = r.range(0, 1), sy = r.range(0, 1);
    if (qx + qy == 0 || sx + sy == 0 || sx > px + qx || sy > py + qy || px + qx > 4 || py + qy > 4) return Problem{};
    if (sx == qx && sy == qy && std::abs(b) == std::abs(c)) return Problem{};  // the division would undo the product
    const Q coef = Q(a * b, c);
    if (coef.den() > 3) return Problem{};
    const int rx = px + qx - sx, ry = py + qy - sy;
    Problem p{kSimplify, "", {}};
    if (r.coin()) {
      p.notation = Mono(Q(a), px, py) + "*" + MonoAfterTimes(Q(b), qx, qy) + "/" + MonoFactor(Q(c), sx, sy);
    } else {
      p.notation = Mono(Q(a), px, py) + "/" + MonoFactor(Q(c), sx, sy) + "*" + MonoAfterTimes(Q(b), qx, qy);
    }
    MonoIs(p, coef, rx, ry);
    p.slip(Mono(-coef, rx, ry), kSign);
    p.slip(Mono(Q(a * b * c), px + qx + sx, py + qy + sy), "わる式は分母におこう");
    p.slip(Mono(coef, px + qx + sx, py + qy + sy), "わると指数がへるよ");
    return p;
  });
  // a pair with fractions: x/a ± y/b = c with a whole-number equation
  Add("i-pair-frac", [](Rng& r) {
    const int a = r.range(2, 5), b = r.range(2, 6), m = r.nonzero(-4, 4), n = r.nonzero(-4, 4);
    if (a == b) return Problem{};
    const int x = a * m, y = b * n, s = r.sign();
    const int e = r.nonzero(-4, 4), f = r.nonzero(-4, 4);
    const Q c1 = Q(m + s * n), c2 = Q(e * x + f * y);
    const Pair check = SolvePair(Q(1, a), Q(s, b), c1, Q(e), Q(f), c2);
    if (!check.ok) return Problem{};
    Problem p{kPair, "k" + Int(a) + "kxk" + (s > 0 ? "+" : "-") + "k" + Int(b) + "kyk=" + Num(c1) + "[" + Eq(e, f, c2), {}};
    PairIs(p, x, y);
    const int L = std::lcm(a, b);
    PairSlip(p, SolvePair(Q(L / a), Q(s * L / b), c1, Q(e), Q(f), c2), x, y, "右辺にもかけよう");
    return p;
  });
  // a pair with decimals
  Add("i-pair-dec", [](Rng& r) {
    const int x = r.nonzero(-9, 9), y = r.nonzero(-9, 9);
    const Q a1 = Q(r.nonzero(-9, 9), 10), b1 = Q(r.nonzero(-9, 9), 10);
    const int a2 = r.nonzero(-5, 5), b2 = r.nonzero(-5, 5);
    const Q c1 = a1 * Q(x) + b1 * Q(y), c2 = Q(a2 * x + b2 * y);
    if (!SolvePair(a1, b1, c1, Q(a2), Q(b2), c2).ok || c1.sign() == 0) return Problem{};
    Problem p{kPair, DecCoef(a1, "x", true) + DecCoef(b1, "y", false) + "=" + Dec(c1) + "[" + Eq(a2, b2, c2), {}};
    PairIs(p, x, y);
    PairSlip(p, SolvePair(a1 * Q(10), b1 * Q(10), c1, Q(a2), Q(b2), c2), x, y, "右辺も10倍しよう");
    return p;
  });
}

}  // namespace mongen
