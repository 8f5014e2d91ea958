// Reading a map file. The header and event records are ordinary data records (blank lines
// between them are skipped); the twelve cell rows are whole lines whose twentieth cell keeps
// what follows it.
#include "map/map_file.h"

#include <cmath>
#include <optional>

#include "base/text.h"
#include "state/game.h"

namespace nomorika {

double CellValueOf(std::string_view cell) { return leadingValue(cell); }

// Rounds to the nearest whole number, so "82.6" gives 83 and "82.5" gives 82, and holds the result
// within 16 signed bits.
int TileCodeOf(std::string_view cell) {
  double v = std::nearbyint(CellValueOf(cell));  // the default rounding takes halves to even
  // The bounds are tested while the value is still a double: converting a double that an int
  // cannot hold is undefined.
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return int(v);
}

// The digit comes from the text, not the value: "82.6" gives 6, "31" gives 1. An empty text, whose
// back() would be undefined, and a last character that is no digit both give 0.
int CellDigitOf(std::string_view cell) {
  if (cell.empty()) return 0;
  char c = cell.back();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The coordinates are tested before the table is indexed, so a caller may ask about a neighbour
// beyond the edge and gets 0.
int TileAt(const Game& g, int x, int y) { return InCellTable(x, y) ? TileCodeOf(g.map.mapCell[x][y]) : 0; }
double CellValueAt(const Game& g, int x, int y) {
  return InCellTable(x, y) ? CellValueOf(g.map.mapCell[x][y]) : 0;
}

namespace {

constexpr int kMaxMapNumber = 32767;

bool IsDecimalNumber(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string N(long long v) { return std::to_string(v); }

// A cell's text: a whole number in plain digits, or one with a decimal part ("82.6").
bool IsPlainNumber(std::string_view t) {
  // At most nine digits may stand on each side of the point. "82." passes with nothing after it;
  // ".5" fails on its empty whole part, and "1.2.3" fails because the tail "2.3" is not all
  // digits.
  std::size_t dot = t.find('.');
  if (dot == std::string_view::npos) return IsDecimalNumber(t) && t.size() <= 9;
  return IsDecimalNumber(t.substr(0, dot)) && dot <= 9 && t.size() - dot - 1 <= 9 &&
         (dot + 1 == t.size() || IsDecimalNumber(t.substr(dot + 1)));
}

// Walks the lines of a map file: data records (blank lines skipped) and whole cell rows.
class MapReader {
 public:
  explicit MapReader(const TextFile& f) : file_(f) {}

  struct Rec {
    Record record;
    std::size_t fields;

    int line() const { return record.line(); }
    [[noreturn]] void fail(const std::string& expected) const { record.fail(expected); }
    // A text field: quotes removed; an unquoted one loses the blanks around it too.
    std::string text(std::size_t i, const char* what) const {
      std::string t = record.text(i, what);
      if (!quoted_.at(i))
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      return t;
    }
    int number(std::size_t i, const char* what, int lo, int hi) const {
      int v = record.integer(i, what);
      if (v < lo || v > hi) fail(numberFault(i, what, lo, hi, N(v)));
      return v;
    }
    void expectFields(const std::string& what, std::size_t wanted) const {
      if (fields != wanted)
        fail(what + "には " + N(wanted) + " 個の項目が必要ですが、" + N(fields) + " 個あります。");
    }
    int column(std::size_t i, const char* what) const { return number(i, what, 0, kMapWidth); }
    int row(std::size_t i, const char* what) const { return number(i, what, 0, kMapHeight); }
    std::vector<bool> quoted_;
  };

  std::optional<Rec> next() {
    while (at_ < file_.lines.size() && file_.lines[at_].find_first_not_of(" \t") == std::string::npos) ++at_;
    if (at_ >= file_.lines.size()) return std::nullopt;
    std::vector<Field> fields = splitFields(file_.lines[at_]);
    std::vector<bool> quoted;
    for (const Field& f : fields) quoted.push_back(f.quoted);
    const std::size_t count = fields.size();
    Rec r{Record(file_, int(at_ + 1), std::move(fields)), count, std::move(quoted)};
    ++at_;
    return r;
  }

  // The next record, which must hold exactly `fields` fields.
  Rec require(const std::string& what, std::size_t fields) {
    auto r = next();
    if (!r) throw DataError(file_.name, int(file_.lines.size()) + 1, what + "が必要ですが、ファイルが終わっています。");
    r->expectFields(what, fields);
    return *r;
  }

  // The next line as it stands, for a cell row.
  std::pair<int, const std::string*> wholeLine(const std::string& what) {
    // Unlike next(), this skips no blank lines. The twelve rows must follow the fourth header
    // record directly, and a blank line among them is read as a row and fails for want of commas.
    if (at_ >= file_.lines.size())
      throw DataError(file_.name, int(file_.lines.size()) + 1, what + "が必要ですが、ファイルが終わっています。");
    ++at_;
    return {int(at_), &file_.lines[at_ - 1]};
  }

 private:
  const TextFile& file_;
  std::size_t at_ = 0;
};

// Both coordinates of a cell, or neither (0, 0): a cell with one 0 lies off the map, and a hero
// put there could never be recorded.
void BothOrNeither(const MapReader::Rec& r, int x, int y, const std::string& what) {
  if ((x == 0) != (y == 0))
    r.fail(what + "は列と行の両方を書くか、両方とも 0 にしますが、(" + N(x) + ", " + N(y) + ") となっています。");
}

// An event's kind: a whole number in plain digits from 0 to 18.
void CheckKind(const TextFile& file, int line, const std::string& kind) {
  if (!IsDecimalNumber(kind) || kind.size() > 9 || leadingNumber(kind) > kMaxEventKind)
    throw DataError(file.name, line,
                    "出来事の種類は 0 から " + N(kMaxEventKind) + " までの数でなければなりませんが、「" + kind +
                        "」となっています。");
}

// The eight waypoints stand in one record as column, row pairs: waypoint 1 is in fields 0 and 1,
// waypoint 8 in fields 14 and 15. path[0] is not filled.
void ReadPath(MapReader& in, MapEventRecord& e, const std::string& who) {
  MapReader::Rec p = in.require(who + "の道順（16 個の数）", 2 * kWaypoints);
  e.pathLine = p.line();
  for (int k = 1; k <= kWaypoints; ++k) {
    e.path[k].x = p.column(std::size_t(2 * k - 2), "道順の列");
    e.path[k].y = p.row(std::size_t(2 * k - 1), "道順の行");
  }
}

// Keeps an event record whose kind has a value; a kind of 0 leaves its number to the next.
bool KeepEvent(MapFile& m, MapEventRecord e) {
  if (leadingNumber(e.kind) == 0) return false;
  // The number is taken before the push, so kept records run 1, 2, 3 without gaps: after kinds 5,
  // 0 and 7 the last one is event 2.
  e.number = int(m.events.size()) + 1;
  m.events.push_back(std::move(e));
  return true;
}

}  // namespace

// Reads the parts in their fixed order: four header records, the cell rows, entries, chests, one
// event, the store, then further events until the file ends. The first fault throws, so a returned
// MapFile is complete.
MapFile ParseMapFile(const TextFile& file) {
  MapFile m;
  m.name = file.name;
  MapReader in(file);

  MapReader::Rec r = in.require("隣の地図の番号（東、西、北、南）", 4);
  m.headerLines[0] = r.line();
  m.eastMap = r.number(0, "東隣の地図", 0, kMaxMapNumber);
  m.westMap = r.number(1, "西隣の地図", 0, kMaxMapNumber);
  m.northMap = r.number(2, "北隣の地図", 0, kMaxMapNumber);
  m.southMap = r.number(3, "南隣の地図", 0, kMaxMapNumber);

  r = in.require("地図の名前", 1);
  m.headerLines[1] = r.line();
  m.title = r.text(0, "地図の名前");

  r = in.require("到着するマス（列、行）", 2);
  m.headerLines[2] = r.line();
  m.exitX = r.column(0, "到着するマスの列");
  m.exitY = r.row(1, "到着するマスの行");
  BothOrNeither(r, m.exitX, m.exitY, "到着するマス");

  r = in.require("問題の出る設定と四つの問題ファイルの番号", 5);
  m.headerLines[3] = r.line();
  m.encounterFlag = r.number(0, "問題の出る設定", -32768, 32767);
  for (int s = 1; s <= 4; ++s) {
    std::string mon = r.text(std::size_t(s), "問題ファイルの番号");
    if (!IsDecimalNumber(mon) || mon.size() > 9)
      r.fail(N(s + 1) + " 番目の項目（問題ファイルの番号）は数字だけで書きますが、「" + mon + "」となっています。");
    // The range holds only where encounterFlag is 1; elsewhere the four numbers must still be
    // digits, but 0 will do. Field s is item s + 1 in the message, counting from one.
    if (m.encounterFlag == 1 && (leadingNumber(mon) < 1 || leadingNumber(mon) > kMonsterFiles))
      r.fail(N(s + 1) + " 番目の項目（問題ファイルの番号）は、問題の出る地図では 1 から " + N(kMonsterFiles) +
             " までですが、「" + mon + "」となっています。");
    m.areaMonsters[s] = mon;
  }

  for (int y = 1; y <= kMapHeight; ++y) {
    auto [lineNo, line] = in.wholeLine("マスの " + N(y) + " 行目");
    m.rowLine[y] = lineNo;
    std::string_view rest(*line);
    for (int x = 1; x <= kMapWidth; ++x) {
      std::string_view cell = rest;
      // The last cell takes all that remains. A twenty-first cell therefore leaves a comma in it,
      // and the plain number test refuses the row.
      if (x < kMapWidth) {
        std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
          throw DataError(file.name, lineNo,
                          "マスの " + N(y) + " 行目にはコンマで区切った 20 個のマスが必要ですが、" + N(x) +
                              " 個しかありません。");
        cell = rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
      }
      double value = CellValueOf(cell);
      // Only the upper bound needs a test, since a plain number has no sign.
      if (!IsPlainNumber(cell) || value > kMaxTileCode)
        throw DataError(file.name, lineNo,
                        "マス (" + N(x) + ", " + N(y) + ") のタイルの番号は 0 から " + N(kMaxTileCode) +
                            " まででなければなりませんが、「" + std::string(cell) + "」となっています。");
      // The text is kept, not the value, because CellDigitOf needs its last character as written.
      m.cell[x][y] = std::string(cell);
    }
  }

  for (int i = 1; i <= kMapEntries; ++i) {
    r = in.require("入口の記録 " + N(i) + "（列、行、地図、到着する列、到着する行）", 5);
    MapEntryRecord& e = m.entries[i];
    e.line = r.line();
    e.x = r.column(0, "入口の列");
    e.y = r.row(1, "入口の行");
    e.map = r.number(2, "入口の先の地図", 0, kMaxMapNumber);
    e.toX = r.column(3, "到着する列");
    e.toY = r.row(4, "到着する行");
    BothOrNeither(r, e.toX, e.toY, "入口から到着するマス");
  }

  for (int i = 1; i <= kMapChests; ++i) {
    r = in.require("宝箱の記録 " + N(i) + "（列、行、宝箱の番号）", 3);
    MapChestRecord& c = m.chests[i];
    c.line = r.line();
    c.x = r.column(0, "宝箱の列");
    c.y = r.row(1, "宝箱の行");
    c.chest = r.number(2, "宝箱の番号", 0, kMaxChests);
  }

  // A record whose kind is 0 is no event, but its two lines stay in its slot: the store
  // record after it, which has no lines of its own, takes them.
  std::string heldText1, heldText2;
  auto readEvent = [&](const MapReader::Rec& k) {
    // The limit is tested before the kind is read, so after four kept events even a record of kind
    // 0 is refused.
    if (m.events.size() >= std::size_t(kMapEvents)) k.fail("四つ目の出来事の後には、記録を置けません。");
    k.expectFields("出来事の記録（種類、2 行の言葉）", 3);
    MapEventRecord e;
    e.line = k.line();
    e.kind = k.text(0, "出来事の種類");
    CheckKind(file, e.line, e.kind);
    e.text1 = k.text(1, "出来事の 1 行目");
    e.text2 = k.text(2, "出来事の 2 行目");
    ReadPath(in, e, "出来事 " + N(int(m.events.size()) + 1));
    // Copied before e is moved into KeepEvent. They stay only when the record was not kept, ready
    // for the store record.
    heldText1 = e.text1;
    heldText2 = e.text2;
    if (KeepEvent(m, std::move(e))) heldText1 = heldText2 = "";
  };

  readEvent(in.require("最初の出来事の記録（種類、2 行の言葉）", 3));

  r = in.require("店の記録（種類、八つの食べ物の番号）", 1 + kStoreGoods);
  {
    MapEventRecord e;
    e.storeRecord = true;
    e.line = m.storeLine = r.line();
    e.kind = r.text(0, "店の種類");
    CheckKind(file, e.line, e.kind);
    e.text1 = heldText1;
    e.text2 = heldText2;
    // The goods are stored even when the store's kind is 0 and it becomes no event; its path
    // record must follow in either case.
    for (int k = 1; k <= kStoreGoods; ++k) m.storeStock[k] = r.number(std::size_t(k), "食べ物の番号", 0, kMaxFoods);
    ReadPath(in, e, "店");
    if (KeepEvent(m, std::move(e))) heldText1 = heldText2 = "";
  }

  while (auto e = in.next()) readEvent(*e);
  return m;
}

void ApplyMap(Game& g, const MapFile& f) {
  MapState& m = g.map;
  m.eastMap = f.eastMap;
  m.westMap = f.westMap;
  m.northMap = f.northMap;
  m.southMap = f.southMap;
  m.mapTitle = f.title;
  m.exitX = f.exitX;
  m.exitY = f.exitY;
  m.encounterFlag = f.encounterFlag;
  m.areaMonsters = f.areaMonsters;
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      m.mapCell[x][y] = f.cell[x][y];
      // The marks are cleared for the whole map before the loops below set them, or those of the
      // previous map would remain.
      m.entryAt[x][y] = m.chestAt[x][y] = m.eventAt[x][y] = m.heroMark[x][y] = 0;
    }
  for (int i = 1; i <= kMapEntries; ++i) {
    const MapEntryRecord& e = f.entries[i];
    // A cell's mark is the entry's index into the three tables below. An entry at 0, 0 lands in
    // the spare slot outside cells 1 to 20, and if two share a cell the later one wins.
    m.entryAt[e.x][e.y] = i;
    m.entryMap[i] = e.map;
    m.entryToX[i] = e.toX;
    m.entryToY[i] = e.toY;
  }
  // Unlike entries, a chest's cell holds the chest's own number rather than the record's index.
  for (int i = 1; i <= kMapChests; ++i) m.chestAt[f.chests[i].x][f.chests[i].y] = f.chests[i].chest;
  m.storeStock = f.storeStock;

  g.flags.mapAnimating = f.events.empty() ? -1 : 1;
  for (const MapEventRecord& e : f.events) {
    const int n = e.number;
    m.eventKind[n] = e.kind;
    m.eventText[1][n] = e.text1;
    m.eventText[2][n] = e.text2;
    for (int k = 1; k <= kWaypoints; ++k) {
      m.eventPathX[k][n] = e.path[k].x;
      m.eventPathY[k][n] = e.path[k].y;
    }
    // An event starts at its first waypoint; of two that start on one cell, the later takes the
    // mark.
    m.eventAt[e.path[1].x][e.path[1].y] = n;
  }
}

void LoadMap(Game& g, const std::string& mapName) {
  const std::string fileName = "MAP" + mapName + ".DAT";
  if (!IsDecimalNumber(mapName))
    throw DataError(fileName, 0, "地図の名前は数字だけで書きますが、「" + mapName + "」となっています。");
  // Parsing finishes before ApplyMap runs, so a faulty file throws while the current map is still
  // whole.
  ApplyMap(g, ParseMapFile(readTextFile(g.dirs.mapDir, fileName)));
}

}  // namespace nomorika
