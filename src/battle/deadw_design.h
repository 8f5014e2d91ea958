#pragma once
// The defeat notice's design: the hero on red, a line, and "Push".
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace deadw {
inline constexpr const char *Picture1 = "Picture1", *Label1 = "Label1", *Command1 = "Command1";
}

std::unique_ptr<Form> MakeDeadw();

}  // namespace nomorika
