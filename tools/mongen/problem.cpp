/*
 * Turns numbers into the code strings of a problem's answers, collects those answers on the
 * problem, and keeps the table of problem makers. A fraction is coded denominator first, as k5k3k
 * for 3/5, and a root's digits stand between two r codes. The formatters build such strings, the
 * answer methods store them under right, slip or form, and the layout checks cut them up again.
 * The first entry for a code string keeps its kind, so right answers have to be added before slips
 * and forms. The maker table and the set of usual remarks are shared by the whole program.
 */
#include "problem.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace mongen {

namespace {
bool listed(const Problem& p, const std::string& codes) {
  return std::any_of(p.answers.begin(), p.answers.end(), [&](const Answer& a) { return a.codes == codes; });
}
std::map<std::string, Maker>& registry() {
  static std::map<std::string, Maker> kinds;
  return kinds;
}
std::set<std::string>& usualRemarks() {
  static std::set<std::string> remarks;
  return remarks;
}
}  // namespace

// The recursion ends after one step, because the variant starts with k and MinusInside then
// returns an empty string.
void Problem::right(const std::string& codes) {
  if (listed(*this, codes)) return;
  answers.push_back({codes, Answer::Right, ""});
  // The other fair place of a leading fraction's minus is right alike: x=-k3k5ky-1, x=k3k-5ky-1.
  const std::size_t body =
      codes.size() > 2 && std::string("xyabc").find(codes[0]) != std::string::npos && std::string("=<>nm").find(codes[1]) != std::string::npos ? 2 : 0;
  if (const std::string inside = MinusInside(codes.substr(body)); !inside.empty()) right(codes.substr(0, body) + inside);
}
// A slip never displaces a right answer or a form. If two slips share the same codes, a specific
// remark replaces a usual one; otherwise the earlier remark stays.
void Problem::slip(const std::string& codes, const std::string& remark) {
  for (Answer& a : answers) {
    if (a.codes != codes) continue;
    if (a.kind == Answer::Slip && UsualRemark(a.remark) && !UsualRemark(remark)) a.remark = remark;
    return;
  }
  answers.push_back({codes, Answer::Slip, remark});
}
void Problem::form(const std::string& codes, const std::string& remark) {
  if (!listed(*this, codes)) answers.push_back({codes, Answer::Form, remark});
}
// Takes the numerator over a single bar. With den 5 and -2x+3 it accepts k5k-2x+3k and also
// -k5k2x-3k, where the minus is drawn out front and every term changes sign.
void Problem::oneFractionIs(long long den, const std::vector<Term>& numerator) {
  auto over = [den](const std::string& top) { return den == 1 ? top : "k" + Int(den) + "k" + top + "k"; };
  right(over(Poly(numerator)));
  // Zero terms are not printed, so the sign that counts is that of the first nonzero one.
  const auto lead = std::find_if(numerator.begin(), numerator.end(), [](const Term& t) { return t.c.sign() != 0; });
  if (den == 1 || lead == numerator.end() || lead->c.sign() > 0) return;
  std::vector<Term> negated;
  for (const Term& t : numerator) negated.push_back({-t.c, t.var});
  right("-" + over(Poly(negated)));
}
void Problem::valueIs(Q v) {
  right(Num(v));
  if (!NumAlt(v).empty()) right(NumAlt(v));
}
void Problem::xIs(Q v) {
  right("x=" + Num(v));
  if (!NumAlt(v).empty()) right("x=" + NumAlt(v));
}
// A mistake that happens to lead to the right value is not recorded as a slip.
void Problem::xSlip(Q wrong, Q rightValue, const std::string& remark) {
  if (!(wrong == rightValue)) slip("x=" + Num(wrong), remark);
}

