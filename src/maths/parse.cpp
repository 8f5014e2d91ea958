// The notation parser: a small recursive descent over the codes. A power code "j" turns the
// digit just before it into the exponent of what precedes that digit, so a number stops before
// a digit that a "j" follows.
#include "maths/parse.h"

#include <algorithm>
#include <cstring>

namespace nomorika::maths {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The zero test comes first because strchr also finds the string's terminating 0, and peek()
// returns 0 at the end of the codes; without it the end would read as a relation.
bool isRelation(char c) { return c != 0 && std::strchr("=<>nm", c) != nullptr; }
bool isSign(char c) { return c == '+' || c == '-' || c == 'p'; }

std::string shown(char c) { return c == 0 ? "the end" : std::string("\"") + c + "\""; }

// Each reading method starts at code i_, leaves i_ just past what it read and leaves in height_
// how many levels that piece nests. The calls go item, expression, term, factor, primary, and
// primary comes back to expression for what a bracket, fraction or root holds. A ParseError leaves
// the counters as they were, so a parser is good for one read.
class Parser {
 public:
  explicit Parser(const std::string& codes) : s_(codes) {
    if (s_.size() > kLongestCodes)
      throw ParseError("codes longer than " + std::to_string(kLongestCodes) + " (" + std::to_string(s_.size()) + ")");
    // The end of the codes reads as 0 below: a 0 among them would end them early.
    if (std::size_t nul = s_.find('\0'); nul != std::string::npos)
      throw ParseError("a code 0 at code " + std::to_string(nul + 1));
  }

  Notation notation() {
    Notation n;
    n.codes = s_;
    char separator = 0;
    for (;;) {
      Item item = this->item();
      item.separator = separator;
      n.items.push_back(std::move(item));
      if (peek() == 0) break;
      // item() returns only before the end, a ',' or a '[', so this code is a separator, and it is
      // recorded on the item that follows it. A separator at the very end fails, because the next
      // item finds no term.
      separator = s_[i_++];
    }
    return n;
  }

  Node wholeExpression() {
    Node e = expression();
    // An expression stops quietly at a code it cannot use, so a relation, a comma or a stray ')'
    // left over is refused here.
    if (peek() != 0) unexpected();
    return e;
  }

 private:
  char peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : 0; }
  [[noreturn]] void unexpected() const {
    throw ParseError("unexpected " + shown(peek()) + " at code " + std::to_string(i_ + 1));
  }
  void expect(char c) {
    if (peek() != c) throw ParseError("expected \"" + std::string(1, c) + "\" but found " + shown(peek()));
    ++i_;
  }

  Item item() {
    Item it;
    it.sides.push_back(expression());
    // Chains are kept flat: a<x<b gives three sides and two relations, and relations[k] stands
    // between sides[k] and sides[k + 1].
    while (isRelation(peek())) {
      it.relations.push_back(s_[i_++]);
      it.sides.push_back(expression());
    }
    if (peek() != 0 && peek() != ',' && peek() != '[') unexpected();
    return it;
  }

  // The codes 'k' and 'r' both open and close their construct. Inside a fraction a 'k' must
  // therefore end the current term instead of starting a factor, and likewise an 'r' inside a
  // root.
  bool startsFactor(char c) const {
    return isDigit(c) || c == '.' || letterIndex(c) >= 0 || c == '(' || (c == 'k' && !inFraction_) ||
           (c == 'r' && !inRoot_);
  }

  // The result is a Sum even for a single term: "3" becomes a Sum holding a Product holding a
  // Number. signs[k] belongs to kids[k], and only signs[0] can be 0. Each term() overwrites
  // height_, so the greatest is gathered in a local and stored at the end.
  Node expression() {
    Node sum;
    sum.kind = Node::Sum;
    char sign = 0;
    int height = 0;
    if (isSign(peek())) sign = s_[i_++];
    for (;;) {
      if (!startsFactor(peek())) throw ParseError("a term is missing before " + shown(peek()));
      sum.signs.push_back(sign);
      sum.kids.push_back(term());
      height = std::max(height, height_);
      if (!isSign(peek())) break;
      sign = s_[i_++];
    }
    height_ = height;
    return sum;
  }

