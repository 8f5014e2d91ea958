#pragma once
// The one report of bad data: start-up and every handler end up here.
#include "platform/host.h"

namespace nomorika {

struct DataError;

// Tells the player which file and line are wrong, writes the same on standard error, and ends
// the program with a non-zero status.
[[noreturn]] void ReportDataError(Host& host, const DataError& e);

}  // namespace nomorika
