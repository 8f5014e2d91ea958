#pragma once
// Map files for tests, written from a few strings: every part of the file has a plain default.
#include <string>
#include <utility>
#include <vector>

namespace nomorika::test {

// A path record of eight waypoints.
std::string Path(const std::vector<std::pair<int, int>>& waypoints);
// A figure standing on one cell.
std::string Stand(int x, int y);

struct MapPlan {
  std::string neighbours = "0,0,0,0";  // east, west, north, south
  std::string title = "\"テストの村\"";
  std::string exit = "0,0";
  std::string encounter = "1,1,2,3,4";
  // Twelve rows of twenty legend characters (see MapText); a row holding a comma is taken as
  // it stands. Missing rows are grass.
  std::vector<std::string> grid;
  std::vector<std::string> entries;  // "x,y,map,toX,toY", up to four
  std::vector<std::string> chests;   // "x,y,k", up to six
  std::string firstEvent = "0,\"\",\"\"";
  std::string firstPath = Stand(0, 0);
  std::string store = "0,0,0,0,0,0,0,0,0";
  std::string storePath = Stand(0, 0);
  std::vector<std::pair<std::string, std::string>> events;  // further records with their paths
};

// Legend: '.' grass 1, '#' wall 88, '~' shallows 74, '^' hill 75, 's' sea 80, 'D' door 31,
// 'E' doorway 41, 'T' town 101, 'c' cave floor 64.
std::string MapText(const MapPlan& plan);

}  // namespace nomorika::test
