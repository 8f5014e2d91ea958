// Polynomials with exact coefficients.
#include "maths/poly.h"

namespace nomorika::maths {

// The loop stops before the terminating 0 of kLetterNames, so the 0 that the parser reads at the
// end of the codes gives -1.
int letterIndex(char c) {
  for (int i = 0; i < kLetters; ++i)
    if (kLetterNames[i] == c) return i;
  return -1;
}

int Monomial::degree() const {
  int d = 0;
  for (int p : pow) d += p;
  return d;
}

Poly Poly::letter(char c) {
  Monomial m;
  // c must be one of kLetterNames, as its index is used directly; the parser makes a Letter node
  // only from such a code.
  m.pow[letterIndex(c)] = 1;
  Poly p;
  p.add(m, Surd(Rational(1)));
  return p;
}

// Keeps the rule that no stored coefficient is zero. isZero(), isConstant() and the defaulted ==
// look only at which terms are present, so they depend on it.
void Poly::add(const Monomial& m, const Surd& c) {
  if (c.isZero()) return;
  if (m.degree() > kHighestDegree)
    throw CannotCheck("a term of degree above " + std::to_string(kHighestDegree));
  auto [it, fresh] = terms_.try_emplace(m, c);
  if (!fresh) {
    it->second = it->second + c;
    // Terms that cancel, as in x - x, are removed rather than kept with a zero coefficient.
    if (it->second.isZero()) terms_.erase(it);
  } else if (terms_.size() > kMostTerms) {
    throw CannotCheck("a polynomial of more than " + std::to_string(kMostTerms) + " terms");
  }
}

Surd Poly::constant() const {
  auto it = terms_.find(Monomial{});
  return it == terms_.end() ? Surd() : it->second;
}

bool Poly::uses(char letter) const { return degree(letter) > 0; }

bool Poly::hasLetters() const { return !isConstant(); }

int Poly::degree(char letter) const {
  int i = letterIndex(letter), d = 0;
  for (const auto& [m, c] : terms_) d = std::max(d, m.pow[i]);
  return d;
}

// Looks up the power of this letter alone: in x²y + 3x² the coefficient of x² is 3. Power 0 gives
// the constant term.
Surd Poly::coefficient(char letter, int power) const {
  Monomial m;
  m.pow[letterIndex(letter)] = power;
  auto it = terms_.find(m);
  return it == terms_.end() ? Surd() : it->second;
}

// The zero polynomial has no terms and so passes.
bool Poly::integerCoefficients() const {
  for (const auto& [m, c] : terms_)
    if (!c.isRational() || !c.rational().isInteger()) return false;
  return true;
}

std::string Poly::str() const {
  if (terms_.empty()) return "0";
  std::string s;
  for (const auto& [m, c] : terms_) {
    std::string coef = c.str();
    // A coefficient of several roots needs brackets, or the letters would seem to multiply only
    // its last part.
    if (c.terms().size() > 1) coef = "(" + coef + ")";
    std::string letters;
    for (int i = 0; i < kLetters; ++i) {
      if (m.pow[i] == 0) continue;
      letters += kLetterNames[i];
      if (m.pow[i] > 1) letters += "^" + std::to_string(m.pow[i]);
    }
    if (!letters.empty() && coef == "1") coef.clear();
    if (!letters.empty() && coef == "-1") coef = "-";
    std::string t = coef + letters;
    if (!s.empty() && t[0] != '-') s += "+";
    s += t;
  }
  return s;
}

Poly operator+(const Poly& a, const Poly& b) {
  Poly r = a;
  for (const auto& [m, c] : b.terms_) r.add(m, c);
  return r;
}
Poly operator-(const Poly& a, const Poly& b) { return a + (-b); }
Poly Poly::operator-() const {
  Poly r;
  // Bypasses add(): negating changes no monomial and makes no coefficient zero, so the limits and
  // the stored form still hold.
  for (const auto& [m, c] : terms_) r.terms_.emplace(m, -c);
  return r;
}

namespace {

// The coefficient terms of a polynomial: (1+√2)x+3 holds three.
std::size_t coefficientTerms(const Poly& p) {
  std::size_t n = 0;
  for (const auto& [m, c] : p.terms()) n += c.terms().size();
  return n;
}

}  // namespace

Poly operator*(const Poly& a, const Poly& b) {
  // Counted before anything is multiplied, so an oversized product costs no arithmetic.
  const std::size_t products = coefficientTerms(a) * coefficientTerms(b);
  if (products > kMostProducts)
    throw CannotCheck("a product too large to expand (" + std::to_string(products) + " products of terms)");
  Poly r;
  for (const auto& [ma, ca] : a.terms_)
    for (const auto& [mb, cb] : b.terms_) {
      Monomial m;
      for (int i = 0; i < kLetters; ++i) m.pow[i] = ma.pow[i] + mb.pow[i];
      // Like terms merge here: in (x+y)(x-y), -xy and then +xy cancel and leave x²-y².
      r.add(m, ca * cb);
    }
  return r;
}

Poly operator/(const Poly& a, const Poly& b) {
  // Tested before the term count, since zero holds no terms and would otherwise be reported as a
  // sum with a letter.
  if (b.isZero()) throw CannotCheck("division by zero");
  if (b.terms_.size() != 1) throw CannotCheck("a division by " + b.str() + ", a sum that holds a letter");
  // By one term (6x, -2xy): every term of a must hold at least its powers.
  const auto& [mb, cb] = *b.terms_.begin();
  Poly r;
  for (const auto& [m, c] : a.terms_) {
    Monomial q;
    for (int i = 0; i < kLetters; ++i) {
      // Powers subtract: 6x²y divided by 2x leaves x^1 y^1 with coefficient 3, while x divided by
      // x² would need x^-1 and is refused.
      q.pow[i] = m.pow[i] - mb.pow[i];
      if (q.pow[i] < 0) throw CannotCheck("a division by " + b.str() + " that leaves a letter below the bar");
    }
    r.add(q, c / cb);
  }
  return r;
}

Poly power(const Poly& p, int exponent) {
  // Starting from 1 makes an exponent of 0 give 1 for any p; each multiplication is held to the
  // product, term and degree limits.
  Poly r(Rational(1));
  for (int i = 0; i < exponent; ++i) r = r * p;
  return r;
}

}  // namespace nomorika::maths
