// The judge of unlisted answers. Two notions of "equal" are kept apart: a canonical writing
// (commutative parts sorted, a leading + dropped, the sign of a fraction brought to the front,
// relations turned to face the letter) tells the same answer written differently; exact values
// tell an answer that is right in another form. The second never decides the first.
#include "maths/judge.h"

#include <algorithm>

#include "maths/form.h"
#include "maths/proof.h"

namespace nomorika::maths {

namespace {

// How far the writing is normalised: each strength adds to the one before.
enum Strength {
  Writing,      // order of terms and factors, a leading +, the place of a minus, a relation's side
  RepeatedX,    // x= written before every solution
  ListOrder,    // the order of solutions, or of x and y in a pair
  kStrengths
};

char flippedSign(char s) { return s == '+' ? '-' : s == '-' ? '+' : s; }

char flippedRelation(char r) {
  switch (r) {
    case '<': return '>';
    case '>': return '<';
    case 'n': return 'm';
    case 'm': return 'n';
    default: return r;
  }
}

std::string canonNode(const Node& n);

struct SignedTerm {
  char sign;
  std::string text;
  friend bool operator<(const SignedTerm& a, const SignedTerm& b) {
    return a.text != b.text ? a.text < b.text : a.sign < b.sign;
  }
};

// A fraction with the sign of its numerator brought out: -2/3 and (-2)/3 are one writing, and so
// are -(10x+5y)/6 and (-10x-5y)/6. Returns whether a minus came out.
bool canonFraction(const Node& f, std::string& out);

// A product's factors in one order (unless × or ÷ join them, where order is meaning); a minus
// that comes out of a fraction is returned.
bool canonProduct(const Node& p, std::string& out) {
  bool negated = false;
  std::vector<std::string> factors;
  bool ordered = std::any_of(p.ops.begin(), p.ops.end(), [](char op) { return op != 0; });
  for (std::size_t k = 0; k < p.kids.size(); ++k) {
    std::string s;
    if (p.kids[k].kind == Node::Fraction) negated ^= canonFraction(p.kids[k], s);
    else s = canonNode(p.kids[k]);
    if (ordered && p.ops[k] != 0) s = std::string(1, p.ops[k]) + s;
    factors.push_back(std::move(s));
  }
  if (!ordered) std::sort(factors.begin(), factors.end());
  for (std::size_t k = 0; k < factors.size(); ++k) out += (k ? "·" : "") + factors[k];
  return negated;
}

std::vector<SignedTerm> canonTerms(const Node& sum) {
  std::vector<SignedTerm> terms;
  for (std::size_t k = 0; k < sum.kids.size(); ++k) {
    SignedTerm t{sum.signs[k] ? sum.signs[k] : '+', ""};
    const Node& kid = sum.kids[k];
    bool negated = kid.kind == Node::Product ? canonProduct(kid, t.text) : (t.text = canonNode(kid), false);
    if (negated) t.sign = flippedSign(t.sign);
    terms.push_back(std::move(t));
  }
  std::sort(terms.begin(), terms.end());
  return terms;
}

std::string joined(const std::vector<SignedTerm>& terms) {
  std::string s;
  for (const SignedTerm& t : terms) s += t.sign + t.text;
  return s;
}

bool canonFraction(const Node& f, std::string& out) {
  std::vector<SignedTerm> num = f.kids[0].kind == Node::Sum ? canonTerms(f.kids[0]) : std::vector<SignedTerm>{{'+', canonNode(f.kids[0])}};
  bool negated = !num.empty() && num.front().sign == '-';
  if (negated)
    for (SignedTerm& t : num) t.sign = flippedSign(t.sign);
  out += "k" + canonNode(f.kids[1]) + "k" + joined(num) + "k";
  return negated;
}

std::string canonNode(const Node& n) {
  std::string s;
  switch (n.kind) {
    case Node::Number:
    case Node::Letter: s = n.text; break;
    case Node::Sum: s = joined(canonTerms(n)); break;
    case Node::Product:
      if (canonProduct(n, s)) s = "-" + s;
      break;
    case Node::Fraction:
      if (canonFraction(n, s)) s = "-" + s;
      break;
    case Node::Root: s = "r" + canonNode(n.kids[0]) + "r"; break;
    case Node::Power: s = "{" + canonNode(n.kids[0]) + "}" + std::to_string(n.exponent) + "j"; break;
  }
  return n.bracketed ? "(" + s + ")" : s;
}

// The letter an expression is, alone, or 0: the "x" of "x=3".
char bareLetter(const Node& e) {
  if (e.kind != Node::Sum || e.kids.size() != 1 || (e.signs[0] != 0 && e.signs[0] != '+') || e.bracketed) return 0;
  const Node& p = e.kids[0];
  if (p.kids.size() != 1 || p.kids[0].kind != Node::Letter) return 0;
  return p.kids[0].text[0];
}

// One part between commas, with a relation turned so that a lone letter stands on its left.
struct CanonItem {
  char letter = 0;    // the letter before a lone "=", as in x=3
  std::string text;   // the whole part, or only its value when `letter` is set
};

CanonItem canonItem(const Item& it) {
  CanonItem c;
  std::vector<std::string> sides;
  for (const Node& side : it.sides) sides.push_back(canonNode(side));
  std::vector<char> rels = it.relations;
  const bool swapped = rels.size() == 1 && bareLetter(it.sides[1]) && !bareLetter(it.sides[0]);
  if (swapped) {
    std::swap(sides[0], sides[1]);
    rels[0] = flippedRelation(rels[0]);
  }
  if (rels.size() == 1 && rels[0] == '=') {
    c.letter = bareLetter(it.sides[swapped ? 1 : 0]);
  }
  if (c.letter) {
    c.text = sides[1];
    return c;
  }
  for (std::size_t k = 0; k < sides.size(); ++k) c.text += (k ? std::string(1, rels[k - 1]) : "") + sides[k];
  return c;
}

// The canonical writing of a whole answer at each strength.
std::vector<std::string> canonForms(const Notation& n, ProblemProof::Kind kind) {
  std::vector<CanonItem> items;
  for (const Item& it : n.items) items.push_back(canonItem(it));
  auto text = [](const std::vector<CanonItem>& list) {
    std::string s;
    for (std::size_t k = 0; k < list.size(); ++k)
      s += (k ? "," : "") + (list[k].letter ? std::string(1, list[k].letter) + "=" : "") + list[k].text;
    return s;
  };
  std::vector<std::string> forms{text(items)};
  // Solutions of one equation: x= once, before the first.
  if (kind == ProblemProof::Equation)
    for (std::size_t k = 1; k < items.size(); ++k)
      if (items[k].letter == items[0].letter) items[k].letter = 0;
  forms.push_back(text(items));
  if (kind == ProblemProof::Equation && !items.empty()) {
    char first = items[0].letter;
    items[0].letter = 0;
    std::sort(items.begin(), items.end(), [](const CanonItem& a, const CanonItem& b) {
      return a.letter != b.letter ? a.letter < b.letter : a.text < b.text;
    });
    items[0].letter = first;
  } else if (kind == ProblemProof::Pair || kind == ProblemProof::Constants) {
    std::sort(items.begin(), items.end(), [](const CanonItem& a, const CanonItem& b) {
      return a.letter != b.letter ? a.letter < b.letter : a.text < b.text;
    });
  }
  forms.push_back(text(items));
  return forms;
}

std::string stripEnd(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

// A pair written as (x,y)=(1,3) read as x=1,y=3.
std::string pairFromTuple(const std::string& codes) {
  if (codes.size() < 11 || codes[0] != '(' || codes[2] != ',' || codes[4] != ')' || codes.compare(5, 2, "=(") != 0 ||
      codes.back() != ')')
    return codes;
  char a = codes[1], b = codes[3];
  if (!((a == 'x' && b == 'y') || (a == 'y' && b == 'x'))) return codes;
  std::string inner = codes.substr(7, codes.size() - 8);
  int depth = 0;
  std::size_t comma = std::string::npos;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '(') ++depth;
    else if (inner[i] == ')') --depth;
    else if (inner[i] == ',' && depth == 0) {
      if (comma != std::string::npos) return codes;
      comma = i;
    }
    if (depth < 0) return codes;
  }
  if (comma == std::string::npos || depth != 0) return codes;
  return std::string(1, a) + "=" + inner.substr(0, comma) + "," + std::string(1, b) + "=" + inner.substr(comma + 1);
}

// A pair's two values written alone, as 2,1, read in the order x, y for the maths.
std::string pairFromValues(const Notation& a, const std::string& codes) {
  if (a.items.size() != 2 || !a.items[0].relations.empty() || !a.items[1].relations.empty() || a.items[1].separator != ',')
    return codes;
  std::size_t comma = codes.find(',');
  return "x=" + codes.substr(0, comma) + ",y=" + codes.substr(comma + 1);
}

bool has(const Notation& n, char code) { return n.codes.find(code) != std::string::npos; }

bool rootBelow(const Notation& n) {
  for (const Item& it : n.items)
    if (std::any_of(it.sides.begin(), it.sides.end(), [](const Node& s) { return maths::rootBelow(s); })) return true;
  return false;
}

// The value written: the right side of x=.., or the whole part.
const Node& valueOf(const Item& it) { return it.sides.back(); }

// One product with a bracketed factor: (x+2)(x+3), 2(x-1)^2.
bool factorised(const Node& e) {
  if (e.kind != Node::Sum || e.kids.size() != 1) return false;
  for (const Node& f : e.kids[0].kids) {
    const Node& b = f.kind == Node::Power ? f.kids[0] : f;
    if (b.bracketed && b.kind == Node::Sum && b.kids.size() > 1) return true;
  }
  return false;
}

// What each form line asks for, in the order of AnswerJudge::Wanted.
const char* const kWanted[] = {"x= の形で書こう", "y= の形で書こう", "a= の形で書こう", "b= の形で書こう", "c= の形で書こう",
                               "数だけで書こう", "±を使って書こう", "±を使わずに書こう", "分数で書こう", "小数で書こう",
                               "因数分解しよう", "かっこをはずそう", "項ごとに分けて書こう", "分母を有理化しよう",
                               "1つの分数にしよう", "もっと簡単にしよう"};

// The letter an answer's part gives, as the y of y=7 or of 7=y, or 0.
char givenLetter(const Item& it) {
  if (it.relations.size() != 1 || it.relations[0] != '=') return 0;
  return bareLetter(it.sides[0]) ? bareLetter(it.sides[0]) : bareLetter(it.sides[1]);
}

// A fraction over a sum, as (−2x+6)/3, where the terms are wanted apart.
bool sumOverOne(const Node& n) {
  if (n.kind == Node::Fraction && n.kids[0].kids.size() > 1) return true;
  return std::any_of(n.kids.begin(), n.kids.end(), sumOverOne);
}

bool oneFraction(const Node& e) {
  return e.kind == Node::Sum && e.kids.size() == 1 && e.kids[0].kids.size() == 1 && e.kids[0].kids[0].kind == Node::Fraction;
}

}  // namespace

