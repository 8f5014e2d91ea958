#pragma once
// The bag window's design: the list of what the hero carries and the buttons to use it.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace itemw {
inline constexpr const char* List1 = "List1";        // one row per slot in use
inline constexpr const char* Label1 = "Label1";      // the row picked
inline constexpr const char* Command1 = "Command1";  // the first action: "使う" or "食べる"
inline constexpr const char* Command2 = "Command2";  // the second action: "捨てる" or "やめる"
inline constexpr const char* Command4 = "Command4";  // "OK": carry out and close
inline constexpr const char* Command3 = "Command3";  // "選ぶ": pick again
inline constexpr const char* Command5 = "Command5";  // "ｷｬﾝｾﾙ": close without acting
}  // namespace itemw

std::unique_ptr<Form> MakeItemw();

}  // namespace nomorika
