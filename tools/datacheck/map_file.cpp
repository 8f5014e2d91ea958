#include "map_file.h"

#include <cctype>

#include "base/text.h"

namespace datacheck {
using nomorika::DataError;
using nomorika::Record;


namespace {

// Plain digits, short enough to be read without overflow.
bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Walks the lines of one file record by record; each record lies on one line.
class Reader {
 public:
  explicit Reader(const nomorika::TextFile& f) : file_(f) {}

  bool atEnd() const {
    // Blank lines at the very end are harmless; anywhere else they shift every record after them.
    for (std::size_t i = next_; i < file_.lines.size(); ++i)
      if (file_.lines[i].find_first_not_of(" \t") != std::string::npos) return false;
    return true;
  }
  int lineNo() const { return int(next_) + 1; }

  const std::string& rawLine(const std::string& what) {
    if (next_ >= file_.lines.size())
      throw DataError(file_.name, int(next_) + 1, "the file ends before " + what);
    return file_.lines[next_++];
  }

  Record record(const std::string& what, std::size_t fields) {
    int line = lineNo();
    const std::string& text = rawLine(what);
    if (text.find_first_not_of(" \t") == std::string::npos)
      throw DataError(file_.name, line, "a blank line where " + what + " belongs");
    Record r(file_, line, nomorika::splitFields(text));
    if (r.size() != fields)
      r.fail(what + ": expected " + std::to_string(fields) + " fields, found " + std::to_string(r.size()));
    return r;
  }

