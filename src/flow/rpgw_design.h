#pragma once
// The main window's design: setup screen first, map screen once an adventure starts. The names
// of its controls are in state/main_window_names.h.
#include "platform/form.h"

namespace nomorika {

Form MakeRpgw();

}  // namespace nomorika
