#pragma once
// Small map worlds for the map tests: maps written from a few strings into a game directory,
// strips whose every cell has its own colour, and the main window wired as in the game.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "scripted_host.h"
#include "state/game.h"

namespace nomorika::test {

// A path record of eight waypoints.
std::string Path(const std::vector<std::pair<int, int>>& waypoints);
// A figure standing on one cell.
std::string Stand(int x, int y);

struct MapSpec {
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
std::string MapText(const MapSpec& spec);

// Distinct colours of the strips' cells, for pixel checks.
Pixel TileColor(int code);
Pixel FigureColor(int figure);

class MapWorldTest : public ::testing::Test {
 protected:
  MapWorldTest();

  GameDirFixture dir;
  ScriptedHost host;
  Game g{host};
  Form& w = g.win.Rpgw;
  std::vector<std::string> pending;  // the places the map called, in order

  void writeMap(const std::string& name, const MapSpec& spec) { dir.write("MAP2/MAP" + name + ".DAT", MapText(spec)); }
  // Loads `name`, puts the hero on (x, y) and draws, as the start of an adventure does.
  void startOn(const std::string& name, int x, int y);
  // Switches the map into the map screen: commands shown, direction buttons enabled.
  void mapMode();
  // The effects played, by name ("18"), in order.
  std::vector<std::string> effects() const;
  // The music files loaded on channel 1, in order.
  std::vector<std::string> musicLoads() const;
  Pixel screenAt(int cellX, int cellY, int dx, int dy) const;
  Pixel keptAt(int cellX, int cellY, int dx, int dy) const;
};

}  // namespace nomorika::test
