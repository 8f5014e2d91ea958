#pragma once
// The start of an adventure: the setup screen's choices become the game's state and the main
// window turns into the map screen.

namespace nomorika {

struct Game;

// "ＯＫ" in the confirmation dialog: the player confirmed, the adventure starts.
void OkwOk(Game& g);

}  // namespace nomorika
