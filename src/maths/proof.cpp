// Proofs: each kind of problem solved exactly, each answer compared with the solution and
// then held to the form rules.
#include "maths/proof.h"

#include <algorithm>
#include <optional>

namespace nomorika::maths {

namespace {

// Solves a problem once, in the constructor, and stores exact results that judge then compares
// with any number of answers without changing them. The relation characters in the codes give the
// first kind; when the text holds givens or asks about a function or a letter, proveQuestion takes
// over and, with proveFunction, may replace that kind and fill number_, constants_ or solved_. The
// judging methods settle the value before the form, so an answer that is both wrong and badly
// written is reported as Wrong. A problem or answer outside what can be computed here leaves by a
// CannotCheck exception, which is not a verdict on the answer.
const std::string kRelations = "<>nm";

// Mirrors a relation, both when its two sides are swapped and when it is divided by a negative
// number. The default also takes any character outside kRelations, so callers check membership
// first.
char flipped(char rel) {
  switch (rel) {
    case '<': return '>';
    case '>': return '<';
    case 'n': return 'm';
    default: return 'n';
  }
}

std::string relationShown(char rel) { return readable(std::string(1, rel)); }

// The letter an expression is alone, as the "x" of "x=3" (a leading + is a fault of writing, not
// of value), or 0.
char loneLetter(const Node& e) {
  // Holds for one term made of one factor, so 2x, -x and x+1 all give 0. The sizes are tested
  // before signs[0] and kids[0] are read, which keeps an empty sum from being indexed.
  return e.kind == Node::Sum && e.kids.size() == 1 && (e.signs[0] == 0 || e.signs[0] == '+') && !e.bracketed &&
                 e.kids[0].kids.size() == 1 && e.kids[0].kids[0].kind == Node::Letter
             ? e.kids[0].kids[0].text[0]
             : 0;
}

// The letter passed must not be 0, since loneLetter gives 0 for whatever is not a lone letter and
// the two would match.
bool isLetter(const Node& e, char letter) { return loneLetter(e) == letter; }

// The value an answer's part writes: the whole part, or the side of "y=.." (or "..=y") that is not
// the letter. Null for a part that is neither.
struct Written {
  // Points into the sides of the Item that was read, so a Written must not outlive the Notation
  // holding that Item.
  const Node* value = nullptr;
  char letter = 0;          // the letter before "=", or 0
  bool letterFirst = true;  // "y=7", not "7=y"
};
// The left side is tried first, so x=y reads as the letter x with the value y. A chain such as
// x=1=2 has two relations and comes back with a null value, which callers must test before use.
Written written(const Item& it) {
  if (it.relations.empty()) return {&it.sides[0]};
  if (it.relations.size() != 1 || it.relations[0] != '=') return {};
  if (char l = loneLetter(it.sides[0])) return {&it.sides[1], l, true};
  if (char l = loneLetter(it.sides[1])) return {&it.sides[0], l, false};
  return {};
}

// The letters the codes are written in, in the order x, y, a, b, c.
std::string lettersOf(const std::string& codes) {
  std::string out;
  for (char l : std::string(kLetterNames))
    if (codes.find(l) != std::string::npos) out += l;
  return out;
}

Ratio ratio(const Rational& v) { return Ratio(Poly(v)); }

// The values of `unknowns` that make each condition 0; each must be linear in them. Conditions
// that fix no single value, or that no value meets, are a CannotCheck.
std::vector<Rational> solveLinear(const std::vector<Ratio>& conditions, const std::string& unknowns) {
  // Gauss-Jordan elimination in exact fractions. For y=ax+b through (1,5) and (2,7) the rows are 1
  // 1 | 5 and 2 1 | 7; clearing column 0 turns the second into 0 -1 | -3, clearing column 1 turns
  // the first into 1 0 | 2, and the result is a=2, b=3.
  const std::size_t n = unknowns.size();
  std::vector<std::vector<Rational>> rows;  // the coefficients of the unknowns, then the constant moved over
  for (const Ratio& c : conditions) {
    // With a constant denominator the fraction is 0 exactly when its numerator is, so the rest of
    // the loop can work on the numerator alone.
    if (!c.den.isConstant()) throw CannotCheck("a condition with " + unknowns + " below a fraction bar");
    std::vector<Rational> row(n + 1);
    for (const auto& [m, co] : c.num.terms()) {
      if (!co.isRational()) throw CannotCheck("a root in a condition on " + unknowns);
      // Column n stands for the constant and doubles as "no letter met yet". A second letter in
      // the same term finds the column already moved, so ab is refused just as a squared letter
      // is.
      std::size_t at = n;
      for (int i = 0; i < kLetters; ++i) {
        if (m.pow[i] == 0) continue;
        std::size_t k = unknowns.find(kLetterNames[i]);
        if (m.pow[i] != 1 || at != n || k == std::string::npos)
          throw CannotCheck("a condition that is not linear in " + unknowns);
        at = k;
      }
      // The constant changes sign because it crosses to the other side: 2a+b-7 becomes the row 2 1
      // | 7.
      row[at] = at == n ? row[at] - co.rational() : row[at] + co.rational();
    }
    rows.push_back(std::move(row));
  }
  for (std::size_t col = 0; col < n; ++col) {
    // The search starts at row col because the rows above already serve as pivots of earlier
    // columns. Running out of rows means this unknown is left free, including when there are no
    // conditions at all.
    std::size_t pivot = col;
    while (pivot < rows.size() && rows[pivot][col].isZero()) ++pivot;
    if (pivot == rows.size()) throw CannotCheck(std::string("the text does not fix ") + unknowns[col]);
    std::swap(rows[col], rows[pivot]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r == col || rows[r][col].isZero()) continue;
      // The factor is copied before the row changes, since the first step of the inner loop
      // overwrites the entry it is computed from. Starting at col is enough because the pivot row
      // is already 0 to the left of it.
      const Rational f = rows[r][col] / rows[col][col];
      for (std::size_t k = col; k <= n; ++k) rows[r][k] = rows[r][k] - f * rows[col][k];
    }
  }
  // The coefficients in these surplus rows are all 0 by now, so a constant that is left says 0 =
  // something else. Surplus conditions that agree pass. With no unknowns every condition lands
  // here, which is how a given point is checked against a fully known function.
  for (std::size_t r = n; r < rows.size(); ++r)
    if (!rows[r][n].isZero()) throw CannotCheck("points or values that no one graph of the problem meets");
  std::vector<Rational> out;
  // Pivots are not scaled to 1 during elimination, so the division happens here; each was found
  // non-zero above.
  for (std::size_t k = 0; k < n; ++k) out.push_back(rows[k][n] / rows[k][k]);
  return out;
}

// The values of an expression that must hold no letter; false when one does.
bool constants(const Node& e, std::vector<Surd>& out, ValueMemo& memo) {
  // One expression may stand for several values, as one with ± does, so callers that need a single
  // number check the size of out. Values are appended, and some may already be there when false is
  // returned.
  for (const Poly& p : e.values(memo)) {
    if (!p.isConstant()) return false;
    out.push_back(p.constant());
  }
  return true;
}

Surd substitute(const Poly& p, const Surd& x, const Surd& y) {
  Surd total;
  for (const auto& [m, c] : p.terms()) {
    // Powers are indexed in the order of kLetterNames, so 2, 3 and 4 are a, b and c.
    if (m.pow[2] || m.pow[3] || m.pow[4]) throw CannotCheck("a letter other than x and y");
    total = total + c * power(x, m.pow[0]) * power(y, m.pow[1]);
  }
  return total;
}

// lhs − rhs of an item that is one relation between two single-valued expressions.
Poly difference(const Item& it) { return it.sides[0].value() - it.sides[1].value(); }

void onlyLetters(const Poly& p, const std::string& allowed) {
  for (const auto& [m, c] : p.terms())
    for (int i = 0; i < kLetters; ++i)
      if (m.pow[i] > 0 && allowed.find(kLetterNames[i]) == std::string::npos)
        throw CannotCheck(std::string("the letter ") + kLetterNames[i] + ", which the proof cannot solve for");
}

Judgement wrong(std::string why) { return {Judgement::Wrong, std::move(why)}; }
Judgement outOfForm(std::string why) { return {Judgement::OutOfForm, std::move(why)}; }

// The writing rules, then the forms asked of each value written; `memo` holds the values the
// judgement has already worked out.
Judgement formOf(const Notation& a, const std::vector<const Node*>& values, const FormWanted& want, ValueMemo& memo) {
  // An empty string from either check means no fault, and a default Judgement is Right. The first
  // fault found is the one reported, with the writing of the whole answer ahead of the form of its
  // values.
  if (std::string why = writingFault(a, &memo); !why.empty()) return outOfForm(why);
  for (const Node* v : values)
    if (std::string why = askedFault(*v, want, &memo); !why.empty()) return outOfForm(why);
  return {};
}

// A function or a solved letter is written term by term: no brackets, no sum over a number.
Judgement termsFault(const Node& v) {
  // (3x+1)/2 is refused while 3x/2+1/2 passes. A single term over a number is allowed, and so is a
  // sum over a denominator that holds a letter, since the test asks for a constant denominator.
  if (v.containsBracket()) return outOfForm("brackets left: write the terms apart");
  for (const Node& term : v.kids)
    for (const Node& f : term.kids)
      if (f.kind == Node::Fraction && f.kids[0].kids.size() > 1 && ratioValue(f.kids[1]).num.isConstant() &&
          ratioValue(f.kids[1]).den.isConstant())
        return outOfForm("a sum over one denominator: write each term apart");
  return {};
}

}  // namespace

