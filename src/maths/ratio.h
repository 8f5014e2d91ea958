#pragma once
// Exact values of expressions with letters below a fraction bar (6/x, c/(ab)), as a quotient of
// two polynomials, with given values put in for letters: enough to prove y=6/x at x=2 or that
// a=c/b solves c=ab for a.
#include <map>

#include "maths/parse.h"

namespace nomorika::maths {

struct Ratio {
  Poly num, den{Rational(1)};
  Ratio() = default;
  Ratio(const Poly& p) : num(p) {}
  bool isZero() const { return num.isZero(); }
  // A value without letters, as in "6/x at x=2"; a CannotCheck when one is left.
  Surd number() const;
  bool uses(char letter) const { return num.uses(letter) || den.uses(letter); }
  friend Ratio operator+(const Ratio& a, const Ratio& b);
  friend Ratio operator-(const Ratio& a, const Ratio& b);
  friend Ratio operator*(const Ratio& a, const Ratio& b);
  // A division by zero (or by a value that is zero at the given letters) is a CannotCheck.
  friend Ratio operator/(const Ratio& a, const Ratio& b);
  // Equal in value wherever both are defined.
  friend bool sameValue(const Ratio& a, const Ratio& b) { return a.num * b.den == b.num * a.den; }
};

// Values for letters; a letter without one stays itself.
using Substitution = std::map<char, Ratio>;

// The single value of an expression (a ± is a CannotCheck) with the given letters put in.
Ratio ratioValue(const Node& e, const Substitution& given = {});

}  // namespace nomorika::maths
