// Exact rationals and sums of square roots, every step checked for overflow.
#include "maths/number.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace nomorika::maths {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Euclid on the magnitudes, so the result is never negative. gcd(0, d) is |d|, which is how a zero
// numerator ends up as 0/1.
__int128 gcd128(__int128 a, __int128 b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    __int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Digits are taken with the sign still on, so even the most negative value prints without being
// negated first.
std::string str128(__int128 v) {
  if (v == 0) return "0";
  bool neg = v < 0;
  std::string s;
  while (v != 0) {
    int d = static_cast<int>(v % 10);
    s.insert(s.begin(), char('0' + (d < 0 ? -d : d)));
    v /= 10;
  }
  return neg ? "-" + s : s;
}

// The whole square root of n, rounded down, exactly.
std::int64_t wholeRoot(std::int64_t n) {
  // The floating root is only a first guess: the loops below step it until r² ≤ n < (r+1)².
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(n)));
  while (r > 0 && r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

}  // namespace

std::int64_t gcd64(std::int64_t a, std::int64_t b) { return static_cast<std::int64_t>(gcd128(a, b)); }

Rational::Rational(std::int64_t n, std::int64_t d) {
  if (d == 0) throw CannotCheck("division by zero");
  *this = make(n, d);
}

// The arithmetic hands its 128-bit intermediates to this one place, which leaves a reduced
// fraction with a positive denominator: 6/-4 becomes -6/4, then -3/2. Reduction comes before the
// range check, so only a result that is itself too large throws.
Rational Rational::make(__int128 n, __int128 d) {
  if (d == 0) throw CannotCheck("division by zero");
  if (d < 0) n = -n, d = -d;
  __int128 g = gcd128(n, d);
  if (g > 1) n /= g, d /= g;
  // Keep -num representable too, so negation never overflows.
  if (n > kMax || n < -kMax || d > kMax)
    throw CannotCheck("a number too large for exact arithmetic (" + str128(n) + "/" + str128(d) + ")");
  Rational r;
  r.num_ = static_cast<std::int64_t>(n);
  r.den_ = static_cast<std::int64_t>(d);
  return r;
}

std::string Rational::str() const {
  return den_ == 1 ? std::to_string(num_) : std::to_string(num_) + "/" + std::to_string(den_);
}

// Each product of two 64-bit parts stays below 2^126, so their sum still fits in 128 bits.
Rational operator+(const Rational& a, const Rational& b) {
  return Rational::make(__int128(a.num_) * b.den_ + __int128(b.num_) * a.den_, __int128(a.den_) * b.den_);
}
Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }
Rational operator*(const Rational& a, const Rational& b) {
  return Rational::make(__int128(a.num_) * b.num_, __int128(a.den_) * b.den_);
}
Rational operator/(const Rational& a, const Rational& b) {
  if (b.num_ == 0) throw CannotCheck("division by zero");
  // A negative divisor puts a negative denominator here; make moves the sign to the numerator.
  return Rational::make(__int128(a.num_) * b.den_, __int128(a.den_) * b.num_);
}
Rational Rational::operator-() const {
  Rational r = *this;
  r.num_ = -r.num_;
  return r;
}

// Splits n into root²·free with free square-free. For 72, p = 2 gives root 2 and free 2 and leaves
// 9; 3³ > 9 ends the loop, and 9 = 3² makes root 6, so √72 = 6√2.
SquareSplit splitSquare(std::int64_t n) {
  if (n <= 0) throw CannotCheck("the square root of a number that is not positive");
  if (n > kLargestRadicand) throw CannotCheck("a radicand too large to simplify (" + std::to_string(n) + ")");
  // Trial division while p³ ≤ what is left (p ≤ 10^4): what is left then has every prime factor
  // above p, so it is 1, a prime, a prime squared or a product of two distinct primes, and only
  // the square is not square-free.
  SquareSplit s;
  std::int64_t rest = n;
  for (std::int64_t p = 2; p * p * p <= rest; p += p == 2 ? 1 : 2) {
    while (rest % p == 0) {
      rest /= p;
      // Each pair of equal primes sends one to the root; an unpaired last one goes into free,
      // which therefore holds it once.
      if (rest % p == 0) {
        rest /= p;
        s.root *= p;
      } else {
        s.free *= p;
      }
    }
  }
  std::int64_t r = wholeRoot(rest);
  if (r * r == rest) s.root *= r;
  else s.free *= rest;
  return s;
}

Surd Surd::root(const Rational& q, std::int64_t radicand) {
  SquareSplit s = splitSquare(radicand);
  Surd r;
  r.add(s.free, q * Rational(s.root));
  return r;
}

// The radicand must already be square-free, with 1 standing for the rational part. No zero
// coefficient is ever stored, so an empty map means exactly zero, as sign and str assume.
void Surd::add(std::int64_t radicand, const Rational& q) {
  if (q.isZero()) return;
  auto [it, fresh] = terms_.try_emplace(radicand, q);
  if (!fresh) {
    it->second = it->second + q;
    if (it->second.isZero()) terms_.erase(it);
  } else if (terms_.size() > kMostRadicals) {
    throw CannotCheck("a value with more than " + std::to_string(kMostRadicals) + " root terms");
  }
}

