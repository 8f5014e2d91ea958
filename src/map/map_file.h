#pragma once
// Map files: MAP<number>.DAT read into a plain record (which the data checker reads too), and
// that record applied to the game's map model.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/datafile.h"
#include "state/map_state.h"

namespace nomorika {

struct Game;

// How a cell text reads. Its value is its leading number, decimals included ("82.6"); the
// walking rules test that value as read. The tile drawn for it is the value rounded to a whole
// number (halves to even). Its cell digit is its last character (encounter strength, kind of door).
double CellValueOf(std::string_view cell);
int TileCodeOf(std::string_view cell);
int CellDigitOf(std::string_view cell);

struct MapWaypoint {
  int x = 0, y = 0;
};

// An event record with a kind (a person, a sign, the store, the inn, the master...), or the
// store record when it has one. `line` is the line of its kind, `pathLine` that of its path.
struct MapEventRecord {
  int number = 0;  // 1..4 in the order of the records with a kind
  std::string kind;
  // The two lines; the store record has none of its own and keeps those of a record of kind 0
  // just before it.
  std::string text1, text2;
  bool storeRecord = false;
  int line = 0, pathLine = 0;
  std::array<MapWaypoint, kWaypoints + 1> path{};  // 1..8
};

struct MapEntryRecord {
  int x = 0, y = 0, map = 0, toX = 0, toY = 0;
  int line = 0;
};

struct MapChestRecord {
  int x = 0, y = 0, chest = 0;
  int line = 0;
};

// A map file as it stands, with the line of every record so that a fault can be named.
struct MapFile {
  std::string name;  // "MAP101.DAT"
  int eastMap = 0, westMap = 0, northMap = 0, southMap = 0;
  std::string title;
  int exitX = 0, exitY = 0;
  int encounterFlag = 0;
  std::array<std::string, 5> areaMonsters;  // 1..4
  // The lines of the first four records: neighbours, title, arrival cell, monsters.
  std::array<int, 4> headerLines{};
  CellTable<std::string> cell;  // [x][y], x 1..20, y 1..12, the texts as written
  std::array<int, kMapHeight + 1> rowLine{};  // the line of each cell row
  std::array<MapEntryRecord, kMapEntries + 1> entries;  // 1..4
  std::array<MapChestRecord, kMapChests + 1> chests;    // 1..6
  std::array<int, kStoreGoods + 1> storeStock{};      // 1..8
  int storeLine = 0;
  std::vector<MapEventRecord> events;  // only those with a kind, at most four
};

// Reads a map file to its grammar: every record with exactly its fields, cells written as plain
// numbers, cells with both coordinates or neither, the monsters of a map with encounters 1 to
// 34. Throws DataError naming the file and line at the first record that breaks it or the
// tables' bounds.
MapFile ParseMapFile(const TextFile& file);
// Makes `m` the current map: cells, entries, chests, events and the store's goods.
void ApplyMap(Game& g, const MapFile& m);
// Reads MAP<name>.DAT from the map folder and applies it. A name that is not a decimal number
// is a data error too, so no other path can be reached through a map name.
void LoadMap(Game& g, const std::string& mapName);

// The current map's cell (x, y): its tile code (rounded) and its value as read; 0 outside the tables.
int TileAt(const Game& g, int x, int y);
double CellValueAt(const Game& g, int x, int y);

}  // namespace nomorika
