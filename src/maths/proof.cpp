// Proofs: each kind of problem solved exactly, each answer compared with the solution and
// then held to the form rules.
#include "maths/proof.h"

#include <algorithm>
#include <optional>

namespace nomorika::maths {

namespace {

const std::string kRelations = "<>nm";

char flipped(char rel) {
  switch (rel) {
    case '<': return '>';
    case '>': return '<';
    case 'n': return 'm';
    default: return 'n';
  }
}

std::string relationShown(char rel) { return readable(std::string(1, rel)); }

// True when the expression is the letter alone, as in the "x" of "x=3" (a leading + is a fault of
// writing, not of value).
bool isLetter(const Node& e, char letter) {
  return e.kind == Node::Sum && e.kids.size() == 1 && (e.signs[0] == 0 || e.signs[0] == '+') && !e.bracketed &&
         e.kids[0].kids.size() == 1 && e.kids[0].kids[0].kind == Node::Letter && e.kids[0].kids[0].text[0] == letter;
}

// The values of an expression that must hold no letter; false when one does.
bool constants(const Node& e, std::vector<Surd>& out, ValueMemo& memo) {
  for (const Poly& p : e.values(memo)) {
    if (!p.isConstant()) return false;
    out.push_back(p.constant());
  }
  return true;
}

Surd substitute(const Poly& p, const Surd& x, const Surd& y) {
  Surd total;
  for (const auto& [m, c] : p.terms()) {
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
  if (std::string why = writingFault(a, &memo); !why.empty()) return outOfForm(why);
  for (const Node* v : values)
    if (std::string why = askedFault(*v, want, &memo); !why.empty()) return outOfForm(why);
  return {};
}

}  // namespace

ProblemProof::ProblemProof(const std::string& text, const std::string& rawCodes)
    : want_(formWanted(text)), shown_(readable(rawCodes)) {
  // A brace before the first equation.
  std::string codes = rawCodes.substr(std::min(rawCodes.find_first_not_of('['), rawCodes.size()));
  Notation n = parseNotation(codes);
  if (n.codes.find('[') != std::string::npos) kind_ = Pair;
  else if (n.codes.find('=') != std::string::npos) kind_ = Equation;
  else if (n.codes.find_first_of(kRelations) != std::string::npos) kind_ = Inequality;
  else kind_ = Expression;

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
        a[k] = coef('x'), b[k] = coef('y');
        if (!p.constant().isRational()) throw CannotCheck("a root in a coefficient of the pair");
        c[k] = -p.constant().rational();
        pairPolys_.push_back(p);
      }
      Rational det = a[0] * b[1] - a[1] * b[0];
      if (det.isZero()) throw CannotCheck("a pair without a single solution");
      solution_ = {Surd((c[0] * b[1] - c[1] * b[0]) / det), Surd((a[0] * c[1] - a[1] * c[0]) / det)};
      // Each equation as written, for naming the one an answer breaks.
      std::size_t brace = n.codes.find('[');
      equations_ = {readable(n.codes.substr(0, brace)), readable(n.codes.substr(brace + 1))};
      break;
    }
    case Equation: {
      if (n.items.size() != 1) throw CannotCheck("an equation with commas");
      oneRelation(n.items[0], "=");
      Poly p = difference(n.items[0]);
      onlyLetters(p, "x");
      int d = p.degree('x');
      if (d == 1) {
        solution_ = {-p.constant() / p.coefficient('x', 1)};
      } else if (d == 2) {
        Surd a = p.coefficient('x', 2), b = p.coefficient('x', 1), c = p.constant();
        if (!a.isRational() || !b.isRational() || !c.isRational())
          throw CannotCheck("a quadratic with a root in a coefficient");
        Surd disc = b * b - Surd(Rational(4)) * a * c;
        if (disc.sign() < 0) throw CannotCheck("a quadratic without real solutions");
        Surd r = squareRoot(disc), twoA = Surd(Rational(2)) * a;
        solution_ = {(-b - r) / twoA};
        if (!r.isZero()) solution_.push_back((-b + r) / twoA);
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
      relation_ = a.sign() > 0 ? n.items[0].relations[0] : flipped(n.items[0].relations[0]);
      break;
    }
    case Expression:
      if (n.items.size() != 1 || !n.items[0].relations.empty()) throw CannotCheck("an expression with commas");
      value_ = n.items[0].sides[0].value();
      break;
  }
}

Judgement ProblemProof::judge(const std::string& answerCodes) const {
  Notation a;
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
  }
  return {};
}

Judgement ProblemProof::judgePair(const Notation& a) const {
  const Node *x = nullptr, *y = nullptr;
  bool xFirst = false;
  for (const Item& it : a.items) {
    if (it.relations.size() != 1 || it.relations[0] != '=') return wrong("is not of the form x=..,y=..");
    if (isLetter(it.sides[0], 'x') && !x) x = &it.sides[1], xFirst = !y;
    else if (isLetter(it.sides[0], 'y') && !y) y = &it.sides[1];
    else return wrong("is not of the form x=..,y=..");
  }
  if (!x || !y) return wrong("does not give both x and y");
  ValueMemo memo;
  std::vector<Surd> xv, yv;
  if (!constants(*x, xv, memo) || !constants(*y, yv, memo)) return wrong("gives a value with a letter");
  if (xv.size() != 1 || yv.size() != 1) return wrong("gives two values for one letter");
  for (std::size_t k = 0; k < pairPolys_.size(); ++k)
    if (!substitute(pairPolys_[k], xv[0], yv[0]).isZero()) return wrong("does not satisfy " + equations_[k]);
  if (!xFirst) return outOfForm("y written before x");
  return formOf(a, {x, y}, want_, memo);
}

Judgement ProblemProof::judgeEquation(const Notation& a) const {
  std::vector<Surd> values;
  std::vector<const Node*> written;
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
  for (const Surd& v : values)
    if (std::find(solution_.begin(), solution_.end(), v) == solution_.end())
      return wrong("does not satisfy " + shown_ + " (x=" + v.str() + ")");
  for (const Surd& s : solution_)
    if (std::find(values.begin(), values.end(), s) == values.end()) return wrong("misses the solution x=" + s.str());
  if (!formFault.empty()) return outOfForm(formFault);
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j)
      if (values[i] == values[j]) return outOfForm("the solution x=" + values[i].str() + " written twice");
  if (want_.ascending)
    for (std::size_t i = 0; i + 1 < perItem.size(); ++i)
      if (!(perItem[i].back() < perItem[i + 1].front())) return outOfForm("values not in ascending order (小さい順)");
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
  if (!(v[0] == value_)) return wrong("is not equal to " + shown_ + " (which is " + value_.str() + ")");
  return formOf(a, {&e}, want_, memo);
}

}  // namespace nomorika::maths
