#pragma once
// The bag: the items the hero carries.

namespace nomorika {

struct Game;

// The bag window; returns the slot it emptied (0 or less: none).
int ItemMenu(Game& g);

}  // namespace nomorika
