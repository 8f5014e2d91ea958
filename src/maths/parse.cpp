// The notation parser: a small recursive descent over the codes. A power code "j" turns the
// digit just before it into the exponent of what precedes that digit, so a number stops before
// a digit that a "j" follows.
#include "maths/parse.h"

#include <cstring>

namespace nomorika::maths {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isRelation(char c) { return c != 0 && std::strchr("=<>nm", c) != nullptr; }
bool isSign(char c) { return c == '+' || c == '-' || c == 'p'; }

std::string shown(char c) { return c == 0 ? "the end" : std::string("\"") + c + "\""; }

class Parser {
 public:
  explicit Parser(const std::string& codes) : s_(codes) {}

  Notation notation() {
    Notation n;
    n.codes = s_;
    char separator = 0;
    for (;;) {
      Item item = this->item();
      item.separator = separator;
      n.items.push_back(std::move(item));
      if (peek() == 0) break;
      separator = s_[i_++];
    }
    return n;
  }

  Node wholeExpression() {
    Node e = expression();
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
    while (isRelation(peek())) {
      it.relations.push_back(s_[i_++]);
      it.sides.push_back(expression());
    }
    if (peek() != 0 && peek() != ',' && peek() != '[') unexpected();
    return it;
  }

  bool startsFactor(char c) const {
    return isDigit(c) || c == '.' || letterIndex(c) >= 0 || c == '(' || (c == 'k' && !inFraction_) ||
           (c == 'r' && !inRoot_);
  }

  Node expression() {
    Node sum;
    sum.kind = Node::Sum;
    char sign = 0;
    if (isSign(peek())) sign = s_[i_++];
    for (;;) {
      if (!startsFactor(peek())) throw ParseError("a term is missing before " + shown(peek()));
      sum.signs.push_back(sign);
      sum.kids.push_back(term());
      if (!isSign(peek())) break;
      sign = s_[i_++];
    }
    return sum;
  }

