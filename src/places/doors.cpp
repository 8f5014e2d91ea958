// Doors arrive with the places; until then every door stands open.
#include "places/doors.h"

namespace nomorika {

void DoorEvent(Game&) {}

}  // namespace nomorika
