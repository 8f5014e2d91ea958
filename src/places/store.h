#pragma once
// The convenience store of a town.

namespace nomorika {

struct Game;

// The store of the current map opens its window.
void OpenStore(Game& g);

}  // namespace nomorika