ProblemProof::ProblemProof(const std::string& text, const std::string& rawCodes)
    : want_(formWanted(text)), shown_(readable(rawCodes)) {
  // A brace before the first equation.
  std::string codes = rawCodes.substr(std::min(rawCodes.find_first_not_of('['), rawCodes.size()));
  // With the leading braces gone, a '[' that remains must stand between equations, and the next
  // test relies on that. The std::min above covers codes that are empty or all braces, where the
  // search gives npos and substr would throw.
  Notation n = parseNotation(codes);
  // The brace is looked for first because a pair also contains '='.
  if (n.codes.find('[') != std::string::npos) kind_ = Pair;
  else if (n.codes.find('=') != std::string::npos) kind_ = Equation;
  else if (n.codes.find_first_of(kRelations) != std::string::npos) kind_ = Inequality;
  else kind_ = Expression;

  // The switch below solves from the notation alone, so a text with givens or a question of its
  // own must leave before reaching it.
  if (const Question q = readQuestion(text); q.any()) {
    proveQuestion(n, q);
    return;
  }
  auto oneRelation = [&](const Item& it, const std::string& rels) {
    if (it.relations.size() != 1 || rels.find(it.relations[0]) == std::string::npos)
      throw CannotCheck("a part that is not one relation: " + shown_);
  };
  switch (kind_) {
    case Pair: {
      if (n.items.size() != 2) throw CannotCheck("a pair that is not two equations");
      Rational a[2], b[2], c[2];
      for (int k = 0; k < 2; ++k) {
        oneRelation(n.items[k], "=");
        Poly p = difference(n.items[k]);
        onlyLetters(p, "xy");
        for (const auto& [m, co] : p.terms())
          if (m.degree() > 1) throw CannotCheck("an equation of the pair that is not linear");
        auto coef = [&](char l) {
          Surd s = p.coefficient(l, 1);
          if (!s.isRational()) throw CannotCheck("a root in a coefficient of the pair");
          return s.rational();
        };
        // The difference is ax+by-c, hence the sign change on the constant to get the form
        // ax+by=c.
        a[k] = coef('x'), b[k] = coef('y');
        if (!p.constant().isRational()) throw CannotCheck("a root in a coefficient of the pair");
        c[k] = -p.constant().rational();
        pairPolys_.push_back(p);
      }
      // Cramer's rule. For x+y=5 and x-y=1 the determinant is -2, x is (-5-1)/-2 = 3 and y is
      // (1-5)/-2 = 2. A determinant of 0 means the lines are parallel or the same.
      Rational det = a[0] * b[1] - a[1] * b[0];
      if (det.isZero()) throw CannotCheck("a pair without a single solution");
      solution_ = {Surd((c[0] * b[1] - c[1] * b[0]) / det), Surd((a[0] * c[1] - a[1] * c[0]) / det)};
      // Each equation as written, for naming the one an answer breaks.
      std::size_t brace = n.codes.find('[');
      // The order must match pairPolys_, because judgePair uses one index for both when it names
      // the equation that fails.
      equations_ = {readable(n.codes.substr(0, brace)), readable(n.codes.substr(brace + 1))};
      break;
    }
    case Equation: {
      if (n.items.size() != 1) throw CannotCheck("an equation with commas");
      oneRelation(n.items[0], "=");
      Poly p = difference(n.items[0]);
      onlyLetters(p, "x");
      // The degree is taken after the subtraction, so x²+x=x²+3 counts as linear with the solution
      // 3.
      int d = p.degree('x');
      if (d == 1) {
        solution_ = {-p.constant() / p.coefficient('x', 1)};
      } else if (d == 2) {
        Surd a = p.coefficient('x', 2), b = p.coefficient('x', 1), c = p.constant();
        if (!a.isRational() || !b.isRational() || !c.isRational())
          throw CannotCheck("a quadratic with a root in a coefficient");
        // For x²-5x+6=0 this is 25-24 = 1, which gives (5-1)/2 = 2 and (5+1)/2 = 3.
        Surd disc = b * b - Surd(Rational(4)) * a * c;
        if (disc.sign() < 0) throw CannotCheck("a quadratic without real solutions");
        Surd r = squareRoot(disc), twoA = Surd(Rational(2)) * a;
        solution_ = {(-b - r) / twoA};
        // A zero root of the discriminant makes both formulas agree, so a double solution is
        // stored once.
        if (!r.isZero()) solution_.push_back((-b + r) / twoA);
        // A negative leading coefficient yields the larger root first: -x²+1=0 produces 1 and then
        // -1.
        std::sort(solution_.begin(), solution_.end());
      } else {
        throw CannotCheck("an equation of degree " + std::to_string(d) + " in x");
      }
      break;
    }
    case Inequality: {
      if (n.items.size() != 1) throw CannotCheck("an inequality with commas");
      oneRelation(n.items[0], kRelations);
      Poly p = difference(n.items[0]);
      onlyLetters(p, "x");
      if (p.degree('x') != 1) throw CannotCheck("an inequality that is not linear in x");
      Surd a = p.coefficient('x', 1);
      solution_ = {-p.constant() / a};
      // Dividing by a negative coefficient turns the relation round: -2x<6 has the bound -3 and
      // becomes x>-3. The degree check above ensures the coefficient is not 0.
      relation_ = a.sign() > 0 ? n.items[0].relations[0] : flipped(n.items[0].relations[0]);
      break;
    }
    case Expression:
      if (n.items.size() != 1 || !n.items[0].relations.empty()) throw CannotCheck("an expression with commas");
      value_ = n.items[0].sides[0].value();
      break;
    default:  // the kinds that a text's givens make: proved above
      break;
  }
}

