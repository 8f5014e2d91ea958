// Food arrives with the places; until then nothing is eaten.
#include "places/food.h"

namespace nomorika {

int FoodMenu(Game&) { return 0; }

}  // namespace nomorika
