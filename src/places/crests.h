#pragma once
// The crest window: the four crests the hero has won.

namespace nomorika {

struct Game;

// Shows the crest window.
void CrestWindow(Game& g);

}  // namespace nomorika