Judgement ProblemProof::judge(const std::string& answerCodes) const {
  Notation a;
  // The try covers the parse alone, so an exception from the judging methods below reaches the
  // caller instead of turning into a form fault.
  try {
    a = parseNotation(answerCodes);
  } catch (const ParseError& e) {
    return outOfForm(std::string("codes that do not read as mathematics (") + e.what() + ")");
  }
  switch (kind_) {
    case Pair: return judgePair(a);
    case Equation: return judgeEquation(a);
    case Inequality: return judgeInequality(a);
    case Expression: return judgeExpression(a);
    case Value:
    case Number: return judgeNumber(a);
    case Constants: return judgeConstants(a);
    case Solve: return judgeSolve(a);
  }
  return {};
}

void ProblemProof::proveQuestion(const Notation& n, const Question& q) {
  // Letters are taken from the codes, so a value given for a letter the problem does not contain
  // stops the proof instead of being ignored.
  const std::string letters = lettersOf(n.codes);
  for (const auto& [l, v] : q.given)
    if (letters.find(l) == std::string::npos)
      throw CannotCheck(std::string("a value given for ") + l + ", which " + shown_ + " does not hold");
  if (n.items.size() != 1) throw CannotCheck("values or points given for " + shown_ + ", which has several parts");
  const Item& it = n.items[0];
  const bool function = !q.points.empty() || q.slopeGiven || q.interceptGiven || q.asksSlope || q.asksIntercept || q.asksRate;
  if (kind_ == Expression) {
    if (function || q.solveFor) throw CannotCheck("a question about a function or equation, but " + shown_ + " is an expression");
    // The kind stays Expression and the stored value becomes a number: 2x+1 with x=3 is held as 7,
    // and judgeExpression then accepts what equals 7, not the expression repeated.
    Substitution given;
    for (const auto& [l, v] : q.given) given[l] = ratio(v);
    value_ = Poly(ratioValue(it.sides[0], given).number());
    return;
  }
  if (kind_ != Equation || it.relations.size() != 1)
    throw CannotCheck("values or points given for " + shown_ + ", which is not one equation");
  if (!q.solveFor) return proveFunction(it, q);
  if (function || !q.given.empty()) throw CannotCheck("values or points given where a letter is to be solved for");
  kind_ = Solve;
  letter_ = q.solveFor;
  if (letters.find(letter_) == std::string::npos)
    throw CannotCheck(std::string("solving for ") + letter_ + ", which " + shown_ + " does not hold");
  // lhs − rhs = c·letter + r, c and r free of the letter.
  auto difference = [&](const Substitution& s) { return ratioValue(it.sides[0], s) - ratioValue(it.sides[1], s); };
  // Putting 0 for the letter leaves r, and putting 1 leaves c+r. For 3x+2y=-12 solved for y, r is
  // 3x+12 and c is 2, so the solution is (-3x-12)/2.
  const Ratio r = difference({{letter_, ratio(0)}}), c = difference({{letter_, ratio(1)}}) - r;
  // Two trial values cannot tell y from y², which agree at 0 and 1, so the rebuilt line is
  // compared with the untouched difference.
  if (!sameValue(difference({}), c * Ratio(Poly::letter(letter_)) + r))
    throw CannotCheck(shown_ + " is not linear in " + std::string(1, letter_));
  // Must come before the division below. It is reached when the letter cancels out of the
  // equation.
  if (c.isZero()) throw CannotCheck(shown_ + " does not fix " + std::string(1, letter_));
  solved_ = Ratio() - r / c;
}

