// Treasure arrives with the places; until then nothing is found.
#include "places/treasure.h"

namespace nomorika {

void Investigate(Game&, bool) {}

}  // namespace nomorika
