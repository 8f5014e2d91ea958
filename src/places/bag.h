#pragma once
// The bag: the items the hero carries, used or thrown away in the bag window.

namespace nomorika {

struct Game;

// Shows the bag window over the main window and carries out the chosen action. Returns the
// slot a throw emptied (1..8; itemBag[0] then holds the item thrown away), 0 after a use, -1
// when nothing was thrown away (cancelled, nothing picked, or a refused throw). Keys that are
// still needed stay: the best door key carried (of items 1..3) and the chest key (item 4),
// with every item above 9.
int ItemMenu(Game& g);

}  // namespace nomorika
