#include "state/tables.h"

#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

std::vector<Record> readLimited(const std::string& dir, const char* name, std::size_t limit) {
  auto records = readRecords(readTextFile(dir, name));
  if (records.size() > limit)
    records[limit].fail("このファイルに書けるデータは " + std::to_string(limit) + " 件までですが、これは " +
                        std::to_string(limit + 1) + " 件目です。");
  return records;
}

// A strip cell's column or row: a whole number from 0 to `last`. Anything else, however large,
// is refused here, so the drawing that multiplies it by the cell size never leaves the strip.
int cellNumber(const Record& r, std::size_t i, const std::string& what, int last) {
  std::string found = r.text(i, what.c_str());  // a missing field is its own fault
  while (!found.empty() && (found.back() == ' ' || found.back() == '\t')) found.pop_back();
  std::int64_t v = -1;
  try {
    v = r.longValue(i, what.c_str());
  } catch (const DataError&) {
    // Not a number at all, or beyond 32 bits: the same fault as any other cell outside the strip.
  }
  if (v < 0 || v > last) r.fail(numberFault(i, what, 0, last, found));
  return int(v);
}

struct StripGrid {
  const char* name;  // for messages: "人物の画像"
  int cols, rows;
};

// A coordinate table: record n (counted from `first`) gives the strip cell of picture n.
template <class Column>
void readCells(const std::string& dir, const char* name, int first, Column& col, Column& row, StripGrid strip) {
  int n = first;
  const std::string colWhat = std::string(strip.name) + "の中の列";
  const std::string rowWhat = std::string(strip.name) + "の中の行";
  for (const Record& r : readLimited(dir, name, col.size() - std::size_t(first == 1 ? 1 : 0))) {
    col[n] = cellNumber(r, 0, colWhat, strip.cols - 1);
    row[n] = cellNumber(r, 1, rowWhat, strip.rows - 1);
    ++n;
  }
}

}  // namespace

void SetDirectories(Game& g) {
  Directories& d = g.dirs;
  d.tableDir = folderNoCase(d.appDir, "DATA2");
  if (d.dataDir.empty()) d.dataDir = d.tableDir;
  d.mapDir = folderNoCase(d.appDir, "MAP2");
  d.monDir = folderNoCase(d.appDir, "MON2");
  d.graDir = folderNoCase(d.appDir, "GRA2");
  d.soundDir = folderNoCase(d.appDir, "MCI");
  d.helpFile = findNoCase(d.appDir, "ZOVIRODA.HLP");
}

void LoadTables(Game& g) {
  SetDirectories(g);
  g.tables.read = false;
  EnsureTables(g);
}

void EnsureTables(Game& g) {
  const Directories& d = g.dirs;
  Tables& t = g.tables;
  if (t.read) return;
  int k = 0;
  for (const Record& r : readLimited(d.tableDir, "FOOD.DAT", kMaxFoods)) {
    ++k;
    t.foodName[k] = r.text(0, "食べ物の名前");
    t.foodPrice[k] = r.integer(1, "値段");
    t.foodHeal[k] = r.integer(2, "回復する体力");
  }
  k = 0;
  for (const Record& r : readLimited(d.tableDir, "ITEM.DAT", kMaxItems)) t.itemName[++k] = r.text(0, "道具の名前");
  k = 0;
  for (const Record& r : readLimited(d.tableDir, "LEVEL.DAT", kMaxLevels)) {
    ++k;
    t.levelMaxHp[k] = r.integer(0, "体力の最大値");
    t.levelExp[k] = r.longValue(1, "経験値");
  }
  t.levelCount = k;

  int n = 1;
  for (const Record& r : readLimited(d.graDir, "mapban.dat", kMaxTileRecords)) {
    int code = r.integer(0, "タイルの番号");
    if (code < 0 || code > kMaxTileCode) r.fail(numberFault(0, "タイルの番号", 0, kMaxTileCode, std::to_string(code)));
    t.tileCodes[n++] = code;
  }
  n = 1;
  for (const Record& r : readLimited(d.graDir, "mapxy.dat", kMaxTileRecords)) {
    t.tileCol[t.tileCodes[n]] = cellNumber(r, 0, "タイルの画像の中の列", kTileStripCols - 1);
    t.tileRow[t.tileCodes[n]] = cellNumber(r, 1, "タイルの画像の中の行", kTileStripRows - 1);
    ++n;
  }
  readCells(d.graDir, "ch1xy.dat", 1, t.figureCol, t.figureRow, {"人物の画像", kFigureStripCols, kFigureStripRows});
  readCells(d.graDir, "moncxy.dat", 1, t.monsterTileCol, t.monsterTileRow,
            {"モンスターの画像", kMonsterStripCols, kMonsterStripRows});
  readCells(d.graDir, "numxy.dat", 0, t.glyphCol, t.glyphRow, {"数式の文字の画像", kGlyphStripCols, kGlyphStripRows});
  t.read = true;
}

}  // namespace nomorika