 private:
  const nomorika::TextFile& file_;
  std::size_t next_ = 0;
};

int numberIn(const Record& r, std::size_t i, const char* what, int lo, int hi) {
  int v = r.integer(i, what);
  if (v < lo || v > hi)
    r.fail(std::string(what) + " must lie from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found " +
           std::to_string(v));
  return v;
}

int kindOf(const Record& r) {
  const std::string& k = r.text(0, "the event's kind");
  if (!allDigits(k)) r.fail("the event's kind must be a whole number from 0 to 18, found \"" + k + "\"");
  int v = int(nomorika::leadingNumber(k));
  if (v > 18) r.fail("the event's kind must be 0 to 18 (there are figures for kinds 1 to 18), found " + k);
  return v;
}

void readPath(Reader& in, MapEvent& e) {
  e.pathLine = in.lineNo();
  Record p = in.record("the path record (16 numbers: x1, y1, ..., x8, y8)", 16);
  for (int k = 0; k < 8; ++k) {
    e.path[k].x = numberIn(p, std::size_t(2 * k), "a waypoint's column", 0, kCols);
    e.path[k].y = numberIn(p, std::size_t(2 * k + 1), "a waypoint's row", 0, kRows);
  }
}

}  // namespace

MapFile readMapFile(const std::string& mapDir, int number) {
  MapFile m;
  m.number = number;
  nomorika::TextFile f = nomorika::readTextFile(mapDir, "MAP" + std::to_string(number) + ".DAT");
  f.name = "MAP2/" + f.name;
  m.name = f.name;
  Reader in(f);

  Record r1 = in.record("the neighbours (east, west, north, south)", 4);
  m.eastMap = numberIn(r1, 0, "the east neighbour", 0, 32767);
  m.westMap = numberIn(r1, 1, "the west neighbour", 0, 32767);
  m.northMap = numberIn(r1, 2, "the north neighbour", 0, 32767);
  m.southMap = numberIn(r1, 3, "the south neighbour", 0, 32767);

  m.title = in.record("the map's title", 1).text(0, "the title");

  Record r3 = in.record("the arrival cell (x, y; 0, 0 for none)", 2);
  m.exitX = numberIn(r3, 0, "the arrival column", 0, kCols);
  m.exitY = numberIn(r3, 1, "the arrival row", 0, kRows);
  if ((m.exitX == 0) != (m.exitY == 0)) r3.fail("an arrival cell names both a column and a row, or neither (0, 0)");

  Record r4 = in.record("the encounter setting and four monster numbers", 5);
  m.encounterFlag = r4.integer(0, "the encounter setting");
  for (std::size_t s = 0; s < 4; ++s) {
    m.areaMonsters[s] = r4.text(s + 1, "a monster number");
    if (!allDigits(m.areaMonsters[s]))
      r4.fail("a monster number must be a decimal number, found \"" + m.areaMonsters[s] + "\"");
    if (m.encounterFlag == 1 && (std::stoi(m.areaMonsters[s]) < 1 || std::stoi(m.areaMonsters[s]) > 34))
      r4.fail("the monsters of a map with encounters are numbered 1 to 34, found " + m.areaMonsters[s]);
  }

  for (int y = 1; y <= kRows; ++y) {
    int line = in.lineNo();
    std::string rest = in.rawLine("cell row " + std::to_string(y) + " of 12");
    for (int x = 1; x <= kCols; ++x) {
      std::string cell;
      if (x < kCols) {
        std::size_t comma = rest.find(',');
        if (comma == std::string::npos)
          throw DataError(f.name, line, "row " + std::to_string(y) + " has " + std::to_string(x) +
                                            " cells; a row holds 20 cells separated by commas");
        cell = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
      } else {
        cell = rest;
        if (cell.find(',') != std::string::npos)
          throw DataError(f.name, line, "row " + std::to_string(y) + " has more than 20 cells");
      }
      if (!allDigits(cell))
        throw DataError(f.name, line, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                          ") must be a tile code written as a plain number, found \"" + cell + "\"");
      long long code = nomorika::leadingNumber(cell);
      if (code > 120)
        throw DataError(f.name, line, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                          "): tile codes run from 0 to 120, found " + cell);
      m.cell[y][x] = cell;
      m.code[y][x] = int(code);
    }
  }

  for (int i = 0; i < 4; ++i) {
    Entry& e = m.entries[i];
    e.line = in.lineNo();
    Record r = in.record("entry record " + std::to_string(i + 1) + " of 4 (x, y, map, toX, toY)", 5);
    e.x = numberIn(r, 0, "the entry's column", 0, kCols);
    e.y = numberIn(r, 1, "the entry's row", 0, kRows);
    e.map = numberIn(r, 2, "the map the entry leads to", 0, 32767);
    e.toX = numberIn(r, 3, "the arrival column", 0, kCols);
    e.toY = numberIn(r, 4, "the arrival row", 0, kRows);
  }
  for (int i = 0; i < 6; ++i) {
    ChestPlace& c = m.chests[i];
    c.line = in.lineNo();
    Record r = in.record("chest record " + std::to_string(i + 1) + " of 6 (x, y, chest number)", 3);
    c.x = numberIn(r, 0, "the chest's column", 0, kCols);
    c.y = numberIn(r, 1, "the chest's row", 0, kRows);
    c.chest = numberIn(r, 2, "the chest number", 0, 100);
  }

  // Events: the first event, the store record, then further events up to the end of the file.
  // A record whose kind reads 0 is no event; the next record takes its place.
  auto keep = [&m](MapEvent& e) {
    if (e.kind == 0) return;
    e.number = int(m.events.size()) + 1;
    m.events.push_back(e);
  };
  auto readEvent = [&](const std::string& what) {
    MapEvent e;
    e.line = in.lineNo();
    Record r = in.record(what + " (kind, line 1, line 2)", 3);
    if (m.events.size() == 4) r.fail("no record may follow the fourth event with a kind");
    e.kind = kindOf(r);
    e.text1 = r.text(1, "line 1");
    e.text2 = r.text(2, "line 2");
    readPath(in, e);
    keep(e);
  };
  readEvent("the first event");
  {
    MapEvent e;
    e.line = m.storeLine = in.lineNo();
    e.storeRecord = true;
    Record r = in.record("the store record (kind and eight food numbers)", 9);
    e.kind = kindOf(r);
    for (int k = 0; k < 8; ++k) m.storeStock[k] = numberIn(r, std::size_t(k + 1), "a food number", 0, 31);
    readPath(in, e);
    keep(e);  // carries no texts: a store speaks through its own window
  }
  while (!in.atEnd()) readEvent("an event");
  return m;
}

}  // namespace datacheck
