// Map files: the input is MAP1.DAT. Whatever the parser accepts keeps every cell, entry,
// chest, path and store good inside the tables; it is then applied and drawn, and its people
// walk their paths for a round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/datafile.h"
#include "fuzz_support.h"
#include "map/map_drawing.h"
#include "map/map_file.h"

using namespace nomorika;
using namespace nomorika::fuzz;

namespace {

bool InMap(int x, int y) { return x >= 0 && x <= kMapWidth && y >= 0 && y <= kMapHeight; }
bool BothOrNeither(int x, int y) { return (x == 0) == (y == 0); }

void RequireSound(const MapFile& m) {
  for (int n : {m.eastMap, m.westMap, m.northMap, m.southMap}) Require(n >= 0 && n <= 32767, "neighbour " + std::to_string(n));
  Require(InMap(m.exitX, m.exitY) && BothOrNeither(m.exitX, m.exitY),
          "arrival cell (" + std::to_string(m.exitX) + ", " + std::to_string(m.exitY) + ")");
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      int code = TileCodeOf(m.cell[x][y]);
      Require(code >= 0 && code <= kMaxTileCode, "tile code " + m.cell[x][y]);
    }
  for (int i = 1; i <= kMapEntries; ++i) {
    const MapEntryRecord& e = m.entries[i];
    Require(InMap(e.x, e.y) && InMap(e.toX, e.toY) && BothOrNeither(e.toX, e.toY), "entry " + std::to_string(i));
    Require(e.map >= 0 && e.map <= 32767, "entry map " + std::to_string(e.map));
  }
  for (int i = 1; i <= kMapChests; ++i) {
    const MapChestRecord& c = m.chests[i];
    Require(InMap(c.x, c.y) && c.chest >= 0 && c.chest <= kMaxChests, "chest " + std::to_string(i));
  }
  for (int k = 1; k <= kStoreGoods; ++k)
    Require(m.storeStock[k] >= 0 && m.storeStock[k] <= kMaxFoods, "store good " + std::to_string(m.storeStock[k]));
  Require(m.events.size() <= std::size_t(kMapEvents), "more than four events");
  for (const MapEventRecord& e : m.events) {
    Require(e.number >= 1 && e.number <= kMapEvents, "event number " + std::to_string(e.number));
    Require(!e.kind.empty() && e.kind.size() <= 9 && e.kind.find_first_not_of("0123456789") == std::string::npos &&
                std::stol(e.kind) >= 1 && std::stol(e.kind) <= kMaxEventKind,
            "event kind " + e.kind);
    for (int k = 1; k <= kWaypoints; ++k) Require(InMap(e.path[k].x, e.path[k].y), "waypoint " + std::to_string(k));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGame* fg = new FuzzGame;  // kept for the whole run
  Game& g = fg->g;
  WriteScratch("MAP2/MAP1.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  MapFile m;
  try {
    m = ParseMapFile(readTextFile(g.dirs.mapDir, "MAP1.DAT"));
  } catch (const DataError& e) {
    Require(e.file == "MAP1.DAT", "a map fault blamed on " + e.file);
    return 0;
  }
  RequireSound(m);

  // As entering the map does: the map applied, the hero on its arrival cell, the whole drawn.
  ResetMapFigures(g);
  g.map.heroMark = {};
  ApplyMap(g, m);
  g.pos.heroX = g.pos.prevX = m.exitX ? m.exitX : 10;
  g.pos.heroY = g.pos.prevY = m.exitY ? m.exitY : 6;
  g.map.heroMark[g.pos.heroX][g.pos.heroY] = 1;
  g.flags.mapPaused = kFalse;
  DrawMap(g);
  for (int tick = 0; tick < kWaypoints + 1; ++tick) MapTimerTick(g);
  return 0;
}