void ProblemProof::proveFunction(const Item& it, const Question& q) {
  const Node* f = isLetter(it.sides[0], 'y') ? &it.sides[1] : isLetter(it.sides[1], 'y') ? &it.sides[0] : nullptr;
  if (!f) throw CannotCheck(shown_ + " is not a function written y=..");
  const Ratio whole = ratioValue(*f);
  // A y inside the function would leave it defined by itself, and no value of x alone could then
  // be put in to get a number.
  if (whole.uses('y')) throw CannotCheck(shown_ + " holds y on both sides");
  Substitution fixed;
  std::string unknowns;
  // Walking a, b, c in order fixes the order of unknowns and so of constants_. Letters the
  // function does not use are skipped, as no condition could fix them.
  for (char l : std::string("abc")) {
    if (!whole.uses(l)) continue;
    if (auto g = q.given.find(l); g != q.given.end()) fixed[l] = ratio(g->second);
    else unknowns += l;
  }
  auto at = [&](const Substitution& s, const Rational& x) {
    // Works on a copy, so trying a value of x leaves the caller's substitution as it was.
    Substitution t = s;
    t['x'] = ratio(x);
    return ratioValue(*f, t);
  };
  // Linear in x: f(x) = (f(1) − f(0))x + f(0) for every x.
  auto linear = [&](const Substitution& s) {
    const Ratio f0 = at(s, 0);
    return sameValue(ratioValue(*f, s), (at(s, 1) - f0) * Ratio(Poly::letter('x')) + f0);
  };
  std::vector<std::array<Rational, 2>> points = q.points;
  const auto gx = q.given.find('x'), gy = q.given.find('y');
  bool xGiven = gx != q.given.end();
  if (gy != q.given.end()) {
    if (!xGiven) throw CannotCheck("a value given for y but none for x");
    points.push_back({gx->second, gy->second});  // x=2, y=6のとき: a point of the graph
    // The x has been used up as half of a point, so it must not later be taken as a request for
    // the value of y there. With y=ax the point (2,6) gives the condition 2a-6=0 and a=3.
    xGiven = false;
  }
  std::vector<Ratio> conditions;
  for (const auto& p : points) conditions.push_back(at(fixed, p[0]) - ratio(p[1]));
  // f(1)-f(0) is the slope and f(0) the intercept of a line, so linearity is settled before either
  // is turned into a condition. The check works with letters still unknown.
  if ((q.slopeGiven || q.interceptGiven) && !linear(fixed))
    throw CannotCheck("a slope or intercept given for " + shown_ + ", which is not linear");
  if (q.slopeGiven) conditions.push_back(at(fixed, 1) - at(fixed, 0) - ratio(*q.slopeGiven));
  if (q.interceptGiven) conditions.push_back(at(fixed, 0) - ratio(*q.interceptGiven));
  // Called even when unknowns is empty: it then returns nothing but still throws if a given point
  // or slope contradicts the function.
  const std::vector<Rational> values = solveLinear(conditions, unknowns);
  for (std::size_t k = 0; k < values.size(); ++k) {
    fixed[unknowns[k]] = ratio(values[k]);
    constants_.emplace_back(unknowns[k], Surd(values[k]));
  }

  // Both the slope and the intercept of y=ax+b are its letters' values.
  const int asked = int(q.asksSlope) + int(q.asksIntercept) + int(q.asksRate);
  // With unknown letters this falls through to the Constants case below, unless a lone x value
  // asks for y first.
  if (asked > 1 && unknowns.empty())
    throw CannotCheck("more than one of the slope, the intercept and the rate of change asked");
  if (asked == 1) {
    if (xGiven) throw CannotCheck("a value of x given where a slope, intercept or rate of change is asked");
    kind_ = Number;
    if (q.asksRate && q.range) {
      // Needs no linearity: for y=x² from 1 to 3 the rate is (9-1)/(3-1) = 4. The equality test
      // below keeps the divisor from being 0.
      const Rational from = (*q.range)[0], to = (*q.range)[1];
      if (from == to) throw CannotCheck("a rate of change over no change of x");
      number_ = (at(fixed, to) - at(fixed, from)).number() / Surd(to - from);
      return;
    }
    // Without a range, a rate of change is one number only for a line, where it equals the slope.
    // That is why the slope and the rate share one expression below.
    if (!linear(fixed))
      throw CannotCheck(q.asksRate ? "a rate of change without the x it runs over" : "the slope or intercept of " + shown_ + ", which is not linear");
    number_ = (q.asksIntercept ? at(fixed, 0) : at(fixed, 1) - at(fixed, 0)).number();
    return;
  }
  if (xGiven) {
    kind_ = Value;
    letter_ = 'y';
    letterAsked_ = q.asksForm('y');
    number_ = at(fixed, gx->second).number();
    return;
  }
  if (unknowns.empty()) throw CannotCheck("nothing asked of " + shown_);
  kind_ = Constants;
  // 「a=○の形」 asks the values; 「y=○の形」, 「…の式を求めよう」 or 「式で表そう」 the equation.
  letterAsked_ = !q.asksForm(unknowns[0]) && (q.asksForm('y') || q.has("式を") || q.has("式で"));
  // Kept as a whole function so that judgeConstants can compare an equation by value, however it
  // is written.
  solved_ = ratioValue(*f, fixed);
}

