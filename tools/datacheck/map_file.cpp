#include "map_file.h"

#include <cctype>

#include "base/text.h"

namespace datacheck {
using nomorika::DataError;

namespace {

// Plain digits, short enough to be read without overflow.
bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A cell written as a plain number, with a decimal part or without.
bool plainNumber(const std::string& s) {
  std::size_t dot = s.find('.');
  if (dot == std::string::npos) return allDigits(s);
  return allDigits(s.substr(0, dot)) && (dot + 1 == s.size() || allDigits(s.substr(dot + 1)));
}

void fields(const MapFile& m, int line, std::size_t found, std::size_t wanted, const std::string& what) {
  if (found != wanted)
    throw DataError(m.name, line,
                    what + ": expected " + std::to_string(wanted) + " fields, found " + std::to_string(found));
}

}  // namespace

int kindOf(const nomorika::MapEventRecord& e) { return int(nomorika::leadingNumber(e.kind)); }

MapFile readMapFile(const std::string& mapDir, int number) {
  nomorika::TextFile f = nomorika::readTextFile(mapDir, "MAP" + std::to_string(number) + ".DAT");
  f.name = "MAP2/" + f.name;
  MapFile m;
  static_cast<nomorika::MapFile&>(m) = nomorika::ParseMapFile(f);
  m.number = number;

  const char* headers[] = {"the neighbours (east, west, north, south)", "the map's title",
                           "the arrival cell (x, y; 0, 0 for none)", "the encounter setting and four monster numbers"};
  const std::size_t headerFields[] = {4, 1, 2, 5};
  for (int i = 0; i < 4; ++i) fields(m, m.headerLines[i], m.headerFields[i], headerFields[i], headers[i]);
  if ((m.exitX == 0) != (m.exitY == 0))
    throw DataError(m.name, m.headerLines[2], "an arrival cell names both a column and a row, or neither (0, 0)");
  for (int s = 1; s <= 4; ++s) {
    const std::string& mon = m.areaMonsters[s];
    if (!allDigits(mon))
      throw DataError(m.name, m.headerLines[3], "a monster number must be a decimal number, found \"" + mon + "\"");
    if (m.encounterFlag == 1 && (std::stoi(mon) < 1 || std::stoi(mon) > 34))
      throw DataError(m.name, m.headerLines[3], "the monsters of a map with encounters are numbered 1 to 34, found " + mon);
  }

  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kCols; ++x) {
      const std::string& c = m.cell[x][y];
      if (x == kCols && c.find(',') != std::string::npos)
        throw DataError(m.name, m.rowLine[y], "row " + std::to_string(y) + " has more than 20 cells");
      if (!plainNumber(c))
        throw DataError(m.name, m.rowLine[y], "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                                  ") must be a tile code written as a plain number, found \"" + c + "\"");
    }

  for (int i = 1; i <= nomorika::kMapEntries; ++i)
    fields(m, m.entries[i].line, m.entries[i].fields, 5, "entry record " + std::to_string(i) + " of 4 (x, y, map, toX, toY)");
  for (int i = 1; i <= nomorika::kMapChests; ++i)
    fields(m, m.chests[i].line, m.chests[i].fields, 3, "chest record " + std::to_string(i) + " of 6 (x, y, chest number)");
  fields(m, m.storeLine, m.storeFields, 9, "the store record (kind and eight food numbers)");
  for (const auto& e : m.events) {
    if (!e.storeRecord) fields(m, e.line, e.fields, 3, "an event (kind, line 1, line 2)");
    if (!allDigits(e.kind))
      throw DataError(m.name, e.line, "the event's kind must be a whole number from 0 to 18, found \"" + e.kind + "\"");
  }
  return m;
}

}  // namespace datacheck
