#pragma once
// The confirmation dialog of the setup screen.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace okw {
inline constexpr const char* Command1 = "Command1";  // "ＯＫ"
inline constexpr const char* Command2 = "Command2";  // "ｷｬﾝｾﾙ"
}  // namespace okw

std::unique_ptr<Form> MakeOkw();

}  // namespace nomorika
