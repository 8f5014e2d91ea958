// Reading a map file into the map model. The header and event records are ordinary data
// records; the twelve cell rows are whole lines whose twentieth cell keeps what follows it.
#include <optional>

#include "map/map_world.h"
#include "base/datafile.h"
#include "state/game.h"
#include "state/tables.h"
#include "base/text.h"

namespace nomorika {

int TileCodeOf(std::string_view cell) {
  long long v = leadingNumber(cell);
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return int(v);
}

int CellDigitOf(std::string_view cell) {
  if (cell.empty()) return 0;
  char c = cell.back();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

int TileAt(const Game& g, int x, int y) {
  return InCellTable(x, y) ? TileCodeOf(g.map.mapCell[x][y]) : 0;
}

namespace {

bool IsDecimalNumber(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Walks the lines of a map file: data records (blank lines skipped) and whole cell rows.
class MapReader {
 public:
  explicit MapReader(const TextFile& f) : file_(f) {}

  struct Rec {
    int line;
    std::vector<Field> fields;
    const TextFile* file;

    [[noreturn]] void fail(const std::string& expected) const { throw DataError(file->name, line, expected); }
    const Field& field(std::size_t i, const char* what) const {
      if (i >= fields.size())
        fail("expected " + std::to_string(i + 1) + " fields or more (field " + std::to_string(i + 1) + ": " + what +
             "), found " + std::to_string(fields.size()));
      return fields[i];
    }
    // A text field: quotes removed; an unquoted one loses the blanks around it.
    std::string text(std::size_t i, const char* what) const {
      const Field& f = field(i, what);
      if (f.quoted) return f.text;
      std::string t = f.text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      return t;
    }
    int number(std::size_t i, const char* what, int lo, int hi) const {
      return number(i, what, lo, hi, std::to_string(lo) + " to " + std::to_string(hi));
    }
    int number(std::size_t i, const char* what, int lo, int hi, const std::string& range) const {
      Record r(*file, line, {field(i, what)});
      int v = r.integer(0, what);
      if (v < lo || v > hi)
        fail("expected " + std::string(what) + " from " + range + " (field " + std::to_string(i + 1) + "), found " +
             std::to_string(v));
      return v;
    }
  };

  std::optional<Rec> next() {
    while (at_ < file_.lines.size() && file_.lines[at_].find_first_not_of(" \t") == std::string::npos) ++at_;
    if (at_ >= file_.lines.size()) return std::nullopt;
    Rec r{int(at_ + 1), splitFields(file_.lines[at_]), &file_};
    ++at_;
    return r;
  }

  Rec require(const std::string& what) {
    auto r = next();
    if (!r) throw DataError(file_.name, int(file_.lines.size()) + 1, "expected " + what + ", but the file ended");
    return *r;
  }

  // The next line as it stands, for a cell row.
  std::pair<int, const std::string*> wholeLine(const std::string& what) {
    if (at_ >= file_.lines.size())
      throw DataError(file_.name, int(file_.lines.size()) + 1, "expected " + what + ", but the file ended");
    ++at_;
    return {int(at_), &file_.lines[at_ - 1]};
  }

 private:
  const TextFile& file_;
  std::size_t at_ = 0;
};

constexpr int kMaxMapNumber = 32767;

int CellX(const MapReader::Rec& r, std::size_t i) { return r.number(i, "a column", 0, kMapWidth); }
int CellY(const MapReader::Rec& r, std::size_t i) { return r.number(i, "a row", 0, kMapHeight); }

}  // namespace

void LoadMap(Game& g, const std::string& mapName) {
  MapState& m = g.map;
  g.flags.mapAnimating = -1;
  const std::string fileName = "MAP" + mapName + ".DAT";
  // Map files are named by numbers only, so no other path can be reached through a name.
  if (!IsDecimalNumber(mapName))
    throw DataError(fileName, 0, "a map is named by a decimal number, found \"" + mapName + "\"");
  TextFile file = readTextFile(g.dirs.mapDir, fileName);
  MapReader in(file);

  MapReader::Rec r = in.require("the neighbouring maps (east, west, north, south)");
  m.eastMap = r.number(0, "the map to the east", 0, kMaxMapNumber);
  m.westMap = r.number(1, "the map to the west", 0, kMaxMapNumber);
  m.northMap = r.number(2, "the map to the north", 0, kMaxMapNumber);
  m.southMap = r.number(3, "the map to the south", 0, kMaxMapNumber);

  r = in.require("the map's title");
  m.mapTitle = r.text(0, "the title");

  r = in.require("the arrival cell (column, row)");
  m.exitX = CellX(r, 0);
  m.exitY = CellY(r, 1);

  r = in.require("the encounter setting and four monster files");
  m.encounterFlag = r.number(0, "the encounter setting", -32768, 32767);
  for (int s = 1; s <= 4; ++s) {
    std::string mon = r.text(std::size_t(s), "a monster file number");
    if (!IsDecimalNumber(mon)) r.fail("expected a monster file number (decimal digits) in field " + std::to_string(s + 1) + ", found \"" + mon + "\"");
    m.areaMonsters[s] = mon;
  }

  for (int y = 1; y <= kMapHeight; ++y) {
    auto [lineNo, line] = in.wholeLine("cell row " + std::to_string(y));
    std::string_view rest(*line);
    for (int x = 1; x <= kMapWidth; ++x) {
      std::string_view cell = rest;
      if (x < kMapWidth) {
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
          throw DataError(file.name, lineNo,
                          "cell row " + std::to_string(y) + " needs 20 cells separated by commas, found " + std::to_string(x));
        cell = rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
      }
      int code = TileCodeOf(cell);
      if (code < 0 || code > kMaxTileCode)
        throw DataError(file.name, lineNo,
                        "cell " + std::to_string(x) + " of row " + std::to_string(y) + " needs a tile code from 0 to " +
                            std::to_string(kMaxTileCode) + ", found \"" + std::string(cell) + "\"");
      m.mapCell[x][y] = std::string(cell);
      m.entryAt[x][y] = m.chestAt[x][y] = m.eventAt[x][y] = m.heroMark[x][y] = 0;
    }
  }

  for (int i = 1; i <= kMapEntries; ++i) {
    r = in.require("entry record " + std::to_string(i) + " (column, row, map, arrival column, arrival row)");
    int x = CellX(r, 0), y = CellY(r, 1);
    m.entryAt[x][y] = i;
    m.entryMap[i] = r.number(2, "the entry's map", 0, kMaxMapNumber);
    m.entryToX[i] = CellX(r, 3);
    m.entryToY[i] = CellY(r, 4);
  }

  for (int i = 1; i <= kMapChests; ++i) {
    r = in.require("chest record " + std::to_string(i) + " (column, row, chest number)");
    int x = CellX(r, 0), y = CellY(r, 1);
    m.chestAt[x][y] = r.number(2, "the chest number", 0, kMaxChests);
  }

  int n = 1;
  // The path record that follows every event record; a kind with a value makes slot n an event.
  auto readPath = [&](const std::string& kind, int kindLine, const std::string& what) {
    MapReader::Rec p = in.require("the path of " + what + " (16 numbers)");
    for (int k = 1; k <= kWaypoints; ++k) {
      m.eventPathX[k][n] = CellX(p, std::size_t(2 * k - 2));
      m.eventPathY[k][n] = CellY(p, std::size_t(2 * k - 1));
    }
    long long t = leadingNumber(kind);
    if (t == 0) return;
    if (t < 0 || t > kMaxEventKind)
      throw DataError(file.name, kindLine,
                      "an event kind from 0 to " + std::to_string(kMaxEventKind) + ", found \"" + kind + "\"");
    m.eventKind[n] = kind;
    m.eventAt[m.eventPathX[1][n]][m.eventPathY[1][n]] = n;
    g.flags.mapAnimating = 1;
    ++n;
  };
  auto readEvent = [&](MapReader::Rec e) {
    if (n > kMapEvents) e.fail("no record after the fourth event");
    std::string kind = e.text(0, "the event's kind");
    m.eventText[1][n] = e.text(1, "the event's first line");
    m.eventText[2][n] = e.text(2, "the event's second line");
    readPath(kind, e.line, "event " + std::to_string(n));
  };

  readEvent(in.require("the first event record (kind, two lines)"));

  r = in.require("the store record (kind, eight foods)");
  std::string storeKind = r.text(0, "the store's kind");
  for (int k = 1; k <= kStoreGoods; ++k) m.storeStock[k] = r.number(std::size_t(k), "a food number", 0, kMaxFoods);
  readPath(storeKind, r.line, "the store");

  while (auto e = in.next()) readEvent(*e);
}

}  // namespace nomorika
