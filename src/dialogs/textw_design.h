#pragma once
// The message window's design: the text area `mado` and the buttons はい, いいえ and PUSH
// (hidden at load).
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace textw {
inline constexpr const char* mado = "mado";
inline constexpr const char* hai = "hai";
inline constexpr const char* iie = "iie";
inline constexpr const char* push = "push";
}  // namespace textw

std::unique_ptr<Form> MakeTextw();

}  // namespace nomorika
