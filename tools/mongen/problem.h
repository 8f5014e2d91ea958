#pragma once
// What a problem kind makes: the instruction (part 1, text), the problem (part 2, notation codes)
// and the answers the monster knows, right ones first. The helpers write values in the codes a
// pupil types on the keypad (see content/problems/README.md).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "maths/number.h"

namespace mongen {

// Every value a generated problem states or expects is an exact fraction of the maths library
// that proves the problems, never a floating point number; an overflow stops the generator.
namespace maths = nomorika::maths;
using Q = maths::Rational;

// A term of a polynomial: its coefficient and its letters in codes (x2j, xy).
struct Term {
  Q c;
  std::string var;  // "" for the constant term
};

struct Answer {
  enum Kind { Right, Slip, Form };  // Slip: a common mistake; Form: right value, wrong form
  std::string codes;
  Kind kind = Right;
  std::string remark;  // empty for right answers: the curriculum gives the monster's praise
};

struct Problem {
  std::string text;      // part 1, shown as text
  std::string notation;  // part 2, notation codes (no end code)
  std::vector<Answer> answers;

  void right(const std::string& codes);
  // A mistaken answer; dropped when it would repeat an answer already listed, except that a
  // usual remark (UsualRemark) listed first gives way to this one's more specific remark.
  void slip(const std::string& codes, const std::string& remark);
  void form(const std::string& codes, const std::string& remark);
  // One fraction (numerator over den; den 1 gives the polynomial): with a leading minus in the
  // numerator also the minus before the fraction, -(10x+5y)/6 as well as (-10x-5y)/6.
  void oneFractionIs(long long den, const std::vector<Term>& numerator);

  // v, with the other fair form of a negative fraction.
  void valueIs(Q v);
  // x = v, with the other fair form of a negative fraction; slips only when their value differs.
  void xIs(Q v);
  void xSlip(Q wrong, Q right, const std::string& remark);
};

// Deterministic draws: the same seed gives the same problems on every machine and build.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next();
  int range(int lo, int hi);    // lo..hi inclusive
  int nonzero(int lo, int hi);  // lo..hi without 0
  int sign();                   // -1 or +1
  bool coin() { return next() % 2 == 0; }
  template <class T>
  const T& pick(const std::vector<T>& v) { return v[next() % v.size()]; }

 private:
  std::uint64_t s_;
};

// The remarks that say only what any answer of the sort may get wrong (its sign, its point):
// when a slip with such a remark is also a slip with a remark naming the step that went
// wrong, the specific remark is kept. Each level registers its own.
void AddUsualRemark(const std::string& remark);
bool UsualRemark(const std::string& remark);

using Maker = std::function<Problem(Rng&)>;
// Every problem kind by its name, as content/problems/curriculum.txt names them.
const std::map<std::string, Maker>& Kinds();
void AddKind(const std::string& name, Maker make);
// Each level's kinds, in kinds_<level>.cpp; Kinds() calls them once.
void AddBeginnerKinds();
void AddIntermediateKinds();
void AddAdvancedKinds();

// ---- writing values as keypad codes ----
std::string Int(long long v);
std::string Num(Q v);         // -3, k3k2k, -k3k2k
std::string NumAlt(Q v);      // the other fair form of a negative fraction: k3k-2k; "" if none
// The minus before a leading one-term fraction taken into its numerator: -k3k2kx+1 -> k3k-2kx+1,
// -k3k2xk -> k3k-2xk; "" when the codes do not start so.
std::string MinusInside(const std::string& codes);
std::string Operand(Q v);     // a value inside an expression: (-3), k3k2k, (-k3k2k)
std::string Dec(Q v);         // a decimal: 0.25, -1.5 (v must have a finite decimal)
std::string DecOperand(Q v);  // (-1.5) for negatives
std::string Coef(Q c, const std::string& var, bool first);  // a term: 3x, -x, +k3k2kx, +5
std::string Poly(const std::vector<Term>& terms);  // zero terms left out; "0" if all are zero
// c times the square root of r (r square-free): 2r3r, -r2r, k3k2r3rk; r = 1 gives the number.
std::string Root(Q c, long long r);
// False when a fraction of the notation has a root in a denominator wider than its numerator:
// the bar of such a fraction is drawn on the root's overline and cannot be seen.
bool FractionBarsShow(const std::string& codes);
// False when a plus, minus or division sign stands between two fractions: its stroke lies on the
// line of both bars, which then read as one long bar (2/3-1/5).
bool FractionsStandApart(const std::string& codes);
// False when a y stands in a numerator: its tail runs along the bar just under it.
bool DescendersClearBars(const std::string& codes);
// `left`, `sign` and `right` written one after the other; a fraction that would follow a fraction
// across a plus, minus or division sign goes in brackets after `lead` (k3k2k-(k5k1k), 4/5÷(+2/5)).
std::string JoinApart(const std::string& left, const std::string& sign, const std::string& right,
                      const std::string& lead = "");
// a + b√r with a, b whole: 3+2r2r, -1-r2r, 2r3r.
std::string Surd(long long a, long long b, long long r);

}  // namespace mongen