  Node term() {
    Node product;
    product.kind = Node::Product;
    product.ops.push_back(0);
    product.kids.push_back(factor());
    for (;;) {
      char op = peek();
      if (op == '*' || op == '/') {
        ++i_;
        product.ops.push_back(op);
        if (peek() == '+' || peek() == '-') {
          // 6/-2: a signed factor after × or ÷
          Node signedFactor;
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
    }
    return product;
  }

  Node factor() {
    Node f = primary();
    while (isDigit(peek()) && peek(1) == 'j') {
      int e = peek() - '0';
      if (e < 2 || e > 4) throw ParseError("a power " + std::to_string(e) + " (only 2 to 4 can be typed)");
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
      std::size_t end = i_;
      while (end < s_.size() && (isDigit(s_[end]) || s_[end] == '.')) ++end;
      if (end < s_.size() && s_[end] == 'j') --end;  // that digit is an exponent
      if (end == i_) throw ParseError("a power with nothing before it at code " + std::to_string(i_ + 1));
      n.kind = Node::Number;
      n.text = s_.substr(i_, end - i_);
      if (n.text.find('.') != n.text.rfind('.') || n.text == ".")
        throw ParseError("the number \"" + n.text + "\" is not a number");
      i_ = end;
    } else if (letterIndex(c) >= 0) {
      n.kind = Node::Letter;
      n.text = std::string(1, c);
      ++i_;
    } else if (c == '(') {
      ++i_;
      bool frac = inFraction_, root = inRoot_;
      n = expression();
      inFraction_ = frac, inRoot_ = root;
      expect(')');
      n.bracketed = true;
    } else if (c == 'k') {
      ++i_;
      inFraction_ = true;
      Node den = expression();
      expect('k');
      Node num = expression();
      expect('k');
      inFraction_ = false;
      n.kind = Node::Fraction;
      n.kids.push_back(std::move(num));
      n.kids.push_back(std::move(den));
    } else if (c == 'r') {
      ++i_;
      inRoot_ = true;
      Node rad = expression();
      expect('r');
      inRoot_ = false;
      n.kind = Node::Root;
      n.kids.push_back(std::move(rad));
    } else {
      unexpected();
    }
    return n;
  }

  const std::string& s_;
  std::size_t i_ = 0;
  bool inFraction_ = false, inRoot_ = false;
};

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

// Combines every value of a with every value of b.
template <class F>
std::vector<Poly> combine(const std::vector<Poly>& a, const std::vector<Poly>& b, F f) {
  std::vector<Poly> out;
  for (const Poly& x : a)
    for (const Poly& y : b) out.push_back(f(x, y));
  return out;
}

std::string stripEnd(const std::string& codes) {
  std::string s = codes;
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

}  // namespace

std::vector<Poly> Node::values() const {
  switch (kind) {
    case Number:
      return {Poly(numberValue(text))};
    case Letter:
      return {Poly::letter(text[0])};
    case Sum: {
      std::vector<Poly> acc{Poly()};
      for (std::size_t k = 0; k < kids.size(); ++k) {
        std::vector<Poly> v = kids[k].values(), next;
        for (const Poly& a : acc)
          for (const Poly& b : v) {
            if (signs[k] != '-') next.push_back(a + b);
            if (signs[k] == '-' || signs[k] == 'p') next.push_back(a - b);
          }
        acc = std::move(next);
      }
      return acc;
    }
    case Product: {
      std::vector<Poly> acc{Poly(Rational(1))};
      for (std::size_t k = 0; k < kids.size(); ++k) {
        if (ops[k] == '/')
          acc = combine(acc, kids[k].values(), [](const Poly& a, const Poly& b) { return a / b; });
        else
          acc = combine(acc, kids[k].values(), [](const Poly& a, const Poly& b) { return a * b; });
      }
      return acc;
    }
    case Fraction:
      return combine(kids[0].values(), kids[1].values(), [](const Poly& a, const Poly& b) { return a / b; });
    case Root: {
      std::vector<Poly> out;
      for (const Poly& r : kids[0].values()) {
        if (!r.isConstant()) throw CannotCheck("the root of " + r.str() + ", which holds a letter");
        out.push_back(Poly(squareRoot(r.constant())));
      }
      return out;
    }
    case Power: {
      std::vector<Poly> out;
      for (const Poly& b : kids[0].values()) out.push_back(power(b, exponent));
      return out;
    }
  }
  return {};
}

Poly Node::value() const {
  std::vector<Poly> v = values();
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
  return Parser(s).wholeExpression();
}

std::string readable(const std::string& raw) {
  std::string codes = stripEnd(raw), out;
  // A part of a fraction or a radicand goes in brackets when it is a sum or a product of several.
  auto wrap = [](const std::string& part) {
    bool plain = !part.empty();
    for (std::size_t i = 0; i < part.size(); ++i) plain = plain && (isDigit(part[i]) || part[i] == '.' || (i == 0 && part[i] == '-'));
    return plain || part.size() == 1 || (part.rfind("√", 0) == 0 && part.find_first_of("+-±") == std::string::npos)
               ? part
               : "(" + part + ")";
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    char c = codes[i];
    if (c == 'k') {
      std::size_t mid = codes.find('k', i + 1), end = mid == std::string::npos ? mid : codes.find('k', mid + 1);
      if (end == std::string::npos) return out + codes.substr(i);
      out += wrap(readable(codes.substr(mid + 1, end - mid - 1))) + "/" + wrap(readable(codes.substr(i + 1, mid - i - 1)));
      i = end;
    } else if (c == 'r') {
      std::size_t end = codes.find('r', i + 1);
      if (end == std::string::npos) return out + codes.substr(i);
      out += "√" + wrap(readable(codes.substr(i + 1, end - i - 1)));
      i = end;
    } else if (isDigit(c) && i + 1 < codes.size() && codes[i + 1] == 'j') {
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