  // ops runs parallel to kids, with ops[0] always 0. A factor written straight after another, as
  // in 2x, also gets 0, which keeps it distinct from a typed '*' while evaluating the same way.
  Node term() {
    Node product;
    product.kind = Node::Product;
    product.ops.push_back(0);
    product.kids.push_back(factor());
    int height = height_;
    for (;;) {
      char op = peek();
      if (op == '*' || op == '/') {
        ++i_;
        product.ops.push_back(op);
        if (peek() == '+' || peek() == '-') {
          // 6/-2: a signed factor after × or ÷
          Node signedFactor;
          // The sign is held by a Sum of one term, the shape expression() gives, so evaluation
          // needs no case for it. The Sum is not marked bracketed, as no bracket was typed. A 'p'
          // is not accepted in this place.
          signedFactor.kind = Node::Sum;
          signedFactor.signs.push_back(s_[i_++]);
          Node inner;
          inner.kind = Node::Product;
          inner.ops.push_back(0);
          inner.kids.push_back(factor());
          signedFactor.kids.push_back(std::move(inner));
          product.kids.push_back(std::move(signedFactor));
        } else {
          product.kids.push_back(factor());
        }
      } else if (startsFactor(op) && !(isDigit(op) && peek(1) == 'j')) {
        product.ops.push_back(0);
        product.kids.push_back(factor());
      } else {
        break;
      }
      height = std::max(height, height_);
    }
    height_ = height;
    return product;
  }

  // Nesting `height` levels below the brackets, fractions and roots open here; too deep is a
  // ParseError, so that neither this parser nor anything walking its tree can exhaust the stack.
  void checkDepth(int height) const {
    // depth_ counts what is open above this point and height what is already built below it, so
    // their total is the depth of the finished tree here.
    if (depth_ + height > kDeepestNesting)
      throw ParseError("more than " + std::to_string(kDeepestNesting) + " levels of brackets, fractions, roots and powers");
  }

  // Each power raises what it holds one level, as a bracket does.
  Node factor() {
    // Powers apply in the order they are typed, each wrapping the last: "x2j3j" becomes the cube
    // of x squared, that is x^6.
    Node f = primary();
    while (isDigit(peek()) && peek(1) == 'j') {
      int e = peek() - '0';
      if (e < 2 || e > 4) throw ParseError("a power " + std::to_string(e) + " (only 2 to 4 can be typed)");
      // A power is recognised only after its base has been read, so depth_ cannot count it; the
      // level is added to height_ and checked against what is open around it.
      checkDepth(++height_);
      i_ += 2;
      Node p;
      p.kind = Node::Power;
      p.exponent = e;
      p.kids.push_back(std::move(f));
      f = std::move(p);
    }
    return f;
  }

  Node primary() {
    Node n;
    char c = peek();
    if (isDigit(c) || c == '.') {
      // The scan takes every digit and point, then gives the last one back if a 'j' follows. For
      // "32j" it reaches the 'j', steps back and keeps "3", leaving "2j" for factor() to read as
      // the exponent. For "2j" alone nothing remains, which is an error.
      std::size_t end = i_;
      while (end < s_.size() && (isDigit(s_[end]) || s_[end] == '.')) ++end;
      if (end < s_.size() && s_[end] == 'j') --end;  // that digit is an exponent
      if (end == i_) throw ParseError("a power with nothing before it at code " + std::to_string(i_ + 1));
      n.kind = Node::Number;
      n.text = s_.substr(i_, end - i_);
      // At most one point is allowed, and not by itself; ".5" and "5." both pass.
      if (n.text.find('.') != n.text.rfind('.') || n.text == ".")
        throw ParseError("the number \"" + n.text + "\" is not a number");
      i_ = end;
      height_ = 0;
    } else if (letterIndex(c) >= 0) {
      n.kind = Node::Letter;
      n.text = std::string(1, c);
      ++i_;
      height_ = 0;
    } else if (c == '(') {
      ++i_;
      // The check precedes the recursive call, so the limit stops the descent itself and not
      // merely the tree that comes out of it.
      checkDepth(1);
      ++depth_;
      bool frac = inFraction_, root = inRoot_;
      n = expression();
      inFraction_ = frac, inRoot_ = root;
      expect(')');
      --depth_;
      ++height_;
      // Set after the call because expression() replaces the whole node. The brackets leave no
      // node of their own, only this mark on the Sum they hold.
      n.bracketed = true;
    } else if (c == 'k') {
      ++i_;
      checkDepth(1);
      ++depth_;
      inFraction_ = true;
      // The denominator is typed first, so "k3k2k" is 2/3; the kids are stored the other way
      // round, numerator first.
      Node den = expression();
      expect('k');
      // Reading the numerator overwrites height_, so the denominator's is saved for the maximum
      // below.
      const int denHeight = height_;
      Node num = expression();
      expect('k');
      inFraction_ = false;
      --depth_;
      height_ = std::max(height_, denHeight) + 1;
      n.kind = Node::Fraction;
      n.kids.push_back(std::move(num));
      n.kids.push_back(std::move(den));
    } else if (c == 'r') {
      ++i_;
      checkDepth(1);
      ++depth_;
      inRoot_ = true;
      Node rad = expression();
      expect('r');
      inRoot_ = false;
      --depth_;
      ++height_;
      n.kind = Node::Root;
      n.kids.push_back(std::move(rad));
    } else {
      unexpected();
    }
    return n;
  }