Judgement ProblemProof::judgePair(const Notation& a) const {
  const Node *x = nullptr, *y = nullptr;
  bool xFirst = false;
  for (const Item& it : a.items) {
    if (it.relations.size() != 1 || it.relations[0] != '=') return wrong("is not of the form x=..,y=..");
    // A repeated x or y fails its test here and falls through to the refusal. xFirst records
    // whether y was still unread when x came, and is held back until the values have been judged.
    if (isLetter(it.sides[0], 'x') && !x) x = &it.sides[1], xFirst = !y;
    else if (isLetter(it.sides[0], 'y') && !y) y = &it.sides[1];
    else return wrong("is not of the form x=..,y=..");
  }
  if (!x || !y) return wrong("does not give both x and y");
  ValueMemo memo;
  std::vector<Surd> xv, yv;
  if (!constants(*x, xv, memo) || !constants(*y, yv, memo)) return wrong("gives a value with a letter");
  if (xv.size() != 1 || yv.size() != 1) return wrong("gives two values for one letter");
  // Putting the values into each equation lets the message name the one that breaks. Passing both
  // is enough, since the determinant was found non-zero and only one pair of values can do so.
  for (std::size_t k = 0; k < pairPolys_.size(); ++k)
    if (!substitute(pairPolys_[k], xv[0], yv[0]).isZero()) return wrong("does not satisfy " + equations_[k]);
  if (!xFirst) return outOfForm("y written before x");
  return formOf(a, {x, y}, want_, memo);
}

