// Quotients of polynomials. A denominator that is a number is divided into the numerator at
// once, so that plain polynomials stay plain and compare as they are.
#include "maths/ratio.h"

namespace nomorika::maths {

namespace {

// Each operator's result passes through here, so a constant denominator is divided away and den
// stays at its default 1. For 6/x at x=2, num 6 and den 2 become 3 over 1. A denominator with
// letters is stored as it comes, with no common factor cancelled, which is why sameValue
// multiplies crosswise.
Ratio make(const Poly& num, const Poly& den) {
  if (den.isZero()) throw CannotCheck("division by zero");
  Ratio r;
  if (den.isConstant()) {
    r.num = num / den;
  } else {
    r.num = num;
    r.den = den;
  }
  return r;
}


}  // namespace

Surd Ratio::number() const {
  if (!num.isConstant() || !den.isConstant()) throw CannotCheck("a value that still holds a letter");
  return num.constant() / den.constant();
}

Ratio operator+(const Ratio& a, const Ratio& b) {
  // Keeping a shared denominator stops it growing: 1/x + 2/x gives 3/x, not 3x over x·x.
  if (a.den == b.den) return make(a.num + b.num, a.den);
  return make(a.num * b.den + b.num * a.den, a.den * b.den);
}
Ratio operator-(const Ratio& a, const Ratio& b) {
  if (a.den == b.den) return make(a.num - b.num, a.den);
  return make(a.num * b.den - b.num * a.den, a.den * b.den);
}
Ratio operator*(const Ratio& a, const Ratio& b) { return make(a.num * b.num, a.den * b.den); }
Ratio operator/(const Ratio& a, const Ratio& b) {
  if (b.num.isZero()) throw CannotCheck("division by zero");
  return make(a.num * b.den, a.den * b.num);
}

// Works up from the leaves, putting given values in before the arithmetic, so 6/x with x=0 throws
// at its division.
Ratio ratioValue(const Node& n, const Substitution& given) {
  switch (n.kind) {
    case Node::Number: return Ratio(Poly(numberValue(n.text)));
    case Node::Letter: {
      auto it = given.find(n.text[0]);
      return it != given.end() ? it->second : Ratio(Poly::letter(n.text[0]));
    }
    case Node::Sum: {
      Ratio total;
      for (std::size_t k = 0; k < n.kids.size(); ++k) {
        if (n.signs[k] == 'p') throw CannotCheck("a ± where one value is needed");
        Ratio t = ratioValue(n.kids[k], given);
        // Starting from zero lets a leading minus work like any other: -x is 0 - x.
        total = n.signs[k] == '-' ? total - t : total + t;
      }
      return total;
    }
    case Node::Product: {
      Ratio r = ratioValue(n.kids[0], given);
      // Factors apply strictly left to right, so 6/2*3 is 9; ops[0] is never read.
      for (std::size_t k = 1; k < n.kids.size(); ++k)
        r = n.ops[k] == '/' ? r / ratioValue(n.kids[k], given) : r * ratioValue(n.kids[k], given);
      return r;
    }
    case Node::Fraction: return ratioValue(n.kids[0], given) / ratioValue(n.kids[1], given);
    case Node::Root: {
      Ratio r = ratioValue(n.kids[0], given);
      // number() throws if a letter is left under the root.
      return Ratio(Poly(squareRoot(r.number())));
    }
    case Node::Power: {
      Ratio b = ratioValue(n.kids[0], given), r(Poly(Rational(1)));
      // An exponent of 0 skips the loop and gives 1.
      for (int i = 0; i < n.exponent; ++i) r = r * b;
      return r;
    }
  }
  return {};
}

}  // namespace nomorika::maths
