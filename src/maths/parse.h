#pragma once
// Reading notation codes (the one-character codes the keypad types and the problems are written
// in) into a tree that keeps how a thing was written, for the form rules, and gives its values,
// for the proofs.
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
