// The battle arrives with its own feature; until then no monster appears.
#include "battle/encounter.h"

namespace nomorika {

void TryEncounter(Game&) {}
void FightMonster(Game&, int, int) {}

}  // namespace nomorika
