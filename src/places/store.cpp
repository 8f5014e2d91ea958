// The store arrives with the places; until then it stays shut.
#include "places/store.h"

namespace nomorika {

void OpenStore(Game&) {}

}  // namespace nomorika
