#pragma once
// The places, events and battles that walking on the map leads to. Each arrives with its own
// feature; until then the map calls them by these names and they do nothing.

namespace nomorika {

struct Game;

// People and signs (n is the event's number on the map).
void TalkEvent(Game& g, int n);
void EndingTalk(Game& g, int n);
void TradeEvent(Game& g, int n);
void OpenStore(Game& g);
void InnVisit(Game& g);
// The master's final sequence; reports its end through g.map.finaleDone.
void ScriptedMessage(Game& g);
// A door on the hero's cell: leaves him on it or sends him back to (prevX, prevY).
void DoorEvent(Game& g);
// Every so many steps a monster may appear.
void TryEncounter(Game& g);
void LevelUp(Game& g);
// The investigate command; from the keyboard the chest key of level 4 does not count.
void Investigate(Game& g, bool byKey);
// The bag and the food, each returning the slot it emptied (0 or less: none).
int ItemMenu(Game& g);
int FoodMenu(Game& g);
// The crest window.
void CrestWindow(Game& g);

}  // namespace nomorika
