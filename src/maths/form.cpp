// The form rules.
#include "maths/form.h"

#include <set>

namespace nomorika::maths {

namespace {

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The key under which like terms meet: the letters' powers and the radicand of the coefficient.
struct TermKey {
  Monomial m;
  std::int64_t radicand = 1;
  friend bool operator==(const TermKey&, const TermKey&) = default;
  // Orders by letters first, then radicand, so that a std::set can find a repeated key: 3x√2 and
  // 5x√2 share one, 3x and 3x√2 do not.
  friend bool operator<(const TermKey& a, const TermKey& b) {
    return a.m == b.m ? a.radicand < b.radicand : a.m < b.m;
  }
};

// The key of a term whose value is a single monomial with a single root term.
bool termKey(const std::vector<Poly>& v, TermKey& key) {
  // A part with ± has several values and a sum like 1+√2 two root terms; neither has one key, and
  // key is then left unchanged.
  if (v.size() != 1 || v[0].terms().size() != 1) return false;
  const auto& [m, c] = *v[0].terms().begin();
  if (c.terms().size() != 1) return false;
  key.m = m;
  key.radicand = c.terms().begin()->first;
  return true;
}

// Tests the digits as typed, which must not be empty. "05" fails, while "0" and "0.5" pass; "2.50"
// fails, but "120" may end in 0 because it has no point.
std::string numberFault(const std::string& t) {
  if (t.front() == '.') return "the decimal " + t + " needs a 0 before its point";
  if (t.back() == '.') return "the number " + t + " ends with its point";
  if (t.size() > 1 && t[0] == '0' && t[1] != '.') return "the number " + t + " has a leading zero";
  if (t.find('.') != std::string::npos && t.back() == '0') return "the decimal " + t + " has a trailing zero";
  return "";
}

std::int64_t content(const Poly& p) {
  std::int64_t g = 0;
  for (const auto& [m, c] : p.terms()) g = gcd64(g, c.rational().num());
  return g;
}

// The coefficients' common factor of a polynomial whose coefficients are whole numbers times
// roots (2+2√3 → 2); 0 when a coefficient is not of that kind.
std::int64_t surdContent(const Poly& p) {
  std::int64_t g = 0;
  for (const auto& [m, c] : p.terms())
    for (const auto& [r, q] : c.terms()) {
      if (!q.isInteger()) return 0;
      g = gcd64(g, q.num());
    }
  // A polynomial with no terms comes out as 0 as well, which is why fractionFault tests for zero
  // before calling this.
  return g;
}

// The values of a part, or null for one that polynomials cannot hold (a letter below a fraction
// bar, as in y=6/x): the rules that need its value then leave it be.
const std::vector<Poly>* valuesIfAny(const Node& n, ValueMemo& memo) {
  try {
    return &n.values(memo);
  } catch (const CannotCheck&) {
    return nullptr;
  }
}

std::string fractionFault(const Node& f, ValueMemo& memo) {
  const Node &num = f.kids[0], &den = f.kids[1];
  if (num.contains(Node::Fraction) || den.contains(Node::Fraction)) return "a fraction inside a fraction";
  const std::vector<Poly>* dv = valuesIfAny(den, memo);
  const std::vector<Poly>* nv = valuesIfAny(num, memo);
  if (!dv || !nv) return "";
  if (dv->size() != 1) return "a ± in a denominator";
  const Poly& d = (*dv)[0];
  if (!d.isConstant() || !d.constant().isRational()) return "";  // roots or letters below: see 有理化
  Rational dr = d.constant().rational();
  if (dr.sign() < 0) return "a negative denominator (" + dr.str() + ")";
  if (!dr.isInteger()) return "a denominator that is not a whole number";
  if (dr == Rational(1)) return "a denominator of 1";
  // Starts from the denominator and takes in each value of the numerator, so with ± only a factor
  // common to all of them counts. For (2+4√3)/6 the numerator gives 2, and gcd(6, 2) = 2 is a
  // fault.
  std::int64_t g = dr.num();
  for (const Poly& n : *nv) {
    if (n.isZero()) return "a fraction that is 0";
    std::int64_t c = surdContent(n);
    if (c == 0) return "a numerator that is not whole";
    g = gcd64(g, c);
  }
  if (g > 1) return "a fraction not reduced (both parts share the factor " + std::to_string(g) + ")";
  return "";
}

std::string rootFault(const Node& r, ValueMemo& memo) {
  const std::vector<Poly>& v = r.kids[0].values(memo);
  if (v.size() != 1 || !v[0].isConstant()) return "";
  Surd s = v[0].constant();
  if (!s.isRational() || !s.rational().isInteger() || s.rational().sign() <= 0)
    return "a radicand that is not a positive whole number";
  std::int64_t n = s.rational().num();
  SquareSplit sp = splitSquare(n);
  // splitSquare writes n as root² times free: 12 is 2²·3, reported as 2√3. A perfect square such
  // as 9 must be caught first, or the next test would report it as 3√1.
  if (sp.free == 1) return "√" + std::to_string(n) + ", a whole number under a root";
  if (sp.root > 1)
    return "√" + std::to_string(n) + " not simplified (" + std::to_string(sp.root) + "√" + std::to_string(sp.free) + ")";
  return "";
}

std::string sumFault(const Node& sum, ValueMemo& memo) {
  if (sum.signs[0] == '+') return "a leading +";
  std::vector<TermKey> keys;
  std::vector<bool> known;
  for (const Node& term : sum.kids) {
    const std::vector<Poly>* v = valuesIfAny(term, memo);
    TermKey k;
    // A term without a key still takes a place in keys, so that both lists stay in step with
    // sum.kids; known tells the loops below to pass over it.
    known.push_back(v && termKey(*v, k));
    keys.push_back(k);
    // A lone 0 is a proper answer; it is a fault only beside other terms.
    if (sum.kids.size() > 1 && v && v->size() == 1 && (*v)[0].isZero()) return "a term that is 0";
  }
  std::set<TermKey> seen;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (known[i] && !seen.insert(keys[i]).second) return "like terms not combined";
  // Only neighbours with known keys are compared, and by letters alone, so √2+√3 and √3+√2 both
  // pass.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (known[i] && known[i + 1] && keys[i + 1].m < keys[i].m)
      return "terms out of order (higher powers of x, then y, first; numbers last)";
  return "";
}

std::string productFault(const Node& p) {
  for (std::size_t k = 0; k < p.kids.size(); ++k) {
    if (p.ops[k] != 0) return "× or ÷, which the keypad does not have";
    const Node& f = p.kids[k];
    // A number standing alone may be 0 or 1; the tests below are for numbers multiplied with
    // something.
    if (f.kind != Node::Number || p.kids.size() == 1) continue;
    if (k > 0) return "a number written after a letter or bracket";
    if (f.text == "1") return "a factor 1 written out (write x, not 1x)";
    if (f.text == "0") return "a factor 0 written out";
  }
  return "";
}

// The first rule broken in n or inside it; `memo` keeps the values of parts already worked out.
std::string nodeFault(const Node& n, ValueMemo& memo) {
  // A node's own rule comes before those of its parts, so the outermost fault is the one reported.
  std::string why;
  switch (n.kind) {
    case Node::Number: why = numberFault(n.text); break;
    case Node::Sum: why = sumFault(n, memo); break;
    case Node::Product: why = productFault(n); break;
    case Node::Fraction: why = fractionFault(n, memo); break;
    case Node::Root: why = rootFault(n, memo); break;
    default: break;
  }
  if (!why.empty()) return why;
  for (const Node& kid : n.kids)
    if (why = nodeFault(kid, memo); !why.empty()) return why;
  return "";
}

bool hasDecimal(const Node& n) {
  if (n.kind == Node::Number && n.text.find('.') != std::string::npos) return true;
  for (const Node& kid : n.kids)
    if (hasDecimal(kid)) return true;
  return false;
}

// A bracketed sum, possibly raised to a power: one factor of a factorisation.
const Node* bracketFactor(const Node& f) {
  const Node* b = f.kind == Node::Power ? &f.kids[0] : &f;
  return b->bracketed && b->kind == Node::Sum && b->kids.size() > 1 ? b : nullptr;
}

std::string factorisedFault(const Node& e) {
  // A leading minus is let through, as in -2(x+1); the sign code p is not.
  if (e.kids.size() != 1 || e.signs[0] == 'p') return "a sum where a product of factors is asked";
  const Node& product = e.kids[0];
  int brackets = 0;
  std::vector<Poly> seen;
  for (const Node& f : product.kids) {
    const Node* b = bracketFactor(f);
    if (!b) {
      if (f.containsBracket()) return "a factor that is not a bracket or a number";
      continue;
    }
    ++brackets;
    // This is the base without its power, so both (x+1)(x+1) and (x+1)²(x+1) count as repeated.
    // Factors that differ in sign, x-1 and 1-x, are not equal here.
    Poly p = b->value();
    for (const Poly& q : seen)
      if (q == p) return "the factor (" + p.str() + ") written twice where a power is wanted";
    seen.push_back(p);
    if (!p.integerCoefficients()) continue;
    if (content(p) > 1) return "a common factor " + std::to_string(content(p)) + " left inside (" + p.str() + ")";
    // A quadratic in one letter with rational roots factorises further.
    for (char l : std::string(kLetterNames)) {
      bool only = true;
      for (const auto& [m, c] : p.terms())
        for (int i = 0; i < kLetters; ++i)
          if (m.pow[i] > 0 && kLetterNames[i] != l) only = false;
      if (!only || p.degree(l) != 2) continue;
      Rational a = p.coefficient(l, 2).rational(), b1 = p.coefficient(l, 1).rational(), c = p.constant().rational();
      // The roots are rational exactly when the discriminant is a rational square. x²-5x+6 gives
      // 25-24 = 1 and factorises further, x²+3x gives 9 and does too, x²-2 gives 8 = 2²·2 and
      // stands.
      Rational disc = b1 * b1 - Rational(4) * a * c;
      if (disc.isZero()) return "the factor (" + p.str() + ") is a square";
      if (disc.sign() > 0 && splitSquare(disc.num()).free == 1 && splitSquare(disc.den()).free == 1)
        return "the factor (" + p.str() + ") factorises further";
    }
  }
  if (brackets == 0) return "no bracket: a product of factors is asked";
  return "";
}

}  // namespace

std::string asciiWidth(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char a = s[i];
    if (a == 0xEF && i + 2 < s.size()) {
      // Joins the three UTF-8 bytes into a code point. Full-width ＝ is EF BC 9D, which gives FF1D;
      // less FF01 plus 21 it is 3D, the ASCII =.
      unsigned cp = ((a & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      if (cp >= 0xFF01 && cp <= 0xFF5E) {
        out += char(cp - 0xFF01 + 0x21);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

FormWanted formWanted(const std::string& raw) {
  // Converted first, so a question written with full-width ｙ＝ or １ matches the plain forms below.
  // The flags are independent: "1つの分数で" sets both fraction and oneFraction.
  std::string t = asciiWidth(raw);
  FormWanted w;
  w.pairForm = has(t, "y=") && has(t, "の形");
  w.xForm = has(t, "x=") && has(t, "の形");
  w.ascending = has(t, "小さい順");
  w.plusMinus = has(t, "±");
  w.rationalised = has(t, "有理化");
  w.factorised = has(t, "因数分解");
  w.expanded = has(t, "展開") || (has(t, "計算して") && has(t, "式"));
  w.decimal = has(t, "小数で");
  w.fraction = has(t, "分数で");
  w.oneFraction = has(t, "1つの分数");
  return w;
}

std::string writingFault(const Notation& answer, ValueMemo* memo) {
  ValueMemo own;
  // A caller without a memo gets one for this call; passing one lets values worked out here serve
  // a later askedFault.
  if (!memo) memo = &own;
  const std::string& c = answer.codes;
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    bool a = c[i] == '+' || c[i] == '-' || c[i] == 'p', b = c[i + 1] == '+' || c[i + 1] == '-' || c[i + 1] == 'p';
    if (a && b) return std::string("two signs in a row (") + c[i] + c[i + 1] + ")";
  }
  for (const Item& it : answer.items)
    for (const Node& side : it.sides)
      if (std::string why = nodeFault(side, *memo); !why.empty()) return why;
  return "";
}

bool rootBelow(const Node& n) {
  // Child 1 of a fraction is its denominator, so 1/√2 is found at any depth while √2/2 is not.
  if (n.kind == Node::Fraction && n.kids[1].contains(Node::Root)) return true;
  for (const Node& kid : n.kids)
    if (rootBelow(kid)) return true;
  return false;
}

std::string askedFault(const Node& e, const FormWanted& want, ValueMemo* memo) {
  ValueMemo own;
  if (!memo) memo = &own;
  if (want.rationalised && rootBelow(e)) return "a root left in a denominator where 有理化 is asked";
  if (want.decimal && e.contains(Node::Fraction)) return "a fraction where a decimal is asked";
  if (want.fraction && hasDecimal(e)) return "a decimal where a fraction is asked";
  // Passes only if the whole answer is one term made of one fraction: 1/2+x fails, and so does 2
  // times a fraction. An answer with no fraction is not judged.
  if (want.oneFraction && e.contains(Node::Fraction) &&
      !(e.kids.size() == 1 && e.kids[0].kids.size() == 1 && e.kids[0].kids[0].kind == Node::Fraction))
    return "several terms where one fraction is asked";
  // Stays true when the values cannot be worked out, so the tests of form still apply; a purely
  // numeric answer skips both.
  bool letters = true;
  if (const std::vector<Poly>* values = valuesIfAny(e, *memo)) {
    letters = false;
    for (const Poly& v : *values) letters = letters || v.hasLetters();
  }
  if (letters && want.factorised) return factorisedFault(e);
  if (letters && want.expanded && e.containsBracket()) return "brackets left where an expanded polynomial is asked";
  return "";
}

}  // namespace nomorika::maths
