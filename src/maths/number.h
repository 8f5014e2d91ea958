#pragma once
// Exact numbers for proving problems: rationals on 64 bits whose every step is checked for
// overflow, and sums of rationals times square roots of square-free whole numbers (2+3√5,
// √2+√3). What these cannot hold exactly is a CannotCheck, never a wrong result.
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

namespace nomorika::maths {

// Thrown when a problem or an answer goes beyond what the checker can prove exactly; the
// message says what (an overflow, a division it cannot do...).
struct CannotCheck : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Rational {
 public:
  Rational(std::int64_t n = 0) : num_(n), den_(1) {}
  Rational(std::int64_t n, std::int64_t d);  // reduced; d must not be 0
  std::int64_t num() const { return num_; }
  std::int64_t den() const { return den_; }
  bool isZero() const { return num_ == 0; }
  bool isInteger() const { return den_ == 1; }
  int sign() const { return num_ > 0 ? 1 : num_ < 0 ? -1 : 0; }
  long double approx() const { return static_cast<long double>(num_) / den_; }
  std::string str() const;  // "3", "-2/3"

  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  friend Rational operator/(const Rational& a, const Rational& b);
  Rational operator-() const;
  friend bool operator==(const Rational&, const Rational&) = default;
  friend bool operator<(const Rational& a, const Rational& b) { return (a - b).sign() < 0; }

 private:
  static Rational make(__int128 n, __int128 d);  // reduces and checks the 64-bit range
  std::int64_t num_, den_;
};

std::int64_t gcd64(std::int64_t a, std::int64_t b);

// The largest radicand the checker simplifies, and the most root terms one value may hold
// (√2+√3 holds two): beyond them a value is a CannotCheck, so that an answer of any length is
// decided in bounded time and memory.
inline constexpr std::int64_t kLargestRadicand = 1'000'000'000'000;
inline constexpr std::size_t kMostRadicals = 32;

// The square-free part of a positive whole number: n = square * free. Radicands beyond the
// checker's reach (above kLargestRadicand) are a CannotCheck.
struct SquareSplit {
  std::int64_t root = 1;  // √square
  std::int64_t free = 1;
};
SquareSplit splitSquare(std::int64_t n);

// A sum of q_i √r_i with distinct square-free r_i (r = 1 is the rational part). Distinct
// square-free radicals are independent over the rationals, so two values are equal exactly
// when their terms are.
class Surd {
 public:
  Surd() = default;
  Surd(const Rational& q) { add(1, q); }
  static Surd root(const Rational& q, std::int64_t radicand);  // q√radicand, simplified

  const std::map<std::int64_t, Rational>& terms() const { return terms_; }
  bool isZero() const { return terms_.empty(); }
  bool isRational() const { return terms_.empty() || (terms_.size() == 1 && terms_.begin()->first == 1); }
  Rational rational() const;  // the rational part
  long double approx() const;
  int sign() const;  // exact for a+b√c; otherwise by a value far enough from 0
  std::string str() const;

  friend Surd operator+(const Surd& a, const Surd& b);
  friend Surd operator-(const Surd& a, const Surd& b);
  friend Surd operator*(const Surd& a, const Surd& b);
  // Division by a rational, by q√r, or by a+b√c through its conjugate; anything else is a
  // CannotCheck.
  friend Surd operator/(const Surd& a, const Surd& b);
  Surd operator-() const;
  friend bool operator==(const Surd&, const Surd&) = default;
  friend bool operator<(const Surd& a, const Surd& b) { return (a - b).sign() < 0; }

 private:
  void add(std::int64_t radicand, const Rational& q);
  std::map<std::int64_t, Rational> terms_;
};

// √v of a rational v ≥ 0; the root of a negative number or of a value with radicals is a
// CannotCheck.
Surd squareRoot(const Surd& v);
Surd power(const Surd& v, int exponent);

}  // namespace nomorika::maths
