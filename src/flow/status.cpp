#include "flow/status.h"

namespace nomorika {

// The status line and caption arrive with the start of an adventure.
void ShowStatus(Game&) {}
void SetCaption(Game&) {}

}  // namespace nomorika
