/*
 * Works out a problem's time limit from its text, its notation and its right answers. NeededTime
 * picks the shortest answer, asks FamilyOf for the kind of problem, adds reading, thinking and
 * typing in whole tenths of a second, and rounds up to a timer tick. The thinking time comes from
 * a single table, which also names the family in the report line that sum() writes.
 */
#include "time_model.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace mongen {

namespace {

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// 74 gives "7.4 s" and 250 gives "25 s", without a needless ".0".
std::string seconds(int tenths) {
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + " s";
}

}  // namespace

const std::vector<FamilyThinking>& ThinkingTimes() {
  static const std::vector<FamilyThinking> table{
      {Family::Value, "a value to compute", 15},
      {Family::Expression, "an expression to simplify or expand", 20},
      {Family::Factorisation, "an expression to factorise", 30},
      {Family::Equation, "an equation", 25},
      {Family::Inequality, "an inequality", 35},
      {Family::Quadratic, "a quadratic equation", 40},
      {Family::Pair, "a pair of equations", 45},
      {Family::Function, "a function, a formula or a value of letters", 30},
  };
  return table;
}

// A family added to the enum needs its row in the table, or this throws.
const FamilyThinking& Thinking(Family f) {
  for (const FamilyThinking& t : ThinkingTimes())
    if (t.family == f) return t;
  throw std::logic_error("a family without its thinking time");
}

// The first test that matches decides, so their order matters: a problem with のとき in its text is a
// Function even when its answer starts with x=.
Family FamilyOf(const std::string& text, const std::string& notation, const std::string& right) {
  if (has(notation, "[")) return Family::Pair;
  // Letters given values, a point of a graph, a function or a formula in several letters.
  if (has(text, "のとき") || has(text, "点(") || has(text, "点（") || has(text, "について解") || has(text, "傾き") ||
      has(text, "切片") || has(text, "変化の割合"))
    return Family::Function;
  if (has(right, "y=")) return Family::Pair;
  // Must come before the search for letters below, which would take x<3 for an Expression.
  if (right.find_first_of("<>nm") != std::string::npos) return Family::Inequality;
  if (right.rfind("x=", 0) == 0) {
    // two solutions, ±, or x² in the equation
    if (right.find_first_of("p,q") != std::string::npos || has(notation, "x2j")) return Family::Quadratic;
    return Family::Equation;
  }
  // A factorised answer holds letters too, so the instruction is asked before the answer is.
  if (has(text, "因数分解")) return Family::Factorisation;
  // The codes k, r and j are not in this set, so a plain fraction such as k3k2k stays a Value.
  if (right.find_first_of("xyabc") != std::string::npos) return Family::Expression;
  return Family::Value;
}

int KeyPresses(const std::string& codes) { return int(codes.size()); }

// The total is the time before rounding, so it can differ from limit.
std::string TimeNeed::sum() const {
  const int total = readingTenths + thinkingTenths + typingTenths;
  return "reading " + seconds(readingTenths) + " + thinking " + seconds(thinkingTenths) + " (" + Thinking(family).name +
         ") + typing " + std::to_string(presses) + " presses " + seconds(typingTenths) + " = " + seconds(total);
}

TimeNeed NeededTime(const std::string& text, const std::string& rawNotation, const std::vector<std::string>& right) {
  std::string notation = rawNotation;
  // The end code is not read by the pupil and must not be charged as a notation code.
  if (!notation.empty() && notation.back() == '\r') notation.pop_back();
  TimeNeed t;
  for (const std::string& r : right)
    if (t.shortest.empty() || KeyPresses(r) < KeyPresses(t.shortest)) t.shortest = r;
  // The family follows the first right answer, which need not be the shortest one.
  t.family = FamilyOf(text, notation, right.empty() ? "" : right.front());
  t.presses = KeyPresses(t.shortest) + 2;  // Enter, and 問題と戦う before the keypad opens
  t.readingTenths = kTenthsPerTextChar * int(nomorika::charCount(text)) + kTenthsPerNotationCode * int(notation.size());
  t.thinkingTenths = 10 * Thinking(t.family).seconds;
  t.typingTenths = kTenthsPerPress * t.presses;
  const int total = t.readingTenths + t.thinkingTenths + t.typingTenths;
  const int tickTenths = 10 * kTimerTick;
  // Rounds up in whole ticks: 564 tenths give (564 + 49) / 50 = 12 ticks, so 60 s, while 201
  // tenths give 25 s, raised to 30.
  t.limit = std::max(kShortestLimit, (total + tickTenths - 1) / tickTenths * kTimerTick);
  return t;
}

}  // namespace mongen
