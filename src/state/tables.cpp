#include "state/tables.h"

#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

std::vector<Record> readLimited(const std::string& dir, const char* name, std::size_t limit) {
  auto records = readRecords(readTextFile(dir, name));
  if (records.size() > limit)
    records[limit].fail("at most " + std::to_string(limit) + " records; this is record " +
                        std::to_string(limit + 1));
  return records;
}

// A coordinate table: record n (counted from `first`) gives the strip cell of picture n.
template <class Column>
void readCells(const std::string& dir, const char* name, int first, Column& col, Column& row, const char* strip) {
  int n = first;
  const std::string colWhat = std::string("the column in the ") + strip + " strip";
  const std::string rowWhat = std::string("the row in the ") + strip + " strip";
  for (const Record& r : readLimited(dir, name, col.size() - std::size_t(first == 1 ? 1 : 0))) {
    col[n] = r.longValue(0, colWhat.c_str());
    row[n] = r.longValue(1, rowWhat.c_str());
    ++n;
  }
}

}  // namespace

void LoadTables(Game& g) {
  Directories& d = g.dirs;
  d.dataDir = folderNoCase(d.appDir, "DATA2");
  d.mapDir = folderNoCase(d.appDir, "MAP2");
  d.monDir = folderNoCase(d.appDir, "MON2");
  d.graDir = folderNoCase(d.appDir, "GRA2");
  d.soundDir = folderNoCase(d.appDir, "MCI");
  d.helpFile = findNoCase(d.appDir, "ZOVIRODA.HLP");

  Tables& t = g.tables;
  int k = 0;
  for (const Record& r : readLimited(d.dataDir, "FOOD.DAT", kMaxFoods)) {
    ++k;
    t.foodName[k] = r.text(0, "the food's name");
    t.foodPrice[k] = r.integer(1, "the price in gold");
    t.foodHeal[k] = r.integer(2, "the HP it restores");
  }
  k = 0;
  for (const Record& r : readLimited(d.dataDir, "ITEM.DAT", kMaxItems)) t.itemName[++k] = r.text(0, "the item's name");
  k = 0;
  for (const Record& r : readLimited(d.dataDir, "LEVEL.DAT", kMaxLevels)) {
    ++k;
    t.levelMaxHp[k] = r.integer(0, "the maximum HP");
    t.levelExp[k] = r.longValue(1, "the experience points");
  }

  int n = 1;
  for (const Record& r : readLimited(d.graDir, "mapban.dat", kMaxTileRecords)) {
    int code = r.integer(0, "a tile code");
    if (code < 0 || code > kMaxTileCode) r.fail("a tile code from 0 to 120, found " + std::to_string(code));
    t.tileCodes[n++] = code;
  }
  n = 1;
  for (const Record& r : readLimited(d.graDir, "mapxy.dat", kMaxTileRecords)) {
    t.tileCol[t.tileCodes[n]] = r.integer(0, "the column in the tile strip");
    t.tileRow[t.tileCodes[n]] = r.integer(1, "the row in the tile strip");
    ++n;
  }
  readCells(d.graDir, "ch1xy.dat", 1, t.figureCol, t.figureRow, "figure");
  readCells(d.graDir, "moncxy.dat", 1, t.monsterTileCol, t.monsterTileRow, "monster");
  readCells(d.graDir, "numxy.dat", 0, t.glyphCol, t.glyphRow, "glyph");
}

}  // namespace nomorika
