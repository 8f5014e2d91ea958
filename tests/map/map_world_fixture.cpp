/*
 * Builds a small game world whose pictures and sounds can be checked exactly. Tiles and figures
 * are plain colours computed from their codes, so one pixel tells what was drawn there, and the
 * sound record is turned back into file names. A test writes its map file first, then calls
 * startOn, and calls mapMode if it needs the map screen's controls.
 */
#include "map_world_fixture.h"

#include "flow/main_window.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "sound/sound.h"

namespace nomorika::test {

namespace {
// Index runs from 0 to 63, so the parts stay within 0 to 255 and no two cells share a colour: 54
// gives 162, 93, 90.
Pixel CellColor(int index) { return rgb(index * 3, 255 - index * 3, 90); }
}  // namespace

// The strip has four rows, so codes 64 apart look alike: 70 falls on cell 6.
Pixel TileColor(int code) { return CellColor(((code / 16) % 4) * 16 + code % 16); }
Pixel FigureColor(int figure) { return rgb(250, (((figure / 16) % 2) * 16 + figure % 16) * 7, 30); }

MapWorldTest::MapWorldTest() {
  InstallMainWindow(g);
  host.show(w);
  g.dirs.mapDir = dir.dir() + "MAP2/";
  g.dirs.soundDir = dir.dir() + "MCI/";

  // Tile code c sits in strip cell (c mod 16, c div 16 mod 4); figure f in (f mod 16, f div 16 mod 2).
  g.pictures.tiles = Surface(512, 128);
  for (int c = 0; c <= kMaxTileCode; ++c) {
    g.tables.tileCol[c] = c % 16;
    g.tables.tileRow[c] = (c / 16) % 4;
  }
  for (int c = 0; c < 64; ++c) fillBox(g.pictures.tiles, (c % 16) * 32, (c / 16) * 32, 32, 32, CellColor(c));
  g.pictures.figures = Surface(512, 64, kBlack);
  g.pictures.figureMask = Surface(512, 64, kWhite);
  for (int f = 0; f <= kMaxFigures; ++f) {
    g.tables.figureCol[f] = f % 16;
    g.tables.figureRow[f] = (f / 16) % 2;
  }
  // Each figure is a 16 x 16 block in the middle of its cell; the rest lets the ground through.
  for (int f = 0; f < 32; ++f) {
    // The block covers pixels 8 to 23 of the cell: 16,16 shows the figure, while 0,0 and 31,31
    // show the ground.
    fillBox(g.pictures.figures, (f % 16) * 32 + 8, (f / 16) * 32 + 8, 16, 16, FigureColor(f));
    fillBox(g.pictures.figureMask, (f % 16) * 32 + 8, (f / 16) * 32 + 8, 16, 16, kBlack);
  }

  for (int k = 1; k <= 31; ++k) g.tables.levelExp[k] = 100000;
  g.hero.heroLevel = 1;
  g.hero.travelMode = 1;
  g.pacing.encounterSteps = 1000;
  g.pos.mapName = "101";
  InitSound(g);
  ResetMapFigures(g);
}

// The map's file must exist already. The hero is marked after LoadMap, which clears the marks, and
// before DrawMap. Setting musicMap starts no sound; it only gives later changes a map to compare
// with.
void MapWorldTest::startOn(const std::string& name, int x, int y) {
  g.pos.mapName = name;
  LoadMap(g, name);
  g.pos.heroX = g.pos.prevX = x;
  g.pos.heroY = g.pos.prevY = y;
  g.map.heroMark[x][y] = 1;
  DrawMap(g);
  g.map.musicMap = name;
}

void MapWorldTest::mapMode() {
  for (const char* c : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "mapw"})
    w[c].visible = true;
  for (const char* b : {"button1", "button2", "button3", "button4"}) w[b].enabled = true;
}

std::vector<std::string> MapWorldTest::effects() const {
  std::vector<std::string> out;
  const std::string prefix = "load " + g.dirs.soundDir;
  // An effect is loaded once and replayed; its plays on channel 2 follow each load or replay.
  std::string current;
  for (const auto& c : host.soundImpl.calls) {
    if (c.rfind(prefix, 0) == 0 && c.find("bgm") == std::string::npos) current = c.substr(prefix.size());
    // The last four characters, .wav, are dropped. If no effect load was seen before, the length
    // wraps round and substr yields an empty name.
    if (c.rfind("play 2 ", 0) == 0) out.push_back(current.substr(0, current.size() - 4));
  }
  return out;
}

std::vector<std::string> MapWorldTest::musicLoads() const {
  std::vector<std::string> out;
  const std::string prefix = "load " + g.dirs.soundDir;
  for (std::size_t i = 0; i < host.soundImpl.calls.size(); ++i) {
    const std::string& c = host.soundImpl.calls[i];
    if (c.rfind(prefix, 0) == 0 && c.find("bgm") != std::string::npos) out.push_back(c.substr(prefix.size()));
  }
  return out;
}

// Cells count from 1 and are 32 pixels wide: cell 6,3 with offset 16,16 is pixel 176,80.
Pixel MapWorldTest::screenAt(int cellX, int cellY, int dx, int dy) const {
  return w["mapw"].picture->screen().at((cellX - 1) * 32 + dx, (cellY - 1) * 32 + dy);
}
Pixel MapWorldTest::keptAt(int cellX, int cellY, int dx, int dy) const {
  return w["mapw"].picture->kept().at((cellX - 1) * 32 + dx, (cellY - 1) * 32 + dy);
}

}  // namespace nomorika::test