AnswerJudge::AnswerJudge(const std::string& problemCodes, const std::string& text, std::vector<ListedAnswer> listed)
    : listed_(std::move(listed)) {
  const std::string codes = stripEnd(problemCodes);
  if (codes.empty()) {
    why_ = "its second part is not a notation";
    return;
  }
  if (std::none_of(listed_.begin(), listed_.end(), [](const ListedAnswer& a) { return a.right; })) {
    why_ = "it lists no right answer (-1)";
    return;
  }
  std::unique_ptr<ProblemProof> proof;
  try {
    proof = std::make_unique<ProblemProof>(text, codes);
    if (proof->kind() == ProblemProof::Expression) problemCanon_ = canonForms(parseNotation(codes), proof->kind())[Writing];
  } catch (const ParseError& e) {
    why_ = "the problem \"" + readable(codes) + "\" does not read as mathematics: " + e.what();
    return;
  } catch (const std::exception& e) {
    why_ = "the question of \"" + readable(codes) + "\" cannot be told: " + e.what();
    return;
  }
  for (std::size_t k = 0; k < listed_.size(); ++k) {
    const std::string shown = "the right answer \"" + readable(listed_[k].codes) + "\" ";
    std::vector<std::string> forms;
    try {
      forms = canonForms(parseNotation(listed_[k].codes), proof->kind());
      if (listed_[k].right) {
        const Judgement j = proof->judge(listed_[k].codes);
        if (j.kind == Judgement::Wrong) {
          why_ = shown + "is not proved right: " + j.why;
          return;
        }
        if (firstRight_ < 0) firstRight_ = int(k);
      }
    } catch (const std::exception& e) {
      // A wrong answer the maths cannot read is still decided by the file; a right one is not.
      if (listed_[k].right) {
        why_ = shown + "cannot be checked: " + e.what();
        return;
      }
    }
    listedCanon_.push_back(std::move(forms));
  }
  proof_ = std::move(proof);
}

