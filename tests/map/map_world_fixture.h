#pragma once
// Small map worlds for the map tests: maps written from a few strings into a game directory,
// strips whose every cell has its own colour, and the main window wired as in the game.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "fixtures_maps.h"
#include "scripted_host.h"
#include "state/game.h"

namespace nomorika::test {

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

  void writeMap(const std::string& name, const MapPlan& plan) { dir.write("MAP2/MAP" + name + ".DAT", MapText(plan)); }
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
