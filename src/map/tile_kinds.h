#pragma once
// What a tile code means to a walking hero; the walking rules and the data checker share it.
// The tests take a cell's value as read, so a cell written "82.6" counts as the sea even though
// its picture is tile 83.
#include "state/tables.h"

namespace nomorika {

// Cells that lead to another map when an entry record names them.
constexpr bool isEntryTile(double c) { return (c >= 40 && c < 60) || (c > 100 && c <= kMaxTileCode); }
// Walls, water, roofs and the like: the hero goes back.
constexpr bool isImpassable(double c) { return c >= 83 && c <= 100; }
// Locked doors and the crest gate.
constexpr bool isDoor(double c) { return c >= 31 && c <= 35; }
// Shallows (74), rocky hills (75) and the sea (80..82): crossed only with a travel ability.
constexpr bool isSea(double c) { return c > 79 && c < 83; }
constexpr bool isSpecialGround(double c) { return c == 74 || c == 75 || isSea(c); }

}  // namespace nomorika
