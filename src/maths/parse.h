#pragma once
// Reading notation codes (the one-character codes the keypad types and the problems are written
// in) into a tree that keeps how a thing was written, for the form rules, and gives its values,
// for the proofs.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "maths/poly.h"

namespace nomorika::maths {

// Codes that are not a well-formed notation: an unclosed bracket, fraction or root, a sign with
// nothing after it...
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bounds that keep reading and evaluating any string short: the answer box holds at most about
// 250 codes (two lines of 27 cells, a fraction's cells used twice, powers and the fraction and
// root codes taking none); brackets, fractions, roots and powers inside one another at most
// kDeepestNesting deep; at most kMostValues values (each ± doubles them). Beyond the first two an
// input is a ParseError, beyond the last a CannotCheck.
inline constexpr std::size_t kLongestCodes = 512;
inline constexpr int kDeepestNesting = 16;
inline constexpr std::size_t kMostValues = 16;

struct Node;
// Values already worked out, by node: the form rules ask for the values of a part and then of
// the parts inside it, which would otherwise be worked out again at every level.
using ValueMemo = std::map<const Node*, std::vector<Poly>>;

struct Node {
  enum Kind { Number, Letter, Sum, Product, Fraction, Root, Power };
  Kind kind = Number;
  std::string text;          // Number: the digits as typed ("0.5"); Letter: the letter
  std::vector<Node> kids;    // Sum: terms; Product: factors; Fraction: {numerator, denominator};
                             // Root: {radicand}; Power: {base}
  std::vector<char> signs;   // Sum: the sign before each term: '+', '-', 'p' (±), or 0 for none
  std::vector<char> ops;     // Product: what joins each factor to the one before: 0, '*', '/'
  int exponent = 0;          // Power
  bool bracketed = false;    // written inside ( )

  // Every value the expression stands for: one, or two for each ± in it.
  std::vector<Poly> values() const;
  // The same, worked out once for each memo; the values stay there as long as the memo.
  const std::vector<Poly>& values(ValueMemo& memo) const;
  Poly value() const;  // the value of an expression without ±
  bool contains(Kind k) const;
  bool containsBracket() const;
};

// One part of a notation between commas or braces: an expression, or a chain of expressions
// joined by relations ('=', '<', '>', 'n' ≦, 'm' ≧).
struct Item {
  std::vector<Node> sides;
  std::vector<char> relations;
  char separator = 0;  // what came before it: 0 at the start, ',' or '['
};

struct Notation {
  std::string codes;  // without the end code
  std::vector<Item> items;
  bool has(char separator) const;
};

// Parses codes; an end code "\r" at the end is dropped.
Notation parseNotation(const std::string& codes);
Node parseExpression(const std::string& codes);  // codes that must be a single expression

// The codes as an author reads them: "k3k2k" as "2/3", "r2r" as "√2", "x2j" as "x^2".
std::string readable(const std::string& codes);

}  // namespace nomorika::maths