AnswerJudge::~AnswerJudge() = default;
AnswerJudge::AnswerJudge(AnswerJudge&&) noexcept = default;
AnswerJudge& AnswerJudge::operator=(AnswerJudge&&) noexcept = default;

UnlistedVerdict AnswerJudge::judge(const std::string& typed) const {
  UnlistedVerdict v;
  if (!proof_) return v;
  try {
    std::string codes = stripEnd(typed);
    if (proof_->kind() == ProblemProof::Pair) codes = pairFromTuple(codes);
    const Notation a = parseNotation(codes);
    const std::vector<std::string> forms = canonForms(a, proof_->kind());

    // The same as a listed answer, at the finest strength where any listed answer meets it. Where
    // right and other answers meet there, the file tells forms apart that this one joins: the
    // value decides below.
    for (int s = 0; s < kStrengths; ++s) {
      int right = -1, other = -1;
      for (std::size_t k = 0; k < listedCanon_.size(); ++k) {
        if (listedCanon_[k].empty() || listedCanon_[k][s] != forms[s]) continue;
        if (listed_[k].right && right < 0) right = int(k);
        if (!listed_[k].right && other < 0) other = int(k);
      }
      if (right < 0 && other < 0) continue;
      if (other < 0) return {UnlistedVerdict::SameAsListed, firstRight_, ""};
      if (right < 0) return {UnlistedVerdict::SameAsListed, other, ""};
      break;
    }

    if (proof_->kind() == ProblemProof::Expression && forms[Writing] == problemCanon_) return v;  // the problem typed back
    const bool pair = proof_->kind() == ProblemProof::Pair;
    if (proof_->judge(pair ? pairFromValues(a, codes) : codes).kind == Judgement::Wrong) return v;
    v.kind = UnlistedVerdict::RightOtherForm;
    v.formLine = formLine(a);
  } catch (const std::exception&) {
    v = {};
  }
  return v;
}

