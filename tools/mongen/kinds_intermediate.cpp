// Intermediate problems (MON22), the second year of lower secondary school: a review of signed
// decimals and fractions, polynomials and monomials, values of expressions in two letters,
// formulas solved for a letter, pairs of linear equations and linear functions. Each kind draws
// its numbers so that the answer is tidy, lists the slips pupils make most, and is redrawn until
// everything fits on the screen.
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

#include "problem.h"

namespace mongen {

namespace {

const std::string kCalcDec = "次の計算をして、小数で答えよ。";
const std::string kCalc = "次の計算をしなさい。";
const std::string kCalcFrac = "次の計算をして、分数で答えよ。";
const std::string kSimplify = "次の式を計算して、簡単な式にしなさい。";
const std::string kOneFrac = "次の式を計算して、1つの分数の形で表しなさい。";
const std::string kPair = "次の連立方程式を解き、x=○,y=○の形で答えよ。";

const std::string kSign = "符号に気をつけよう";
const std::string kPoint = "小数点の位置を見直そう";
const std::string kOrder = "かけ算・わり算が先だよ";
const std::string kMoveSign = "移項すると符号が変わるよ";
const std::string kBracketAll = "かっこの中の全部にかけよう";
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

// ---- letters given values, functions and formulas ----

// A value as the text writes it: -3, 1/2, -3/4.
std::string TextNum(Q v) { return v.isInteger() ? Int(v.num()) : Int(v.num()) + "/" + Int(v.den()); }
// "x=3, y=-2のとき、"
std::string Given(const std::vector<std::pair<std::string, Q>>& values) {
  std::string out;
  for (const auto& [letter, v] : values) out += (out.empty() ? "" : ", ") + letter + "=" + TextNum(v);
  return out + "のとき、";
}
Q Power(Q v, int e) {
  Q out = 1;
  for (int i = 0; i < e; ++i) out = out * v;
  return out;
}
// A term c·u^pu·v^pv of an expression in two letters.
struct Term2 {
  Q c;
  int pu = 0, pv = 0;
};
std::string Expr2(const std::vector<Term2>& terms, const std::string& u, const std::string& v) {
  std::string out;
  for (const Term2& t : terms)
    if (t.c.sign() != 0) out += Coef(t.c, Pow(u, t.pu) + Pow(v, t.pv), out.empty());
  return out.empty() ? "0" : out;
}
// The value of the terms; `power` stands for raising a value, so that a slip can raise it wrongly.
Q Value2(const std::vector<Term2>& terms, Q x, Q y, const std::function<Q(Q, int)>& power = Power) {
  Q out = 0;
  for (const Term2& t : terms) out = out + t.c * power(x, t.pu) * power(y, t.pv);
  return out;
}
const std::string kSubstSign = "負の数はかっこをつけて代入しよう";
// A letter and its value for an expression in two letters: x and y, or a and b.
struct Letters2 {
  std::string u, v;
};
Letters2 PickLetters(Rng& r) { return r.range(0, 2) == 0 ? Letters2{"a", "b"} : Letters2{"x", "y"}; }

// y = ax + b written with the other fair forms of a fractional slope.
std::string LineCodes(Q a, Q b) { return "y=" + Poly({{a, "x"}, {b, ""}}); }
void LineIs(Problem& p, Q a, Q b) {
  p.right(LineCodes(a, b));
  if (a.isInteger()) return;
  const std::string rest = b.sign() == 0 ? "" : Coef(b, "", false);
  const long long n = std::llabs(a.num());
  p.right(std::string("y=") + (a.sign() < 0 ? "-" : "") + "k" + Int(a.den()) + "k" + (n == 1 ? "" : Int(n)) + "xk" + rest);
  if (a.sign() < 0) p.right("y=" + NumAlt(a) + "x" + rest);
}
void LineSlip(Problem& p, Q a, Q b, Q rightA, Q rightB, const std::string& remark) {
  if (a.sign() != 0 && Plausible(a) && Plausible(b) && !(a == rightA && b == rightB)) p.slip(LineCodes(a, b), remark);
}
// A letter's solution written as terms in the other letters (var "" is the number): the main
// form, the letters written over the denominator, and everything over one denominator.
void SolvedIs(Problem& p, const std::string& letter, const std::vector<Term>& terms) {
  p.right(letter + "=" + Poly(terms));
  std::string over;
  long long L = 1;
  for (const Term& t : terms) {
    L = std::lcm(L, t.c.den());
    if (t.c.sign() == 0) continue;
    const long long n = std::llabs(t.c.num());
    const std::string sign = t.c.sign() < 0 ? "-" : (over.empty() ? "" : "+");
    if (t.c.isInteger() || t.var.empty()) over += Coef(t.c, t.var, over.empty());
    else over += sign + "k" + Int(t.c.den()) + "k" + (n == 1 ? "" : Int(n)) + t.var + "k";
  }
  p.right(letter + "=" + over);
  if (L == 1) return;
  std::vector<Term> scaled;
  for (const Term& t : terms) scaled.push_back({t.c * Q(L), t.var});
  p.right(letter + "=k" + Int(L) + "k" + Poly(scaled) + "k");
}
void SolvedSlip(Problem& p, const std::string& letter, const std::vector<Term>& wrong, const std::vector<Term>& right,
                const std::string& remark) {
  bool same = wrong.size() == right.size();
  for (std::size_t i = 0; same && i < wrong.size(); ++i) same = wrong[i].c == right[i].c;
  for (const Term& t : wrong)
    if (!Plausible(t.c)) return;
  if (!same) p.slip(letter + "=" + Poly(wrong), remark);
}
// Each coefficient of the terms times k.
std::vector<Term> Scaled(std::vector<Term> terms, Q k) {
  for (Term& t : terms) t.c = t.c * k;
  return terms;
}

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
      p.notation = JoinApart(Num(a), "/", Operand(b), "+");
      v = a / b;
      slip = a * b;
    } else {
      p.notation = JoinApart(Num(a) + "*" + Operand(b), "/", Operand(c), "+");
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
    Problem p{FractionText(v), JoinApart(Dec(d) + (minus ? "-" : "+") + Num(f), divide ? "/" : "*", Operand(g), "+"), {}};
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
    if (r.range(0, 3) == 0) {  // ÷ nx/m, ÷ ((n/m)y)
      const int m = r.range(2, 5), n = r.range(1, 4);
      const Q f = Q(n, m);
      if (f.isInteger() || f.den() != m || qx + qy != 1) return Problem{};
      const Q a = Q(q * n);
      // An x goes over the bar (3x/4); a y beside it, in brackets (3/4y), for its tail would lie
      // along the bar, and ÷3/4y would divide by 3/4 alone.
      const std::string frac = qy == 0 ? "k" + Int(m) + "k" + (n == 1 ? "" : Int(n)) + Letters(qx, qy) + "k"
                                       : "k" + Int(m) + "k" + Int(n) + "k" + Letters(qx, qy);
      p.notation = Mono(a, px, py) + "/" + (b < 0 || qy > 0 ? "(" + std::string(b < 0 ? "-" : "") + frac + ")" : frac);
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
  // (pa + qb)/c ± (ra + sb)/f as one fraction: in a and b, since a y's tail would lie along the bar
  Add("i-expr-frac2v", [](Rng& r) {
    auto ab = [](Q a, Q b) { return Poly({{a, "a"}, {b, "b"}}); };
    const int c = r.range(2, 6), f = r.range(2, 6);
    if (c == f) return Problem{};
    const int a = r.nonzero(-5, 5), b = r.nonzero(-5, 5), d = r.nonzero(-5, 5), e = r.nonzero(-5, 5);
    const bool minus = r.coin();
    const int s = minus ? -1 : 1;
    if (std::gcd(std::gcd(a, b), c) > 1 || std::gcd(std::gcd(d, e), f) > 1) return Problem{};  // each fraction already reduced
    const int L = std::lcm(c, f), u = L / c, w = L / f;
    auto one = [&ab](int X, int Y, int D) {
      const int g = std::gcd(std::gcd(std::abs(X), std::abs(Y)), D);
      X /= g, Y /= g, D /= g;
      if (D == 1) return ab(X, Y);
      return "k" + Int(D) + "k" + ab(X, Y) + "k";
    };
    const int X = u * a + s * w * d, Y = u * b + s * w * e;
    if (X == 0 || Y == 0 || std::gcd(std::gcd(std::abs(X), std::abs(Y)), L) == L) return Problem{};
    Problem p{kOneFrac, JoinApart("k" + Int(c) + "k" + ab(a, b) + "k", minus ? "-" : "+", "k" + Int(f) + "k" + ab(d, e) + "k"), {}};
    const int g = std::gcd(std::gcd(std::abs(X), std::abs(Y)), L);
    p.oneFractionIs(L / g, {{Q(X / g), "a"}, {Q(Y / g), "b"}});
    if (minus) p.slip(one(X, u * b + w * e, L), "ひく式の全部の符号を変えよう");
    if (b + s * e != 0 && !(b + s * e == Y)) p.slip(one(X, b + s * e, L), "分子全体にかけよう");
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
    // the division may come first only when it leaves no letter below the bar
    if (r.coin() || sx > px || sy > py) {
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
  // a pair with fractions: (1/a)x ± (1/b)y = c with a whole-number equation (x/a would put a y over a bar)
  Add("i-pair-frac", [](Rng& r) {
    const int a = r.range(2, 5), b = r.range(2, 6), m = r.nonzero(-4, 4), n = r.nonzero(-4, 4);
    if (a == b) return Problem{};
    const int x = a * m, y = b * n, s = r.sign();
    const int e = r.nonzero(-4, 4), f = r.nonzero(-4, 4);
    const Q c1 = Q(m + s * n), c2 = Q(e * x + f * y);
    const Pair check = SolvePair(Q(1, a), Q(s, b), c1, Q(e), Q(f), c2);
    if (!check.ok) return Problem{};
    Problem p{kPair, Coef(Q(1, a), "x", true) + Coef(Q(s, b), "y", false) + "=" + Num(c1) + "[" + Eq(e, f, c2), {}};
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
  // ---- values of expressions in two letters ----

  // ax + by (+ c) for given x and y; later also squares and products: x² - 3y, -2xy²
  for (const bool powers : {false, true})
    Add(powers ? "i-value2-pow" : "i-value2", [powers](Rng& r) {
      const Letters2 l = PickLetters(r);
      const Q x = r.nonzero(-5, 5), y = r.nonzero(-5, 5);
      if (x.sign() > 0 && y.sign() > 0) return Problem{};
      std::vector<Term2> terms;
      if (!powers) {
        terms = {{Q(r.nonzero(-9, 9)), 1, 0}, {Q(r.nonzero(-9, 9)), 0, 1}};
        if (r.coin()) terms.push_back({Q(r.nonzero(-9, 9)), 0, 0});
      } else {
        static const std::vector<std::pair<int, int>> shapes = {{2, 0}, {0, 2}, {1, 1}, {2, 1}, {1, 2}, {1, 0}, {0, 1}};
        const auto first = r.pick(shapes), second = r.pick(shapes);
        if (first == second || first.first + first.second < 2) return Problem{};
        // both letters given are in the expression
        if (first.first + second.first == 0 || first.second + second.second == 0) return Problem{};
        if (std::abs(x.num()) > 4 || std::abs(y.num()) > 4) return Problem{};
        terms = {{Q(r.range(1, 4) * r.sign()), first.first, first.second}, {Q(r.nonzero(-6, 6)), second.first, second.second}};
      }
      const Q v = Value2(terms, x, y);
      Problem p{Given({{l.u, x}, {l.v, y}}) + "次の式の値を求めよ。", Expr2(terms, l.u, l.v), {}};
      ValueIs(p, v);
      // a negative value substituted without its bracket loses its sign
      const auto unsigned_ = [](Q a, int e) { return Power(a.sign() < 0 ? -a : a, e); };
      if (!powers) {
        ValueSlip(p, Value2(terms, x.sign() < 0 ? -x : x, y.sign() < 0 ? -y : y, unsigned_), v, kSubstSign);
        if (std::abs(terms[0].c.num()) > 1)  // 3x read as 3 + x
          ValueSlip(p, terms[0].c + x + Value2({terms.begin() + 1, terms.end()}, x, y), v, "係数と文字の間は×だよ");
      } else {
        // (-3)² read as -3² = -9
        const auto signedSquare = [](Q a, int e) { return e == 0 ? Q(1) : a * Power(a.sign() < 0 ? -a : a, e - 1); };
        ValueSlip(p, Value2(terms, x, y, signedSquare), v, kSquarePos);
        ValueSlip(p, Value2(terms, x, y, [](Q a, int e) { return e == 0 ? Q(1) : a * Q(e); }), v, "2乗は2回かけることだよ");
      }
      ValueSlip(p, -v, v, kSign);
      return p;
    });
  // a(bx + cy) + d(ex + fy) for given x and y: simplified first, then substituted
  Add("i-value2-simplify", [](Rng& r) {
    const Letters2 l = PickLetters(r);
    const int k1 = r.range(2, 5) * r.sign(), k2 = r.range(2, 5) * r.sign();
    const int b = r.nonzero(-4, 4), c = r.nonzero(-4, 4), e = r.nonzero(-4, 4), f = r.nonzero(-4, 4);
    const int X = k1 * b + k2 * e, Y = k1 * c + k2 * f;
    const Q x = r.nonzero(-5, 5), y = r.nonzero(-5, 5);
    if (X == 0 || Y == 0 || (x.sign() > 0 && y.sign() > 0) || std::abs((Q(X) * x + Q(Y) * y).num()) > 99) return Problem{};
    const std::vector<Term2> inner1 = {{Q(b), 1, 0}, {Q(c), 0, 1}}, inner2 = {{Q(e), 1, 0}, {Q(f), 0, 1}};
    Problem p{Given({{l.u, x}, {l.v, y}}) + "次の式の値を求めよ。",
              Int(k1) + "(" + Expr2(inner1, l.u, l.v) + ")" + (k2 > 0 ? "+" : "") + Int(k2) + "(" + Expr2(inner2, l.u, l.v) + ")", {}};
    const Q v = Q(X) * x + Q(Y) * y;
    ValueIs(p, v);
    // the second term of a bracket left unmultiplied
    ValueSlip(p, Q(X) * x + Q(k1 * c + (k2 > 0 ? f : -f)) * y, v, kBracketAll);
    if (k2 < 0) ValueSlip(p, Q(X) * x + Q(k1 * c - k2 * f) * y, v, "後ろの項の符号に注意");
    ValueSlip(p, -v, v, kSign);
    return p;
  });
  // monomials multiplied or divided, then a fraction substituted: 12x²y÷(-4x), x=1/2, y=-3
  Add("i-value2-frac", [](Rng& r) {
    const Letters2 l = PickLetters(r);
    const Q x = Q(r.range(1, 2) * r.sign(), r.range(2, 3)), y = r.nonzero(-4, 4);
    if (x.isInteger()) return Problem{};
    const int px = r.range(1, 3), py = r.range(0, 2), qx = r.range(0, 1), qy = r.range(0, 1);
    if (qx + qy == 0 || px + py < 2) return Problem{};
    const int b = r.range(2, 6) * r.sign(), a = b * r.range(1, 4) * r.sign() * (r.coin() ? 1 : 2);
    const bool divide = r.coin();
    if (divide && (qx > px || qy > py)) return Problem{};
    const std::string left = Mono(Q(a), 0, 0) + Pow(l.u, px) + Pow(l.v, py);
    const std::string right = (b < 0 ? "(" : "") + Coef(Q(b), Pow(l.u, qx) + Pow(l.v, qy), true) + (b < 0 ? ")" : "");
    Problem p{Given({{l.u, x}, {l.v, y}}) + "次の式の値を求めよ。", "", {}};
    const int rx = divide ? px - qx : px + qx, ry = divide ? py - qy : py + qy;
    const Q v = (divide ? Q(a, b) : Q(a * b)) * Power(x, rx) * Power(y, ry);
    if (rx + ry == 0 || v.den() > 9 || std::abs(v.num()) > 60) return Problem{};
    p.notation = left + (divide ? "/(" + Coef(Q(b), Pow(l.u, qx) + Pow(l.v, qy), true) + ")" : "*" + right);
    ValueIs(p, v);
    if (divide) ValueSlip(p, Q(a * b) * Power(x, px + qx) * Power(y, py + qy), v, "わる式は分母におこう");
    // x² taken as 2x
    if (rx == 2) ValueSlip(p, v / Power(x, 2) * x * Q(2), v, "2乗は2回かけることだよ");
    ValueSlip(p, -v, v, kSign);
    return p;
  });

  // ---- polynomials added and subtracted ----

  // (3x-2y)-(x-4y), (2x²-3x+1)+(x²+4x-5)
  Add("i-poly-addsub", [](Rng& r) {
    const bool square = r.range(0, 2) == 0, minus = r.range(0, 2) > 0;
    const std::vector<std::string> vars = square ? std::vector<std::string>{"x2j", "x", ""} : std::vector<std::string>{"x", "y", ""};
    std::vector<Term> a, b, sum, firstOnly;
    const bool constant = square || r.coin();
    for (const std::string& v : vars) {
      if (v.empty() && !constant) break;
      a.push_back({Q(r.nonzero(-9, 9)), v});
      b.push_back({Q(r.nonzero(-9, 9)), v});
    }
    if (r.coin()) a[0].c = Q(1);
    const Q s = minus ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
      sum.push_back({a[i].c + s * b[i].c, a[i].var});
      firstOnly.push_back({a[i].c + (i == 0 ? s : Q(1)) * b[i].c, a[i].var});
      if (sum.back().c.sign() == 0) return Problem{};
    }
    Problem p{kSimplify, "(" + Poly(a) + ")" + (minus ? "-" : "+") + "(" + Poly(b) + ")", {}};
    p.right(Poly(sum));
    if (minus) p.slip(Poly(firstOnly), "ひく式の全部の符号を変えよう");
    std::vector<Term> lastSign = sum;
    lastSign.back().c = a.back().c - s * b.back().c;
    if (lastSign.back().c.sign() != 0) p.slip(Poly(lastSign), "符号ごと集めよう");
    p.slip(Poly(Scaled(sum, -1)), kSign);
    return p;
  });

  // ---- formulas solved for a letter ----

  // ax + by = c for y (or for x)
  Add("i-solve-for", [](Rng& r) {
    const int a = r.nonzero(-6, 6), b = r.nonzero(-5, 5), c = r.nonzero(-12, 12);
    if (std::abs(b) == std::abs(a) || std::gcd(std::gcd(std::abs(a), std::abs(b)), std::abs(c)) > 1) return Problem{};
    const bool forY = r.range(0, 3) > 0;
    const std::string letter = forY ? "y" : "x", other = forY ? "x" : "y";
    const Q k = forY ? b : a, m = forY ? a : b;  // k·letter + m·other = c
    if (!(Q(c) / k).isInteger() && std::abs(k.num()) > 3) return Problem{};
    Problem p{"次の等式を" + letter + "について解こう。", Lin2(a, b, 0) + "=" + Int(c), {}};
    const std::vector<Term> right = {{-m / k, other}, {Q(c) / k, ""}};
    SolvedIs(p, letter, right);
    SolvedSlip(p, letter, {{m / k, other}, {Q(c) / k, ""}}, right, kMoveSign);
    if (!(k == Q(1) || k == Q(-1))) SolvedSlip(p, letter, {{-m / k, other}, {Q(c), ""}}, right, "右辺全体をわろう");
    SolvedSlip(p, letter, Scaled(right, -1), right, kSign);
    return p;
  });
  // the formulas of measures: c=2(a+b) for a, x=(a+b+c)/3 for c, y=3(x-a) for a, a=2b+3c for c
  Add("i-solve-formula", [](Rng& r) {
    const int k = r.range(2, 6), form = r.range(0, 3);
    Problem p{"", "", {}};
    std::string letter;
    std::vector<Term> right;
    if (form == 0) {  // c = k(a + b) for a
      letter = "a";
      p.notation = "c=" + Int(k) + "(a+b)";
      right = {{Q(-1), "b"}, {Q(1, k), "c"}};  // the letters in the order a, b, c
      SolvedSlip(p, letter, {{Q(1), "b"}, {Q(1, k), "c"}}, right, kMoveSign);
      SolvedSlip(p, letter, {{Q(-1), "b"}, {Q(k), "c"}}, right, "両辺を" + Int(k) + "でわろう");
    } else if (form == 1) {  // x = (a + b + c)/k for c
      letter = "c";
      p.notation = "x=k" + Int(k) + "ka+b+ck";
      right = {{Q(k), "x"}, {Q(-1), "a"}, {Q(-1), "b"}};
      SolvedSlip(p, letter, {{Q(1), "x"}, {Q(-1), "a"}, {Q(-1), "b"}}, right, "両辺に" + Int(k) + "をかけよう");
      SolvedSlip(p, letter, {{Q(k), "x"}, {Q(1), "a"}, {Q(1), "b"}}, right, kMoveSign);
    } else if (form == 2) {  // y = k(x - a) for a
      letter = "a";
      p.notation = "y=" + Int(k) + "(x-a)";
      right = {{Q(1), "x"}, {Q(-1, k), "y"}};
      SolvedSlip(p, letter, {{Q(-1), "x"}, {Q(1, k), "y"}}, right, kSign);
      SolvedSlip(p, letter, {{Q(1), "x"}, {Q(-k), "y"}}, right, "両辺を" + Int(k) + "でわろう");
    } else {  // a = mb + kc for c
      const int m = r.range(2, 5) * r.sign();
      if (m == k) return Problem{};
      letter = "c";
      p.notation = "a=" + Poly({{Q(m), "b"}, {Q(k), "c"}});
      right = {{Q(1, k), "a"}, {Q(-m, k), "b"}};
      SolvedSlip(p, letter, {{Q(1, k), "a"}, {Q(m, k), "b"}}, right, kMoveSign);
      SolvedSlip(p, letter, {{Q(1, k), "a"}, {Q(-m), "b"}}, right, "右辺全体をわろう");
    }
    p.text = "次の等式を" + letter + "について解こう。";
    std::vector<Answer> slips = std::move(p.answers);
    p.answers.clear();
    SolvedIs(p, letter, right);
    for (const Answer& s : slips) p.slip(s.codes, s.remark);
    return p;
  });
  // (1/p)x + (1/q)y = r, letters on both sides, and a bracket: solved for y
  Add("i-solve-hard", [](Rng& r) {
    const int form = r.range(0, 2);
    Problem p{"次の等式をyについて解こう。", "", {}};
    std::vector<Term> right;
    std::vector<std::pair<std::vector<Term>, std::string>> slips;
    if (form == 0) {  // (1/a)x + s·(1/b)y = c  →  y = s·b(c - x/a)
      const int a = r.range(2, 5), b = r.range(2, 5), c = r.nonzero(-4, 4), s = r.sign();
      if (a == b) return Problem{};
      p.notation = Coef(Q(1, a), "x", true) + Coef(Q(s, b), "y", false) + "=" + Int(c);
      right = {{Q(-s * b, a), "x"}, {Q(s * b * c), ""}};
      slips.push_back({{{Q(-s * b, a), "x"}, {Q(s * c), ""}}, "右辺にもかけよう"});
      slips.push_back({{{Q(s * b, a), "x"}, {Q(s * b * c), ""}}, kMoveSign});
    } else if (form == 1) {  // a1x + b1y + c = a2x + b2y
      const int a1 = r.nonzero(-6, 6), b1 = r.nonzero(-6, 6), a2 = r.nonzero(-6, 6), b2 = r.nonzero(-6, 6), c = r.nonzero(-9, 9);
      const int k = b1 - b2;
      if (k == 0 || a1 == a2 || std::abs(k) > 6) return Problem{};
      p.notation = Lin2(a1, b1, c) + "=" + Lin2(a2, b2, 0);
      right = {{Q(a2 - a1, k), "x"}, {Q(-c, k), ""}};
      slips.push_back({{{Q(a2 - a1, k), "x"}, {Q(c, k), ""}}, kMoveSign});
      if (b1 + b2 != 0) slips.push_back({{{Q(a2 - a1, b1 + b2), "x"}, {Q(-c, b1 + b2), ""}}, kMoveSign});
    } else {  // k(x + my) = nx + c  →  km·y = (n - k)x + c
      const int k = r.range(2, 5) * r.sign(), m = r.range(1, 4) * r.sign(), n = r.nonzero(-6, 6), c = r.nonzero(-12, 12);
      if (n == k) return Problem{};
      p.notation = Int(k) + "(" + Lin2(1, m, 0) + ")=" + Lin2(n, 0, c);
      right = {{Q(n - k, k * m), "x"}, {Q(c, k * m), ""}};
      slips.push_back({{{Q(n - k, m), "x"}, {Q(c, m), ""}}, kBracketAll});
    }
    if (right[0].c.den() > 6 || right[1].c.den() > 6) return Problem{};
    SolvedIs(p, "y", right);
    for (const auto& [wrong, remark] : slips) SolvedSlip(p, "y", wrong, right, remark);
    SolvedSlip(p, "y", Scaled(right, -1), right, kSign);
    return p;
  });

  // ---- pairs of equations: a bracket over a fraction ----

  // ±(1/c)y + (x + a)/b = e with a whole-number equation: the y term first, so that no sign stands
  // between two bars
  Add("i-pair-frac2", [](Rng& r) {
    const int a = r.nonzero(-5, 5), b = r.range(2, 5), c = r.range(2, 6), m = r.nonzero(-3, 3), n = r.nonzero(-3, 3), s = r.sign();
    if (b == c) return Problem{};
    const int x = b * m - a, y = c * n, e = m + s * n;
    const int f = r.nonzero(-4, 4), g = r.nonzero(-4, 4);
    if (x == 0 || !SolvePair(Q(1, b), Q(s, c), Q(e) - Q(a, b), Q(f), Q(g), Q(f * x + g * y)).ok) return Problem{};
    Problem p{kPair, Coef(Q(s, c), "y", true) + "+k" + Int(b) + "k" + Lin2(1, 0, a) + "k=" + Int(e) + "[" + Eq(f, g, Q(f * x + g * y)), {}};
    PairIs(p, x, y);
    const int L = std::lcm(b, c);
    const Q u = Q(L / b), w = Q(s * L / c), h = Q(f * x + g * y);
    PairSlip(p, SolvePair(u, w, Q(e) - u * Q(a), Q(f), Q(g), h), x, y, "右辺にもかけよう");
    PairSlip(p, SolvePair(u, w, Q(L * e - a), Q(f), Q(g), h), x, y, "分子全体にかけよう");
    return p;
  });

  // ---- linear functions ----

  // y for a given x: y = 2x + 1; later a fractional slope or y = 5 - 2x
  for (const bool hard : {false, true})
    Add(hard ? "i-fn-value2" : "i-fn-value", [hard](Rng& r) {
      Q a = r.range(1, 5) * r.sign();
      const Q b = r.nonzero(-9, 9);
      Q x = r.nonzero(-6, 6);
      bool constantFirst = false;
      if (hard) {
        if (r.coin()) {
          a = Q(r.range(1, 5) * r.sign(), r.range(2, 4));
          if (a.isInteger()) return Problem{};
          x = Q(a.den() * r.nonzero(-3, 3));
        } else {
          constantFirst = true;
          if (x.sign() > 0) x = -x;
        }
      }
      const Q v = a * x + b;
      Problem p{"次の一次関数で、x=" + TextNum(x) + "のときのyの値を求めよ。",
                constantFirst ? "y=" + Poly({{b, ""}, {a, "x"}}) : LineCodes(a, b), {}};
      ValueIs(p, v);
      p.form("y=" + Num(v), "yの値だけ答えよう");
      if (x.sign() < 0) ValueSlip(p, a * -x + b, v, kSubstSign);
      if (!a.isInteger()) ValueSlip(p, Q(a.num()) * x + b, v, "分母でわるのを忘れずに");
      if (((x - b) / a).isInteger()) ValueSlip(p, (x - b) / a, v, "xに代入しよう");
      ValueSlip(p, -v, v, kSign);
      return p;
    });
  // the slope or the intercept of y = ax + b
  Add("i-fn-slope", [](Rng& r) {
    const Q a = r.range(0, 2) == 0 ? Q(r.range(1, 5) * r.sign(), r.range(2, 5)) : Q(r.range(1, 6) * r.sign());
    const Q b = r.nonzero(-9, 9);
    const bool slope = r.coin(), constantFirst = r.range(0, 2) == 0;
    if (a == b) return Problem{};
    Problem p{std::string("次の一次関数のグラフの") + (slope ? "傾き" : "切片") + "を求めよ。",
              constantFirst ? "y=" + Poly({{b, ""}, {a, "x"}}) : LineCodes(a, b), {}};
    const Q v = slope ? a : b;
    ValueIs(p, v);
    if (slope) ValueSlip(p, b, v, "傾きはxの係数だよ");
    else ValueSlip(p, a, v, "切片は定数の項だよ");
    ValueSlip(p, -v, v, "符号ごと読もう");
    return p;
  });
  // the rate of change from x1 to x2, of y = ax + b or of y = c/x
  Add("i-fn-rate", [](Rng& r) {
    const bool inverse = r.range(0, 2) == 0;
    Problem p{"", "", {}};
    Q x1, x2, y1, y2;
    if (inverse) {
      const int c = r.pick(std::vector<int>{6, 8, 12}) * r.sign();
      std::vector<int> divisors;
      for (int d = 1; d <= std::abs(c); ++d)
        if (c % d == 0) divisors.push_back(d);
      const int s = r.sign();
      const int d1 = r.pick(divisors), d2 = r.pick(divisors);
      if (d1 == d2) return Problem{};
      x1 = Q(s * std::min(d1, d2)), x2 = Q(s * std::max(d1, d2));
      if (x2 < x1) std::swap(x1, x2);
      y1 = Q(c) / x1, y2 = Q(c) / x2;
      p.notation = "y=kxk" + Int(c) + "k";
    } else {
      const Q a = r.range(1, 6) * r.sign(), b = r.nonzero(-9, 9);
      x1 = r.range(-5, 4);
      x2 = x1 + Q(r.range(1, 5));
      y1 = a * x1 + b, y2 = a * x2 + b;
      p.notation = LineCodes(a, b);
    }
    p.text = "次の関数で、xが" + TextNum(x1) + "から" + TextNum(x2) + "まで増加するときの変化の割合を求めよ。";
    const Q v = (y2 - y1) / (x2 - x1);
    if (!Plausible(v)) return Problem{};
    ValueIs(p, v);
    ValueSlip(p, y2 - y1, v, "xの増加量でわろう");
    if ((y2 - y1).sign() != 0) ValueSlip(p, (x2 - x1) / (y2 - y1), v, "yの増加量÷xの増加量だよ");
    ValueSlip(p, -v, v, kSign);
    return p;
  });
  // the line with a given slope through a point; later with a fractional slope
  const auto throughPoint = [](Rng& r, bool hard) {
    const Q a = hard ? Q(r.range(1, 5) * r.sign(), r.range(2, 3)) : Q(r.range(1, 5) * r.sign());
    const Q px = hard ? Q(a.den() * r.nonzero(-3, 3)) : Q(r.nonzero(-5, 5)), b = r.nonzero(-8, 8);
    if (hard && a.isInteger()) return Problem{};
    const Q py = a * px + b;
    if (py.sign() == 0 || py == px) return Problem{};
    Problem p{"傾きが" + TextNum(a) + "で、点(" + TextNum(px) + ", " + TextNum(py) + ")を通る直線の式を求めよ。", "y=ax+b", {}};
    LineIs(p, a, b);
    LineSlip(p, a, py + a * px, a, b, kMoveSign);
    LineSlip(p, a, py, a, b, "切片はx=0のときのyだよ");
    LineSlip(p, a, px - a * py, a, b, kSwap);
    return p;
  };
  // the line through two points; later with a fractional slope
  const auto throughTwo = [](Rng& r, bool hard) {
    const Q a = hard ? Q(r.range(1, 4) * r.sign(), r.range(2, 3)) : Q(r.range(1, 5) * r.sign());
    const Q b = r.nonzero(-8, 8);
    if (hard && a.isInteger()) return Problem{};
    const Q x1 = hard ? Q(a.den() * r.range(-3, 2)) : Q(r.range(-4, 3));
    const Q x2 = x1 + (hard ? Q(a.den() * r.range(1, 2)) : Q(r.range(1, 4)));
    const Q y1 = a * x1 + b, y2 = a * x2 + b;
    const bool downFirst = r.coin();  // the points may be given right to left
    const auto point = [](Q x, Q y) { return "(" + TextNum(x) + ", " + TextNum(y) + ")"; };
    Problem p{"2点" + (downFirst ? point(x2, y2) + ", " + point(x1, y1) : point(x1, y1) + ", " + point(x2, y2)) + "を通る直線の式を求めよ。",
              "y=ax+b", {}};
    LineIs(p, a, b);
    const Q inverted = (x2 - x1) / (y2 - y1);
    LineSlip(p, inverted, y1 - inverted * x1, a, b, "yの増加量÷xの増加量だよ");
    LineSlip(p, -a, y1 + a * x1, a, b, "ひく順をそろえよう");
    LineSlip(p, a, y1 + a * x1, a, b, kMoveSign);
    return p;
  };
  Add("i-fn-line-slope", [throughPoint](Rng& r) { return throughPoint(r, false); });
  Add("i-fn-line2", [throughTwo](Rng& r) { return throughTwo(r, false); });
  Add("i-fn-line-hard", [throughPoint, throughTwo](Rng& r) { return r.range(0, 2) == 0 ? throughPoint(r, true) : throughTwo(r, true); });

}

}  // namespace mongen
