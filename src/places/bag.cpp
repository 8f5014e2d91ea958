// The bag arrives with the places; until then it is not opened.
#include "places/bag.h"

namespace nomorika {

int ItemMenu(Game&) { return 0; }

}  // namespace nomorika
