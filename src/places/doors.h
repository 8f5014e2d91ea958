#pragma once
// Locked doors and the crest gate.

namespace nomorika {

struct Game;

// A door on the hero's cell: leaves him on it or sends him back to (prevX, prevY).
void DoorEvent(Game& g);

}  // namespace nomorika