Judgement ProblemProof::judgeEquation(const Notation& a) const {
  std::vector<Surd> values;
  std::vector<const Node*> written;
  // Values are kept per item as well as in one list, because the order check compares neighbouring
  // items while the solution check ignores grouping.
  std::vector<std::vector<Surd>> perItem;
  std::string formFault;
  ValueMemo memo;
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    const Item& it = a.items[i];
    if (it.separator == '[') return wrong("is a pair, not the solutions of one equation");
    const Node* v = &it.sides[0];
    if (!it.relations.empty()) {
      if (it.relations.size() != 1 || it.relations[0] != '=') return wrong("is not an equality");
      if (!isLetter(it.sides[0], 'x')) return wrong("does not give x");
      // The fault is remembered, not returned, because a later value may still be wrong and that
      // takes precedence. x=2,3 passes, while x=2,x=3 is a fault of form.
      if (i > 0 && formFault.empty()) formFault = "x= written more than once";
      v = &it.sides[1];
    } else if (i == 0 && want_.xForm) {
      formFault = "the form x=.. is asked";
    }
    perItem.emplace_back();
    if (!constants(*v, perItem.back(), memo)) return wrong("gives a value with a letter");
    values.insert(values.end(), perItem.back().begin(), perItem.back().end());
    written.push_back(v);
  }
  // The comparison runs both ways: with solutions 2 and 3, the answer 2,3,4 fails here and the
  // answer 2 alone fails in the next loop.
  for (const Surd& v : values)
    if (std::find(solution_.begin(), solution_.end(), v) == solution_.end())
      return wrong("does not satisfy " + shown_ + " (x=" + v.str() + ")");
  for (const Surd& s : solution_)
    if (std::find(values.begin(), values.end(), s) == values.end()) return wrong("misses the solution x=" + s.str());
  if (!formFault.empty()) return outOfForm(formFault);
  // Repeats pass both loops above, so they are caught separately and count as a matter of form.
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j)
      if (values[i] == values[j]) return outOfForm("the solution x=" + values[i].str() + " written twice");
  // Compares the last value of one item with the first of the next, so the order of the two values
  // inside one ± item is not judged.
  if (want_.ascending)
    for (std::size_t i = 0; i + 1 < perItem.size(); ++i)
      if (!(perItem[i].back() < perItem[i + 1].front())) return outOfForm("values not in ascending order (小さい順)");
  // A single value is exempt, as a double solution has nothing to join with ±.
  if (want_.plusMinus && values.size() > 1 && a.codes.find('p') == std::string::npos)
    return outOfForm("the ± form is asked");
  return formOf(a, written, want_, memo);
}

