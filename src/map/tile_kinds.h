#pragma once
// What a tile code means to a walking hero; the walking rules and the data checker share it.
#include "state/tables.h"

namespace nomorika {

// Cells that lead to another map when an entry record names them.
constexpr bool isEntryTile(int c) { return (c >= 40 && c < 60) || (c > 100 && c <= kMaxTileCode); }
// Walls, water, roofs and the like: the hero goes back.
constexpr bool isImpassable(int c) { return c >= 83 && c <= 100; }
// Locked doors and the crest gate.
constexpr bool isDoor(int c) { return c >= 31 && c <= 35; }
// Shallows (74), rocky hills (75) and the sea (80..82): crossed only with a travel ability.
constexpr bool isSpecialGround(int c) { return c == 74 || c == 75 || (c >= 80 && c <= 82); }

}  // namespace nomorika
