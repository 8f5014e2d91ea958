#include "flow/messages.h"

namespace nomorika {

// The message window arrives in its own change; until then messages are not shown.
void ShowMessage(Game&, int) {}
void AskYesNo(Game&, int) {}

}  // namespace nomorika