Judgement ProblemProof::judgeInequality(const Notation& a) const {
  if (a.items.size() != 1) return wrong("is not one inequality");
  const Item& it = a.items[0];
  if (it.relations.size() != 1 || kRelations.find(it.relations[0]) == std::string::npos)
    return wrong("is not an inequality");
  char rel = it.relations[0];
  const Node* bound = &it.sides[1];
  bool xFirst = true;
  if (!isLetter(it.sides[0], 'x')) {
    if (!isLetter(it.sides[1], 'x')) return wrong("is not of the form x<..");
    // An answer such as 3>x is read as x<3, so its value can be accepted before the order of the
    // sides is faulted.
    bound = &it.sides[0], rel = flipped(rel), xFirst = false;
  }
  ValueMemo memo;
  std::vector<Surd> b;
  if (!constants(*bound, b, memo) || b.size() != 1) return wrong("has a bound that is not one number");
  if (rel != relation_ || !(b[0] == solution_[0]))
    return wrong("is not the solution x" + relationShown(relation_) + solution_[0].str() + " of " + shown_);
  if (!xFirst) return outOfForm("x is not written first");
  return formOf(a, {bound}, want_, memo);
}

Judgement ProblemProof::judgeExpression(const Notation& a) const {
  if (a.items.size() != 1 || !a.items[0].relations.empty()) return wrong("is not one expression");
  const Node& e = a.items[0].sides[0];
  ValueMemo memo;
  const std::vector<Poly>& v = e.values(memo);
  if (v.size() != 1) return wrong("has a ±, which stands for two values");
  // Compares by value, so an unfinished but equal expression gets past here and is left to formOf.
  if (!(v[0] == value_)) return wrong("is not equal to " + shown_ + " (which is " + value_.str() + ")");
  return formOf(a, {&e}, want_, memo);
}

Judgement ProblemProof::judgeNumber(const Notation& a) const {
  const Written w = a.items.size() == 1 ? written(a.items[0]) : Written{};
  if (!w.value) return wrong("is not one value");
  // Applies to Value alone: for a slope, intercept or rate letter_ is not set, and a letter before
  // a correct number is faulted below as form.
  if (w.letter && w.letter != letter_ && kind_ == Value) return wrong(std::string("gives ") + w.letter + ", not " + letter_);
  ValueMemo memo;
  std::vector<Surd> v;
  if (!constants(*w.value, v, memo) || v.size() != 1) return wrong("is not one number");
  if (!(v[0] == number_)) return wrong("is not " + number_.str() + ", the value asked of " + shown_);
  const bool letterWanted = kind_ == Value && letterAsked_;
  if (letterWanted && !w.letter) return outOfForm(std::string("the form ") + letter_ + "=.. is asked");
  if (!letterWanted && w.letter) return outOfForm("the number alone is asked");
  if (!w.letterFirst) return outOfForm(std::string(1, w.letter) + " is not written first");
  return formOf(a, {w.value}, want_, memo);
}