// This is the splitmix64 step: the state moves by a fixed odd constant and the output is mixed
// from it, so equal states give equal sequences.
std::uint64_t Rng::next() {
  std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// Both ends are included: range(2, 5) adds a remainder of 0 to 3 to 2. It needs lo <= hi, as hi =
// lo - 1 would divide by zero.
int Rng::range(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
// Draws again on 0, so the range must hold some other value or the loop never ends.
int Rng::nonzero(int lo, int hi) {
  for (;;)
    if (int v = range(lo, hi); v != 0) return v;
}
int Rng::sign() { return coin() ? 1 : -1; }

const std::map<std::string, Maker>& Kinds() {
  // The static runs the three fillers once, on the first call. They must add through AddKind and
  // not call Kinds, which would re-enter this initialisation.
  static const bool added = (AddBeginnerKinds(), AddIntermediateKinds(), AddAdvancedKinds(), true);
  (void)added;
  return registry();
}
// A second maker under the same name replaces the first.
void AddKind(const std::string& name, Maker make) { registry()[name] = std::move(make); }
void AddUsualRemark(const std::string& remark) { usualRemarks().insert(remark); }
bool UsualRemark(const std::string& remark) { return usualRemarks().count(remark) > 0; }

std::string Int(long long v) { return std::to_string(v); }

std::string Num(Q v) {
  if (v.isInteger()) return Int(v.num());
  const std::string frac = "k" + Int(v.den()) + "k" + Int(std::llabs(v.num())) + "k";
  return v.sign() < 0 ? "-" + frac : frac;
}
std::string NumAlt(Q v) { return v.isInteger() ? "" : MinusInside(Num(v)); }
// Moves a leading minus into the numerator: -k5k3k becomes k5k-3k, and whatever follows the
// fraction is kept. An empty result means there is no such variant.
std::string MinusInside(const std::string& codes) {
  if (codes.rfind("-k", 0) != 0) return "";
  const std::size_t mid = codes.find('k', 2), end = mid == std::string::npos ? mid : codes.find('k', mid + 1);
  if (end == std::string::npos) return "";
  const std::string top = codes.substr(mid + 1, end - mid - 1);
  if (top.find_first_of("+-p") != std::string::npos) return "";  // only a numerator of one term
  return codes.substr(1, mid) + "-" + codes.substr(mid + 1);
}
std::string Operand(Q v) { return v.sign() < 0 ? "(" + Num(v) + ")" : Num(v); }

std::string Dec(Q v) {
  // Only denominators made of 2s and 5s end as decimals; any other would keep the scaling loop
  // below from finishing.
  long long den = v.den();
  while (den % 2 == 0) den /= 2;
  while (den % 5 == 0) den /= 5;
  if (den != 1) throw std::domain_error("no finite decimal for " + Num(v));
  long long scale = 1;
  int places = 0;
  while (!(v * Q(scale)).isInteger()) scale *= 10, ++places;
  // For -1/20 the scale is 100 and whole is -5; the digits 5 are padded to 005 and the point goes
  // in two from the end, giving -0.05.
  const long long whole = (v * Q(scale)).num();
  std::string digits = Int(std::llabs(whole));
  if (places > 0) {
    while (int(digits.size()) <= places) digits = "0" + digits;
    digits.insert(digits.size() - places, ".");
  }
  return (whole < 0 ? "-" : "") + digits;
}
std::string DecOperand(Q v) { return v.sign() < 0 ? "(" + Dec(v) + ")" : Dec(v); }

// A coefficient of 1 is dropped before a variable but printed when var is empty.
std::string Coef(Q c, const std::string& var, bool first) {
  std::string sign = c.sign() < 0 ? "-" : (first ? "" : "+");
  const Q a = c.sign() < 0 ? -c : c;
  if (var.empty()) return sign + Num(a);
  if (a == Q(1)) return sign + var;
  return sign + Num(a) + var;
}

std::string Poly(const std::vector<Term>& terms) {
  std::string out;
  // Testing out rather than the index means that zero terms at the front leave no stray plus: 0x
  // and 3 give 3.
  for (const Term& t : terms)
    if (t.c.sign() != 0) out += Coef(t.c, t.var, out.empty());
  return out.empty() ? "0" : out;
}

namespace {
// The cells a run of codes takes on a line: a power shares its digit's cell, a root's sign takes
// one and its closing code none.
int Cells(const std::string& codes) {
  int cells = 0, roots = 0;
  for (char c : codes) {
    if (c == 'j') continue;
    // Every second r closes a root, so r5r counts 2 cells and 2r5r counts 3.
    if (c == 'r' && roots++ % 2 == 1) continue;
    ++cells;
  }
  return cells;
}
// Each whole fraction of the codes, by the places of its three "k".
struct Fraction {
  std::size_t open, mid, close;
  std::string den(const std::string& codes) const { return codes.substr(open + 1, mid - open - 1); }
  std::string num(const std::string& codes) const { return codes.substr(mid + 1, close - mid - 1); }
};
// Takes the k codes in threes, so a fraction must not hold another one. An unfinished group at the
// end is dropped.
std::vector<Fraction> Fractions(const std::string& codes) {
  std::vector<Fraction> out;
  std::size_t at[3] = {0, 0, 0};
  int stage = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != 'k') continue;
    at[stage++] = i;
    if (stage == 3) out.push_back({at[0], at[1], at[2]}), stage = 0;
  }
  return out;
}
// The signs whose stroke runs along the line of a fraction bar beside them: plus, minus, division.
bool BarSign(char c) { return c == '+' || c == '-' || c == '/'; }
}  // namespace

