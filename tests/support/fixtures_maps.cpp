/*
 * Turns a MapPlan into the text of a map file, with parts in a fixed order. Grid, entries and
 * chests are padded to fixed line counts, so what follows them starts at the same line however
 * little a test fills in. Lines end in a bare '\n', as GameDirFixture::write expects.
 */
#include "fixtures_maps.h"

#include <algorithm>

namespace nomorika::test {

std::string Path(const std::vector<std::pair<int, int>>& waypoints) {
  std::string out;
  for (std::size_t k = 0; k < 8; ++k) {
    // The last waypoint repeats to fill eight: (3,4),(5,4) gives 3,4 once and 5,4 seven times. The
    // list needs at least one waypoint.
    auto [x, y] = waypoints[std::min(k, waypoints.size() - 1)];
    if (k) out += ",";
    out += std::to_string(x) + "," + std::to_string(y);
  }
  return out;
}

std::string Stand(int x, int y) { return Path({{x, y}}); }

namespace {
std::string LegendCell(char c) {
  switch (c) {
    case '#': return "88";
    case '~': return "74";
    case '^': return "75";
    case 's': return "80";
    case 'D': return "31";
    case 'E': return "41";
    case 'T': return "101";
    case 'c': return "64";
    default: return "1";
  }
}
}  // namespace

std::string MapText(const MapPlan& s) {
  std::string t = s.neighbours + "\n" + s.title + "\n" + s.exit + "\n" + s.encounter + "\n";
  for (std::size_t y = 0; y < 12; ++y) {
    std::string row = y < s.grid.size() ? s.grid[y] : std::string(20, '.');
    if (row.find(',') != std::string::npos) {
      t += row + "\n";
      continue;
    }
    // Short rows are filled with grass and longer ones cut to twenty cells.
    row.resize(20, '.');
    for (std::size_t x = 0; x < 20; ++x) t += (x ? "," : "") + LegendCell(row[x]);
    t += "\n";
  }
  for (std::size_t i = 0; i < 4; ++i) t += (i < s.entries.size() ? s.entries[i] : "0,0,0,0,0") + "\n";
  for (std::size_t i = 0; i < 6; ++i) t += (i < s.chests.size() ? s.chests[i] : "0,0,0") + "\n";
  t += s.firstEvent + "\n" + s.firstPath + "\n" + s.store + "\n" + s.storePath + "\n";
  for (const auto& [record, path] : s.events) t += record + "\n" + path + "\n";
  return t;
}

}  // namespace nomorika::test
