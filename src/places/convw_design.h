#pragma once
// The store window's design: the clerk's words, the answers, the list of goods and the buttons
// of a purchase.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace convw {
inline constexpr const char* mado = "mado";          // the clerk's words
inline constexpr const char* Command1 = "Command1";  // "はい": wants to buy
inline constexpr const char* Command2 = "Command2";  // "いいえ": does not
inline constexpr const char* push = "push";          // "Push" / "OK": ends the visit, completing a sale
inline constexpr const char* ok = "ok";              // "買う": asks for the chosen row
inline constexpr const char* Label1 = "Label1";      // the chosen row
inline constexpr const char* erabu = "erabu";        // "選ぶ": clears the choice
inline constexpr const char* List1 = "List1";        // the eight rows of goods
inline constexpr const char* kyan = "kyan";          // "ｷｬﾝｾﾙ": leaves without buying
}  // namespace convw

std::unique_ptr<Form> MakeConvw();

}  // namespace nomorika
