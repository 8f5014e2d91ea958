#pragma once
// A map file read the way the game reads it, but strictly: every record where it belongs, with
// the line it came from, so that each fault the checker finds can name the file and the line.
#include <array>
#include <string>
#include <vector>

#include "map/tile_kinds.h"
#include "base/datafile.h"

namespace datacheck {

constexpr int kCols = 20, kRows = 12;

struct Waypoint {
  int x = 0, y = 0;
};

struct MapEvent {
  int number = 0;         // 1..4, in the order of the records with a kind
  int kind = 0;           // numeric value of the kind text
  std::string text1, text2;
  bool storeRecord = false;  // read from the store record, which carries no texts
  int line = 0;           // the line of its kind record
  int pathLine = 0;       // the line of its path record
  std::array<Waypoint, 8> path{};
};

struct Entry {
  int x = 0, y = 0, map = 0, toX = 0, toY = 0;
  int line = 0;
};

struct ChestPlace {
  int x = 0, y = 0, chest = 0;
  int line = 0;
};

struct MapFile {
  int number = 0;
  std::string name;  // "MAP2/MAP101.DAT", for messages
  int eastMap = 0, westMap = 0, northMap = 0, southMap = 0;
  std::string title;
  int exitX = 0, exitY = 0;
  int encounterFlag = 0;
  std::array<std::string, 4> areaMonsters;
  // cell[y][x] with x 1..20, y 1..12, the texts as written; code and digit as the game reads them.
  std::array<std::array<std::string, kCols + 1>, kRows + 1> cell;
  std::array<std::array<int, kCols + 1>, kRows + 1> code{};
  std::array<Entry, 4> entries;
  std::array<ChestPlace, 6> chests;
  std::array<int, 8> storeStock{};
  int storeLine = 0;
  std::vector<MapEvent> events;  // only those with a kind

  int rowLine(int y) const { return 4 + y; }
};

// Reads MAP<number>.DAT from mapDir. Throws nomorika::DataError at the first fault of grammar
// or bounds, naming the file and line.
MapFile readMapFile(const std::string& mapDir, int number);

// What a tile code means for walking: the game's own rules.
using nomorika::isDoor;
using nomorika::isEntryTile;
using nomorika::isImpassable;
using nomorika::isSpecialGround;
// Ground a figure may be put on: not impassable, no door, no special ground.
inline bool openGround(int code) { return !isImpassable(code) && !isDoor(code) && !isSpecialGround(code); }

}  // namespace datacheck
