#pragma once
// The OK window's design: one button.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace clickw {
inline constexpr const char* Command1 = "Command1";  // "OK"
}

std::unique_ptr<Form> MakeClickw();

}  // namespace nomorika