  // Held by reference: the string must outlive the parser, which is why the callers keep their
  // stripped copy in a local.
  const std::string& s_;
  std::size_t i_ = 0;
  bool inFraction_ = false, inRoot_ = false;
  int depth_ = 0;   // brackets, fractions and roots open around the current code
  int height_ = 0;  // levels of nesting in what was read last (a factor, term or expression)
};

}  // namespace

// Works on exact rationals with no floating point. For "0.75", scale goes to 1/10 and v to 7/10,
// then scale to 1/100 and v to 3/4. Too many digits overflow a Rational and end in a CannotCheck.
Rational numberValue(const std::string& text) {
  Rational v(0), scale(1);
  bool after = false;
  for (char c : text) {
    if (c == '.') {
      after = true;
      continue;
    }
    if (after) {
      scale = scale / Rational(10);
      v = v + scale * Rational(c - '0');
    } else {
      v = v * Rational(10) + Rational(c - '0');
    }
  }
  return v;
}

namespace {

// Refuses an expression standing for more values than kMostValues, before they are made.
void checkValues(std::size_t n) {
  if (n > kMostValues) throw CannotCheck("more than " + std::to_string(kMostValues) + " values (too many ±)");
}

// Combines every value of a with every value of b.
template <class F>
std::vector<Poly> combine(const std::vector<Poly>& a, const std::vector<Poly>& b, F f) {
  // Both lists already obey kMostValues, so this product cannot overflow. Equal results are kept,
  // not merged.
  checkValues(a.size() * b.size());
  std::vector<Poly> out;
  for (const Poly& x : a)
    for (const Poly& y : b) out.push_back(f(x, y));
  return out;
}

// Removes a whole run of trailing "\r" and "\n"; one anywhere else stays and is refused by the
// parser.
std::string stripEnd(const std::string& codes) {
  std::string s = codes;
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

}  // namespace

namespace {

// The values of one node, its parts' values taken through the memo.
std::vector<Poly> evaluate(const Node& n, ValueMemo& memo) {
  const auto& kids = n.kids;
  switch (n.kind) {
    case Node::Number:
      return {Poly(numberValue(n.text))};
    case Node::Letter:
      return {Poly::letter(n.text[0])};
    case Node::Sum: {
      // The first term as it is (a bracket holding one term costs no arithmetic), then each
      // further term added or taken away.
      std::vector<Poly> acc = kids[0].values(memo);
      if (n.signs[0] == '-' || n.signs[0] == 'p') {
        checkValues(acc.size() * (n.signs[0] == 'p' ? 2 : 1));
        std::vector<Poly> first;
        for (const Poly& b : acc) {
          if (n.signs[0] == 'p') first.push_back(b);
          first.push_back(-b);
        }
        acc = std::move(first);
      }
      for (std::size_t k = 1; k < kids.size(); ++k) {
        // This reference stays valid while other nodes are added, because inserting into a
        // std::map moves no element.
        const std::vector<Poly>& v = kids[k].values(memo);
        std::vector<Poly> next;
        checkValues(acc.size() * v.size() * (n.signs[k] == 'p' ? 2 : 1));
        for (const Poly& a : acc)
          for (const Poly& b : v) {
            // A 'p' passes both tests and gives the sum and then the difference. Each ± is
            // independent: ±1±2 starts as {1, -1} and becomes {3, -1, 1, -3}.
            if (n.signs[k] != '-') next.push_back(a + b);
            if (n.signs[k] == '-' || n.signs[k] == 'p') next.push_back(a - b);
          }
        acc = std::move(next);
      }
      return acc;
    }
    case Node::Product: {
      std::vector<Poly> acc = kids[0].values(memo);  // the first factor has no operator before it
      // Strictly left to right, with a factor written without an operator binding no tighter than
      // a typed one: 6/2x is (6/2)x, that is 3x.
      for (std::size_t k = 1; k < kids.size(); ++k) {
        if (n.ops[k] == '/')
          acc = combine(acc, kids[k].values(memo), [](const Poly& a, const Poly& b) { return a / b; });
        else
          acc = combine(acc, kids[k].values(memo), [](const Poly& a, const Poly& b) { return a * b; });
      }
      return acc;
    }
    case Node::Fraction:
      return combine(kids[0].values(memo), kids[1].values(memo), [](const Poly& a, const Poly& b) { return a / b; });
    case Node::Root: {
      std::vector<Poly> out;
      for (const Poly& r : kids[0].values(memo)) {
        // The radicand must be a constant; squareRoot then refuses a negative one or one with
        // radicals. Each radicand gives one root, not a ± pair.
        if (!r.isConstant()) throw CannotCheck("the root of " + r.str() + ", which holds a letter");
        out.push_back(Poly(squareRoot(r.constant())));
      }
      return out;
    }
    case Node::Power: {
      std::vector<Poly> out;
      // Each value of the base is raised by itself, so (±3)^2 gives 9 twice.
      for (const Poly& b : kids[0].values(memo)) out.push_back(power(b, n.exponent));
      return out;
    }
  }
  return {};
}

}  // namespace

const std::vector<Poly>& Node::values(ValueMemo& memo) const {
  // A bracket, term or sum of one part stands for that part's values: nothing to keep again.
  if ((kind == Sum && kids.size() == 1 && signs[0] != '-' && signs[0] != 'p') || (kind == Product && kids.size() == 1))
    return kids[0].values(memo);
  // The key is the node's address, so a tree must be neither moved, copied over nor destroyed
  // while a memo that has seen it is in use.
  if (auto known = memo.find(this); known != memo.end()) return known->second;
  std::vector<Poly> v = evaluate(*this, memo);
  return memo.emplace(this, std::move(v)).first->second;
}

// Returns a copy, since the memo and the lists in it end with this call.
std::vector<Poly> Node::values() const {
  ValueMemo memo;
  return values(memo);
}

Poly Node::value() const {
  std::vector<Poly> v = values();
  // Counts values without comparing them, so a ± whose two results are equal is refused as well.
  if (v.size() != 1) throw CannotCheck("a ± where one value is needed");
  return v[0];
}

bool Node::contains(Kind k) const {
  if (kind == k) return true;
  for (const Node& kid : kids)
    if (kid.contains(k)) return true;
  return false;
}

bool Node::containsBracket() const {
  if (bracketed) return true;
  for (const Node& kid : kids)
    if (kid.containsBracket()) return true;
  return false;
}

bool Notation::has(char separator) const {
  for (const Item& it : items)
    if (it.separator == separator) return true;
  return false;
}

Notation parseNotation(const std::string& codes) {
  std::string s = stripEnd(codes);
  if (s.empty()) throw ParseError("no codes");
  return Parser(s).notation();
}

Node parseExpression(const std::string& codes) {
  std::string s = stripEnd(codes);
  // Empty codes need no test of their own: expression() finds no term and throws a ParseError.
  return Parser(s).wholeExpression();
}

// Rewrites the codes by scanning them, without the parser, so that malformed input can be shown
// too: from a fraction or root that is never closed, the rest is returned as typed.
std::string readable(const std::string& raw) {
  std::string codes = stripEnd(raw), out;
  // A part of a fraction or a radicand goes in brackets when it is a sum or a product of several.
  auto wrap = [](const std::string& part) {
    // An empty part is not plain and comes out as "()", so a missing numerator or denominator
    // remains visible.
    bool plain = !part.empty();
    for (std::size_t i = 0; i < part.size(); ++i) plain = plain && (isDigit(part[i]) || part[i] == '.' || (i == 0 && part[i] == '-'));
    return plain || part.size() == 1 || (part.rfind("√", 0) == 0 && part.find_first_of("+-±") == std::string::npos)
               ? part
               : "(" + part + ")";
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    char c = codes[i];
    if (c == 'k') {
      // The second search is skipped when the first fails, because npos + 1 wraps to 0 and would
      // find the opening 'k' again.
      std::size_t mid = codes.find('k', i + 1), end = mid == std::string::npos ? mid : codes.find('k', mid + 1);
      if (end == std::string::npos) return out + codes.substr(i);
      // The parts are swapped back into reading order: "k2kx+1k" gives "(x+1)/2".
      out += wrap(readable(codes.substr(mid + 1, end - mid - 1))) + "/" + wrap(readable(codes.substr(i + 1, mid - i - 1)));
      i = end;
    } else if (c == 'r') {
      std::size_t end = codes.find('r', i + 1);
      if (end == std::string::npos) return out + codes.substr(i);
      out += "√" + wrap(readable(codes.substr(i + 1, end - i - 1)));
      i = end;
    } else if (isDigit(c) && i + 1 < codes.size() && codes[i + 1] == 'j') {
      // Only the digit next to the 'j' is the exponent, as in the parser: "32j" gives "3^2".
      out += std::string("^") + c;
      ++i;
    } else if (c == 'p') {
      out += "±";
    } else if (c == 'n') {
      out += "≦";
    } else if (c == 'm') {
      out += "≧";
    } else if (c == '*') {
      out += "×";
    } else if (c == '/') {
      out += "÷";
    } else if (c == '[') {
      out += "; ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace nomorika::maths
