// Placeholders for the places, events and battles that arrive with their own features: the
// map already calls them from the right places, and for now they leave the game unchanged.
#include "map/pending_places.h"

#include <string>

#include "state/game.h"

namespace nomorika {

namespace {
void Pending(Game& g, const std::string& place) {
  if (g.map.pendingHook) g.map.pendingHook(place);
}
}  // namespace

void TalkEvent(Game& g, int n) { Pending(g, "TalkEvent " + std::to_string(n)); }
void EndingTalk(Game& g, int n) { Pending(g, "EndingTalk " + std::to_string(n)); }
void TradeEvent(Game& g, int n) { Pending(g, "TradeEvent " + std::to_string(n)); }
void OpenStore(Game& g) { Pending(g, "OpenStore"); }
void InnVisit(Game& g) { Pending(g, "InnVisit"); }
void ScriptedMessage(Game& g) { Pending(g, "ScriptedMessage"); }
void DoorEvent(Game& g) { Pending(g, "DoorEvent"); }
void TryEncounter(Game& g) { Pending(g, "TryEncounter"); }
void LevelUp(Game& g) { Pending(g, "LevelUp"); }
void Investigate(Game& g, bool byKey) { Pending(g, byKey ? "Investigate key" : "Investigate"); }
int ItemMenu(Game& g) {
  Pending(g, "ItemMenu");
  return 0;
}
int FoodMenu(Game& g) {
  Pending(g, "FoodMenu");
  return 0;
}
void CrestWindow(Game& g) { Pending(g, "CrestWindow"); }

}  // namespace nomorika