std::string AnswerJudge::formLine(const Notation& typed) const {
  return std::string(kRightValue) + kWanted[wantedForm(typed)];
}

AnswerJudge::Wanted AnswerJudge::wantedForm(const Notation& typed) const {
  const Notation right = parseNotation(listed_[firstRight_].codes);
  const ProblemProof::Kind kind = proof_->kind();
  const bool function = kind == ProblemProof::Value || kind == ProblemProof::Number || kind == ProblemProof::Constants ||
                        kind == ProblemProof::Solve;
  if (function) {
    // y=7 for 7, a=3 for y=3x, and the other way round.
    const char wanted = givenLetter(right.items[0]), got = givenLetter(typed.items[0]);
    const std::string letters = "xyabc";
    if (wanted && wanted != got && letters.find(wanted) != std::string::npos)
      return Wanted(XForm + letters.find(wanted));
    if (!wanted && got) return NumberAlone;
  } else if (kind != ProblemProof::Expression && !right.items[0].relations.empty() && typed.items[0].relations.empty()) {
    return XForm;
  }
  if (has(right, 'p') && !has(typed, 'p')) return PlusMinus;
  if (!has(right, 'p') && has(typed, 'p')) return NoPlusMinus;
  if (has(typed, '.') && !has(right, '.')) return has(right, 'k') ? Fraction : Simpler;
  if (has(right, '.') && !has(typed, '.')) return Decimal;
  if (kind == ProblemProof::Expression) {
    const Node& r = valueOf(right.items[0]);
    const Node& t = valueOf(typed.items[0]);
    if (factorised(r) && !factorised(t)) return Factorised;
    if (!has(right, '(') && has(typed, '(')) return NoBrackets;
  }
  if (function) {
    if (!has(right, '(') && has(typed, '(')) return NoBrackets;
    if (!sumOverOne(valueOf(right.items[0])) && sumOverOne(valueOf(typed.items[0]))) return TermsApart;
  }
  if (!rootBelow(right) && rootBelow(typed)) return Rationalised;
  if (right.items.size() == 1 && typed.items.size() == 1 && oneFraction(valueOf(right.items[0])) &&
      !oneFraction(valueOf(typed.items[0])) && has(typed, 'k'))
    return OneFraction;
  return Simpler;
}

std::vector<std::string> FormLines() {
  std::vector<std::string> lines;
  for (const char* wanted : kWanted) lines.push_back(std::string(kRightValue) + wanted);
  return lines;
}

}  // namespace nomorika::maths
