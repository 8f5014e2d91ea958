#pragma once
// The form an answer must take: the rules every answer keeps (reduced fractions, simplified
// roots, no "1x", no "+-"...) and the ones the instruction text asks for by its keywords.
#include <string>

#include "maths/parse.h"

namespace nomorika::maths {

// Full-width Latin letters, digits and signs (U+FF01..U+FF5E) as their ASCII twins, so that
// "ｘ＝" in a text reads as "x=".
std::string asciiWidth(const std::string& s);

// What the instruction text asks of the answer, read from its keywords.
struct FormWanted {
  bool xForm = false;         // x=の形
  bool pairForm = false;      // x=○,y=○の形
  bool ascending = false;     // 小さい順
  bool plusMinus = false;     // ±を使って
  bool rationalised = false;  // 有理化
  bool factorised = false;    // 因数分解
  bool expanded = false;      // 展開, 計算して…式
  bool decimal = false;       // 小数で
  bool fraction = false;      // 分数で
  bool oneFraction = false;   // 1つの分数
};
FormWanted formWanted(const std::string& text);

// The first rule of writing that an answer breaks, or "" when it keeps them all. A memo, when
// given, keeps the values of parts already worked out (by the proof, or by the other check).
std::string writingFault(const Notation& answer, ValueMemo* memo = nullptr);
// A root below a fraction bar somewhere in `n`: what 有理化 removes.
bool rootBelow(const Node& n);
// The first form asked by the text that the expression `e` (an answer's value) does not take,
// or "". Factorised and expanded apply only to expressions with letters.
std::string askedFault(const Node& e, const FormWanted& want, ValueMemo* memo = nullptr);

}  // namespace nomorika::maths
