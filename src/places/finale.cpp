// The final sequence arrives with the places; until then the master keeps silent.
#include "places/finale.h"

namespace nomorika {

void ScriptedMessage(Game&) {}

}  // namespace nomorika
