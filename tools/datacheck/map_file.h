#pragma once
// A map file as the game reads it: the game's own map parser, with the map's number and its
// cells' tile codes at hand for the checks of the world.
#include <string>

#include "base/datafile.h"
#include "map/map_file.h"
#include "map/tile_kinds.h"

namespace datacheck {

constexpr int kCols = nomorika::kMapWidth, kRows = nomorika::kMapHeight;

struct MapFile : nomorika::MapFile {
  int number = 0;
  // The tile code of cell (x, y), as the tile lookup reads it.
  int code(int x, int y) const { return nomorika::TileCodeOf(cell[x][y]); }
};

// The numeric kind of an event record.
int kindOf(const nomorika::MapEventRecord& e);

// Reads MAP<number>.DAT from mapDir as the game does. Throws nomorika::DataError at the first
// fault, naming the file ("MAP2/MAP<number>.DAT") and line.
MapFile readMapFile(const std::string& mapDir, int number);

// What a tile code means for walking: the game's own rules.
using nomorika::isDoor;
using nomorika::isEntryTile;
using nomorika::isImpassable;
using nomorika::isSpecialGround;
// Ground a figure may be put on: not impassable, no door, no special ground.
inline bool openGround(int code) { return !isImpassable(code) && !isDoor(code) && !isSpecialGround(code); }

}  // namespace datacheck
