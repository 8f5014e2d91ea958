// Entering a map: reading a full map file (twelve rows of cells, entries, chests, four people)
// and drawing all 240 tiles twice with the figures, sound silent.
#include <benchmark/benchmark.h>

#include "fixtures.h"
#include "flow/rpgw_design.h"
#include "flow/main_window.h"
#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "scripted_host.h"
#include "state/game.h"

namespace {

using namespace nomorika;

std::string FullMap() {
  std::string t = "51,52,53,54\n\"ベンチの町\"\n0,0\n1,1,2,3,4\n";
  for (int y = 1; y <= 12; ++y) {
    for (int x = 1; x <= 20; ++x) t += (x > 1 ? "," : "") + std::to_string((x * 7 + y * 3) % 100);
    t += "\n";
  }
  t += "3,3,201,5,5\n4,4,202,5,5\n0,0,0,0,0\n0,0,0,0,0\n";
  t += "5,5,1\n6,6,2\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n";
  t += "1,\"宿屋\",\"20\"\n2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n";
  t += "2,1,2,3,0,0,0,0,0\n8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8\n";
  t += "3,\"こんにちは\",\"いい天気ですね\"\n10,10,11,10,12,10,12,11,12,12,11,12,10,12,10,11\n";
  t += "6,\"東：森\",\"西：海\"\n15,3,15,3,15,3,15,3,15,3,15,3,15,3,15,3\n";
  return t;
}

void BM_EnterMap(benchmark::State& state) {
  test::GameDirFixture dir;
  dir.write("MAP2/MAP150.DAT", FullMap());
  test::ScriptedHost host;
  Game g{host};
  g.win.Rpgw = MakeRpgw();
  host.show(g.win.Rpgw);
  g.dirs.mapDir = dir.dir() + "MAP2/";
  g.dirs.soundDir = dir.dir() + "MCI/";
  g.pictures.tiles = Surface(512, 128, kWhite);
  g.pictures.figures = Surface(512, 64, kBlack);
  g.pictures.figureMask = Surface(512, 64, kWhite);
  g.hero.travelMode = 1;
  g.pos.heroX = 9;
  g.pos.heroY = 9;
  for (auto _ : state) {
    g.pos.mapName = "150";
    EnterMap(g);
    benchmark::DoNotOptimize(g.win.Rpgw["mapw"].picture->screen().pixels.data());
  }
  if (g.flags.mapAnimating != 1 || g.map.eventKind[4] != "6") state.SkipWithError("the map was not read whole");
}
BENCHMARK(BM_EnterMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