Judgement ProblemProof::judgeConstants(const Notation& a) const {
  // The codes are searched directly because the equation branch below reads its side through
  // ratioValue, which gives no list of values to count.
  if (a.codes.find('p') != std::string::npos) return wrong("has a ±, which stands for two values");
  ValueMemo memo;
  std::string fixedShown;
  for (const auto& [l, v] : constants_) fixedShown += (fixedShown.empty() ? "" : ",") + std::string(1, l) + "=" + v.str();
  // The function with its letters put in: y=3x.
  if (const Written w = a.items.size() == 1 ? written(a.items[0]) : Written{}; w.value && w.letter == 'y') {
    if (!sameValue(ratioValue(*w.value), solved_)) return wrong("is not " + shown_ + " with " + fixedShown);
    // A correct equation where the letters' values were asked is a fault of form, since it states
    // the same result. The loop further down has the mirror case, values given where the equation
    // was asked.
    if (!letterAsked_) return outOfForm("the values " + fixedShown + " are asked, not the equation");
    if (!w.letterFirst) return outOfForm("y is not written first");
    if (Judgement j = formOf(a, {w.value}, want_, memo); j.kind != Judgement::Right) return j;
    return termsFault(*w.value);
  }
  // The letters' values: a=3, or a=2,b=1 (a lone number for a lone letter is another form).
  std::string order;
  std::vector<const Node*> values;
  bool letterFirst = true;
  for (const Item& it : a.items) {
    const Written w = written(it);
    // A bare 3 is taken as the value of the one constant, so its number can be judged. w.letter
    // stays 0, which clears letterFirst below and makes a correct number out of form.
    char l = w.letter ? w.letter : constants_.size() == 1 && a.items.size() == 1 ? constants_[0].first : 0;
    auto c = std::find_if(constants_.begin(), constants_.end(), [&](const auto& kv) { return kv.first == l; });
    // order doubles as the record of letters already read, so a=3,a=3 is refused here.
    if (!w.value || c == constants_.end() || order.find(l) != std::string::npos)
      return wrong("is not of the form " + fixedShown);
    std::vector<Surd> v;
    if (!constants(*w.value, v, memo) || v.size() != 1) return wrong("gives " + std::string(1, l) + " a value that is not one number");
    if (!(v[0] == c->second)) return wrong("is not " + fixedShown + ", which the text fixes");
    order += l;
    values.push_back(w.value);
    letterFirst = letterFirst && w.letterFirst && w.letter;
  }
  // The letters in order are distinct and all belong to constants_, so equal sizes mean none is
  // missing.
  if (order.size() != constants_.size()) return wrong("does not give every one of " + fixedShown);
  if (letterAsked_) return outOfForm("the equation y=.. is asked");
  if (!letterFirst) return outOfForm("write the letter first: " + fixedShown);
  if (!std::is_sorted(order.begin(), order.end())) return outOfForm("letters not in the order a, b, c");
  return formOf(a, values, want_, memo);
}

Judgement ProblemProof::judgeSolve(const Notation& a) const {
  if (a.codes.find('p') != std::string::npos) return wrong("has a ±, which stands for two values");
  const Written w = a.items.size() == 1 ? written(a.items[0]) : Written{};
  const std::string l(1, letter_);
  if (!w.value || (w.letter && w.letter != letter_)) return wrong("is not of the form " + l + "=..");
  const Ratio v = ratioValue(*w.value);
  // Tested before the comparison so that an answer which merely rearranges the equation, with the
  // letter on both sides, gets its own message.
  if (v.uses(letter_)) return wrong("still holds " + l + " on the other side");
  if (!sameValue(v, solved_)) return wrong("does not solve " + shown_ + " for " + l);
  if (!w.letter) return outOfForm("the form " + l + "=.. is asked");
  if (!w.letterFirst) return outOfForm(l + " is not written first");
  ValueMemo memo;
  if (Judgement j = formOf(a, {w.value}, want_, memo); j.kind != Judgement::Right) return j;
  // A letter solved for may be one fraction, y=(-3x-12)/2, as well as its terms apart.
  const Node& e = *w.value;
  // Skips termsFault, which would refuse a sum over a number. It takes a lone fraction without a
  // sign in front and without brackets in its numerator; other shapes go on to the term-by-term
  // rule.
  if (e.kids.size() == 1 && e.signs[0] == 0 && e.kids[0].kids.size() == 1 && e.kids[0].kids[0].kind == Node::Fraction &&
      !e.kids[0].kids[0].kids[0].containsBracket())
    return {};
  return termsFault(*w.value);
}

}  // namespace nomorika::maths
