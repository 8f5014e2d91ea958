#pragma once
// A small world that can be finished, written into a fixture game directory: the prover's tests
// break it in one way at a time, and the scripted pupil plays it to the ending.
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "fixtures_maps.h"
#include "fixtures_monsters.h"

namespace nomorika::test {

// A row of twenty cells from a legend of our own: '.' grass, '#' wall, '~' shallows, '^' hills,
// 's' sea, '1' '2' '3' key doors, '4' the sealed door, 'G' the crest gate, 'E' a doorway.
inline std::string Row(const std::string& legend) {
  std::string out;
  for (std::size_t x = 0; x < 20; ++x) {
    const char c = x < legend.size() ? legend[x] : '.';
    const char* code = c == '#' ? "88" : c == '~' ? "74" : c == '^' ? "75" : c == 's' ? "80" : c == '1' ? "31"
                     : c == '2' ? "32" : c == '3' ? "33" : c == '4' ? "34" : c == 'G' ? "35" : c == 'E' ? "41" : "1";
    out += (x ? "," : "") + std::string(code);
  }
  return out;
}

inline std::vector<std::string> Grid(std::vector<std::string> rows) {
  rows.resize(12, "");
  for (std::string& r : rows) r = Row(r);
  return rows;
}

inline std::string Exchange(int kind, const std::string& asksGives) {
  return "\"" + std::to_string(kind) + "\",\"" + asksGives + "/足りないよ+またね\",\"どうぞ+ありがとう\"";
}

// A world that can be finished: the silver key in the first town (101), behind its door on
// field 1 a crest and the merchant of boots, beyond the shallows the way into the cave 201,
// which holds two crests, a star for the fourth and, behind the crest gate, the master.
struct FixtureWorld {
  MapPlan town, field, cave;
  std::vector<std::pair<std::string, MapPlan>> extra;
  std::string chests = "2,1,0\n2,23,0\n2,19,0\n2,24,1\n2,25,0\n";

  FixtureWorld() {
    town.neighbours = "1,0,0,0";
    town.grid = Grid({});
    town.chests = {"3,3,1"};
    field.neighbours = "0,101,0,0";
    std::vector<std::string> rows(12, ".........#......~...");
    rows[5] = ".........1......~.E.";
    field.grid = Grid(rows);
    field.entries = {"19,6,201,10,11"};
    field.chests = {"13,3,2"};
    field.events = {{Exchange(11, "60/27"), Stand(13, 9)}};
    std::vector<std::string> caveRows(12, "");
    caveRows[7] = "#########G##########";
    cave.grid = Grid(caveRows);
    cave.chests = {"3,10,3", "5,10,4", "7,10,5"};
    cave.events = {{Exchange(12, "19/26"), Stand(15, 10)}, {"\"8\",\"\",\"\"", Stand(10, 3)}};
    cave.encounter = "1,1,2,3,34";  // the master poses the problems of monster 34
  }

  void write(const test::GameDirFixture& dir) const {
    std::string items;
    for (int n = 1; n <= 31; ++n) items += "\"道具" + std::to_string(n) + "\"\n";
    dir.write("DATA2/ITEM.DAT", items);
    dir.write("DATA2/TAKARA0.DAT", chests);
    dir.write("MAP2/MAP101.DAT", test::MapText(town));
    dir.write("MAP2/MAP1.DAT", test::MapText(field));
    dir.write("MAP2/MAP201.DAT", test::MapText(cave));
    for (const auto& [n, m] : extra) dir.write("MAP2/MAP" + n + ".DAT", test::MapText(m));
    for (const char* level : {"MON21", "MON22", "MON23"}) dir.write(std::string(level) + "/MON34.DAT", MonsterText());
    std::string speech;
    for (int e = 0; e < 10; ++e) speech += "\"導師のことば" + std::to_string(e) + "\"\n";
    dir.write("DATA2/lastmesg.txt", speech);
    dir.write("DATA2/MESSAGE.DAT", "\"おめでとう\",\"よくやった\"\n");
  }
};

}  // namespace nomorika::test
