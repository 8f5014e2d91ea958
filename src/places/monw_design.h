#pragma once
// The crest window's design: the four crest names and the Push button.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace monw {
inline constexpr const char* mado = "mado";          // one line per crest slot
inline constexpr const char* Command1 = "Command1";  // "Push": closes
}  // namespace monw

std::unique_ptr<Form> MakeMonw();

}  // namespace nomorika
