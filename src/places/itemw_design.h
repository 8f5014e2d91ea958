#pragma once
// The bag and food window's design (being built).
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace itemw {
inline constexpr const char* Command1 = "Command1";
}

std::unique_ptr<Form> MakeItemw();

}  // namespace nomorika
