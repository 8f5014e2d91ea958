#pragma once
// Polynomials in the letters of the keypad (x, y, a, b, c) with exact coefficients: enough to
// compare an expanded or factorised answer with the expression it comes from.
#include <array>
#include <cstddef>
#include <map>
#include <string>

#include "maths/number.h"

namespace nomorika::maths {

constexpr int kLetters = 5;
constexpr char kLetterNames[kLetters + 1] = "xyabc";
int letterIndex(char c);  // 0..4, or -1 when c is not a letter of the keypad

// The most terms a polynomial may hold, the highest degree of a term (x²y is of degree 3), and
// the most products of coefficient terms one multiplication may take: beyond them a value is a
// CannotCheck, so that ((x+y+a+b+c)^4)^4 is refused at once rather than expanded.
inline constexpr std::size_t kMostTerms = 64;
inline constexpr int kHighestDegree = 32;
inline constexpr std::size_t kMostProducts = 1024;

// The powers of x, y, a, b, c in one term. Ordered so that the larger power of x comes first,
// then of y, a, b, c: the order in which a polynomial answer is written.
struct Monomial {
  std::array<int, kLetters> pow{};
  int degree() const;
  bool isConstant() const { return degree() == 0; }
  friend bool operator==(const Monomial&, const Monomial&) = default;
  friend bool operator<(const Monomial& a, const Monomial& b) { return a.pow > b.pow; }
};

class Poly {
 public:
  Poly() = default;
  Poly(const Surd& c) { add(Monomial{}, c); }
  Poly(const Rational& c) : Poly(Surd(c)) {}
  static Poly letter(char c);

  const std::map<Monomial, Surd>& terms() const { return terms_; }
  bool isZero() const { return terms_.empty(); }
  bool isConstant() const { return terms_.empty() || (terms_.size() == 1 && terms_.begin()->first.isConstant()); }
  Surd constant() const;       // the term without letters
  bool uses(char letter) const;
  bool hasLetters() const;
  int degree(char letter) const;
  Surd coefficient(char letter, int power) const;  // of letter^power, for a polynomial in that letter alone
  bool integerCoefficients() const;  // every coefficient a whole number (no roots, no fractions)
  std::string str() const;

  friend Poly operator+(const Poly& a, const Poly& b);
  friend Poly operator-(const Poly& a, const Poly& b);
  friend Poly operator*(const Poly& a, const Poly& b);
  // Only by a single term that divides every term exactly (12x³y ÷ 3xy); anything else is a
  // CannotCheck.
  friend Poly operator/(const Poly& a, const Poly& b);
  Poly operator-() const;
  friend bool operator==(const Poly&, const Poly&) = default;

 private:
  void add(const Monomial& m, const Surd& c);
  std::map<Monomial, Surd> terms_;
};

Poly power(const Poly& p, int exponent);

}  // namespace nomorika::maths
