#pragma once
// What an instruction text gives and asks beyond the form of the answer: values of letters
// ("x=3のとき"), points a graph passes through ("(2, 12)"), a slope or intercept given ("傾きが2"),
// the letter to solve for ("yについて解こう"), and whether the slope, the intercept or the rate of
// change is asked ("xが1から3まで増加するときの変化の割合").
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "maths/number.h"

namespace nomorika::maths {

struct Question {
  std::map<char, Rational> given;              // the letters named before 「のとき」
  std::vector<std::array<Rational, 2>> points;  // every "(p, q)"
  std::optional<Rational> slopeGiven, interceptGiven;
  char solveFor = 0;  // 「…について解」
  bool asksSlope = false, asksIntercept = false, asksRate = false;
  std::optional<std::array<Rational, 2>> range;  // 「xがpからqまで」: x goes from p to q
  std::string rest;  // the text, its letters and signs in ASCII, without the givens and points

  // Whether the text gives or asks anything of these kinds.
  bool any() const;
  // The text (its givens and points left out) asks the answer as "letter=..": 「y=の形」.
  bool asksForm(char letter) const;
  bool has(const char* word) const { return rest.find(word) != std::string::npos; }
};

// Reads a text; two different values for one letter, a zero denominator, a number too long to
// hold or a letter to solve for that the keypad does not have is a CannotCheck.
Question readQuestion(const std::string& text);

}  // namespace nomorika::maths
