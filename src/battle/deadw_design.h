#pragma once
// The defeat notice's design (being built).
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace deadw {
inline constexpr const char* Command1 = "Command1";
}

std::unique_ptr<Form> MakeDeadw();

}  // namespace nomorika
