#pragma once
// The window registry: every dialog of the game with its design, in the order a close from
// outside unloads them. Adding a window is a design file, its handlers and one row here.
#include <vector>

#include "state/windows.h"

namespace nomorika {

const std::vector<WindowRow>& WindowRegistry();

}  // namespace nomorika