// Gives only the coefficient of radicand 1 and ignores any roots, so squareRoot checks isRational
// first.
Rational Surd::rational() const {
  auto it = terms_.find(1);
  return it == terms_.end() ? Rational(0) : it->second;
}

long double Surd::approx() const {
  long double v = 0;
  for (const auto& [r, q] : terms_) v += q.approx() * std::sqrt(static_cast<long double>(r));
  return v;
}

// Exact for one term, or for a rational plus one root; other sums fall back on a floating value.
int Surd::sign() const {
  if (terms_.empty()) return 0;
  if (terms_.size() == 1) return terms_.begin()->second.sign();
  if (terms_.size() == 2 && terms_.begin()->first == 1) {
    // a + b√c: when the signs differ, compare a² with b²c exactly.
    const Rational& a = terms_.begin()->second;
    const auto& [c, b] = *std::next(terms_.begin());
    if (a.sign() == b.sign()) return a.sign();
    // For 3 − 2√2, 9 − 8 > 0, so the sign is that of 3. The difference cannot be zero, because √c
    // is irrational.
    Rational diff = a * a - b * b * Rational(c);
    return diff.sign() > 0 ? a.sign() : b.sign();
  }
  long double v = approx();
  // Rounding could flip the sign of a value this near zero, so it throws instead of guessing.
  if (std::fabs(v) < 1e-9L) throw CannotCheck("the sign of " + str() + " is too close to call");
  return v > 0 ? 1 : -1;
}

std::string Surd::str() const {
  if (terms_.empty()) return "0";
  std::string s;
  for (const auto& [r, q] : terms_) {
    std::string t = q.str();
    // A coefficient of 1 or -1 is left unwritten before a root, giving √2 or -√2, but kept for the
    // rational term.
    if (r != 1) t = (q == Rational(1) ? "" : q == Rational(-1) ? "-" : t) + "√" + std::to_string(r);
    if (!s.empty() && t[0] != '-') s += "+";
    s += t;
  }
  return s;
}

Surd operator+(const Surd& a, const Surd& b) {
  Surd r = a;
  for (const auto& [rad, q] : b.terms_) r.add(rad, q);
  return r;
}
Surd operator-(const Surd& a, const Surd& b) { return a + (-b); }
Surd Surd::operator-() const {
  Surd r;
  // Negation changes neither the radicands nor which coefficients are non-zero, so the terms go in
  // directly without add.
  for (const auto& [rad, q] : terms_) r.terms_.emplace(rad, -q);
  return r;
}

Surd operator*(const Surd& a, const Surd& b) {
  Surd r;
  for (const auto& [ra, qa] : a.terms_)
    for (const auto& [rb, qb] : b.terms_) {
      // √ra·√rb with both square-free: g√((ra/g)(rb/g)), the cofactors coprime and square-free.
      std::int64_t g = gcd64(ra, rb);
      // √6·√10 has g = 2 and free = 3·5, giving 2√15.
      __int128 free = __int128(ra / g) * (rb / g);
      if (free > kMax) throw CannotCheck("a radicand too large for exact arithmetic");
      r.add(static_cast<std::int64_t>(free), qa * qb * Rational(g));
    }
  return r;
}

// Divides by one term, or by a rational plus one root; any other divisor throws.
Surd operator/(const Surd& a, const Surd& b) {
  if (b.isZero()) throw CannotCheck("division by zero");
  if (b.terms_.size() == 1) {
    // a / (q√r) = a·√r / (q·r)
    const auto& [r, q] = *b.terms_.begin();
    return a * Surd::root(Rational(1) / (q * Rational(r)), r);
  }
  if (b.terms_.size() == 2 && b.terms_.begin()->first == 1) {
    // a / (p + q√r) = a·(p − q√r) / (p² − q²r)
    const Rational& p = b.terms_.begin()->second;
    const auto& [r, q] = *std::next(b.terms_.begin());
    Surd conj = Surd(p) - Surd::root(q, r);
    // 1/(1+√2) becomes (1−√2)/(1−2) = −1+√2. The denominator cannot vanish, since √r is
    // irrational.
    return a * conj * Surd(Rational(1) / (p * p - q * q * Rational(r)));
  }
  throw CannotCheck("a division by " + b.str() + ", which has more than one root term");
}

Surd squareRoot(const Surd& v) {
  if (!v.isRational()) throw CannotCheck("the square root of " + v.str() + ", which holds a root itself");
  Rational q = v.rational();
  if (q.sign() < 0) throw CannotCheck("the square root of the negative number " + q.str());
  // Zero must return here, because splitSquare refuses a radicand that is not positive.
  if (q.isZero()) return Surd();
  // √(n/d) = √(n·d) / d
  __int128 nd = __int128(q.num()) * q.den();
  if (nd > kMax) throw CannotCheck("a radicand too large for exact arithmetic");
  // √(3/4) becomes √12/4 = 2√3/4 = √3/2, which keeps the root out of the denominator.
  return Surd::root(Rational(1, q.den()), static_cast<std::int64_t>(nd));
}

// Plain repeated multiplication, so each step is checked for overflow; an exponent of 0 gives 1,
// even for a zero base.
Surd power(const Surd& v, int exponent) {
  Surd r(Rational(1));
  for (int i = 0; i < exponent; ++i) r = r * v;
  return r;
}

}  // namespace nomorika::maths
