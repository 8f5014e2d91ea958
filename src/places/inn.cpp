// The inn arrives with the places; until then it stays shut.
#include "places/inn.h"

namespace nomorika {

void InnVisit(Game&) {}

}  // namespace nomorika
