// The crest window arrives with the places; until then it is not shown.
#include "places/crests.h"

namespace nomorika {

void CrestWindow(Game&) {}

}  // namespace nomorika
