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

// A coordinate table: record n (counted from `first`) gives the strip cell of picture n; `strip`
// names the strip for messages ("人物の画像").
template <class Column>
void readCells(const std::string& dir, const char* name, int first, Column& col, Column& row, const char* strip) {
  int n = first;
  const std::string colWhat = std::string(strip) + "の中の列";
  const std::string rowWhat = std::string(strip) + "の中の行";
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
    t.foodName[k] = r.text(0, "食べ物の名前");
    t.foodPrice[k] = r.integer(1, "値段");
    t.foodHeal[k] = r.integer(2, "回復する体力");
  }
  k = 0;
  for (const Record& r : readLimited(d.dataDir, "ITEM.DAT", kMaxItems)) t.itemName[++k] = r.text(0, "道具の名前");
  k = 0;
  for (const Record& r : readLimited(d.dataDir, "LEVEL.DAT", kMaxLevels)) {
    ++k;
    t.levelMaxHp[k] = r.integer(0, "体力の最大値");
    t.levelExp[k] = r.longValue(1, "経験値");
  }

  int n = 1;
  for (const Record& r : readLimited(d.graDir, "mapban.dat", kMaxTileRecords)) {
    int code = r.integer(0, "タイルの番号");
    if (code < 0 || code > kMaxTileCode) r.fail(numberFault(0, "タイルの番号", 0, kMaxTileCode, std::to_string(code)));
    t.tileCodes[n++] = code;
  }
  n = 1;
  for (const Record& r : readLimited(d.graDir, "mapxy.dat", kMaxTileRecords)) {
    t.tileCol[t.tileCodes[n]] = r.integer(0, "タイルの画像の中の列");
    t.tileRow[t.tileCodes[n]] = r.integer(1, "タイルの画像の中の行");
    ++n;
  }
  readCells(d.graDir, "ch1xy.dat", 1, t.figureCol, t.figureRow, "人物の画像");
  readCells(d.graDir, "moncxy.dat", 1, t.monsterTileCol, t.monsterTileRow, "モンスターの画像");
  readCells(d.graDir, "numxy.dat", 0, t.glyphCol, t.glyphRow, "数式の文字の画像");
}

}  // namespace nomorika
