#pragma once
// What an instruction text gives and asks beyond the form of the answer. Letters, digits and signs
// may be full-width, the minus "-", "－" or "−", a number whole, decimal or a fraction "-3/4":
//   values of letters   "x=3のとき", "x=-2, y=3のとき" (one run, commas or 、, just before のとき)
//   points of a graph   every "(p, q)": "点(2, 12)", "2点(1, 3), (2, 5)"
//   a slope, intercept  "傾きが2", "切片が-1" (given); any other 傾き or 切片 is asked
//   a rate of change    "変化の割合", over "xが1から3まで" or "xの値が1から3まで"
//   a letter solved for "yについて解こう" (x, y, a, b or c)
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