bool FractionBarsShow(const std::string& codes) {
  for (const Fraction& f : Fractions(codes)) {
    // The bar is as wide as the wider part; it shows only where it reaches past every root's
    // overline in the denominator (13/√5 looks like a lone overline; 13/2√5 and 2√3/√5 read).
    const std::string den = f.den(codes);
    int widest = 0;
    for (std::size_t open = den.find('r'); open != std::string::npos; open = den.find('r', den.find('r', open + 1) + 1)) {
      const std::size_t close = den.find('r', open + 1);
      // Without this exit the loop's step would add 1 to npos, wrap to 0 and find the first root
      // again.
      if (close == std::string::npos) break;
      widest = std::max(widest, Cells(den.substr(open, close - open + 1)));
    }
    // For 13 over r5r both parts and the root take 2 cells, so the bar fails; over 2r5r the
    // denominator takes 3 and it passes.
    if (widest > 0 && std::max(Cells(f.num(codes)), Cells(den)) <= widest) return false;
  }
  return true;
}

// Fails k2k1k+k3k1k, where the plus would run into both bars; a parenthesis or digit after the
// sign is enough to pass.
bool FractionsStandApart(const std::string& codes) {
  for (const Fraction& f : Fractions(codes))
    if (f.close + 2 < codes.size() && BarSign(codes[f.close + 1]) && codes[f.close + 2] == 'k') return false;
  return true;
}

bool DescendersClearBars(const std::string& codes) {
  for (const Fraction& f : Fractions(codes))
    if (f.num(codes).find('y') != std::string::npos) return false;
  return true;
}

std::string JoinApart(const std::string& left, const std::string& sign, const std::string& right, const std::string& lead) {
  // A final k closes a fraction only if the count of k codes is a multiple of three.
  const bool fractionEnds = !left.empty() && left.back() == 'k' && std::count(left.begin(), left.end(), 'k') % 3 == 0;
  // lead is written only inside the added parentheses; the plain join leaves it out.
  if (fractionEnds && sign.size() == 1 && BarSign(sign[0]) && right.rfind('k', 0) == 0)
    return left + sign + "(" + lead + right + ")";
  return left + sign + right;
}

// Codes c times the root of r, with r printed as given, not simplified. For c = -2/3 and r = 5 the
// result is -k3k2r5rk.
std::string Root(Q c, long long r) {
  if (r == 1) return Num(c);
  const std::string root = "r" + Int(r) + "r";
  const std::string sign = c.sign() < 0 ? "-" : "";
  const long long n = std::llabs(c.num());
  const std::string top = (n == 1 ? "" : Int(n)) + root;
  if (c.isInteger()) return sign + top;
  return sign + "k" + Int(c.den()) + "k" + top + "k";
}

// Codes a plus b roots of r, leaving out a zero part and a factor of 1: 0, -1, 3 gives -r3r, and
// 2, 3, 5 gives 2+3r5r.
std::string Surd(long long a, long long b, long long r) {
  std::string out = a != 0 ? Int(a) : "";
  if (b == 0) return out.empty() ? "0" : out;
  const std::string root = (std::llabs(b) == 1 ? "" : Int(std::llabs(b))) + "r" + Int(r) + "r";
  if (b < 0) return out + "-" + root;
  return out + (out.empty() ? "" : "+") + root;
}

}  // namespace mongen
