/*
 * Holds each fraction in one normal form, made by the constructor that the result of every
 * arithmetic operator passes through, so equality can compare the two parts directly.
 */
#pragma once
// Exact fractions for making problems: every value a generated problem states or expects is
// computed with these, never with floating point.
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace mongen {

class Q {
 public:
  Q(long long n = 0, long long d = 1) : n_(n), d_(d) {
    // Division by a zero Q also ends here, since operator/ puts the divisor's numerator into the
    // denominator.
    if (d_ == 0) throw std::domain_error("division by zero while making a problem");
    // The sign goes to the numerator before reducing: 6/-4 becomes -6/4, then -3/2.
    if (d_ < 0) n_ = -n_, d_ = -d_;
    const long long g = std::gcd(n_ < 0 ? -n_ : n_, d_);
    if (g > 1) n_ /= g, d_ /= g;
  }
  long long num() const { return n_; }
  long long den() const { return d_; }
  bool whole() const { return d_ == 1; }
  int sign() const { return n_ > 0 ? 1 : n_ < 0 ? -1 : 0; }

  friend Q operator+(Q a, Q b) { return Q(a.n_ * b.d_ + b.n_ * a.d_, a.d_ * b.d_); }
  friend Q operator-(Q a, Q b) { return Q(a.n_ * b.d_ - b.n_ * a.d_, a.d_ * b.d_); }
  friend Q operator*(Q a, Q b) { return Q(a.n_ * b.n_, a.d_ * b.d_); }
  friend Q operator/(Q a, Q b) { return Q(a.n_ * b.d_, a.d_ * b.n_); }
  Q operator-() const { return Q(-n_, d_); }
  friend bool operator==(Q a, Q b) { return a.n_ == b.n_ && a.d_ == b.d_; }
  // Cross-multiplying keeps the order only because denominators are positive.
  friend bool operator<(Q a, Q b) { return a.n_ * b.d_ < b.n_ * a.d_; }
  friend bool operator>(Q a, Q b) { return b < a; }

 private:
  long long n_, d_;
};

}  // namespace mongen
