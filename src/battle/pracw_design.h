#pragma once
// The battle window's design (being built).
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace pracw {
inline constexpr const char* Command1 = "Command1";
}

std::unique_ptr<Form> MakePracw();

}  // namespace nomorika
