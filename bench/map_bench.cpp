// Entering a map: reading a full map file (twelve rows of cells, entries, chests, four people)
// and drawing all 240 tiles twice with the figures, sound silent. And one slide frame of a step
// drawn by the rules and painted in the main window through the offscreen Qt binding.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <functional>
#include <memory>

#include "fixtures.h"
#include "flow/rpgw_design.h"
#include "flow/main_window.h"
#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "recording_sound.h"
#include "scripted_host.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace {

using namespace nomorika;

// A map of varied tiles (or the tiles `tile` gives), with monsters unless `monsters` is "0".
std::string FullMap(const std::function<int(int, int)>& tile = {}, const std::string& monsters = "1") {
  std::string t = "51,52,53,54\n\"ベンチの町\"\n0,0\n" + monsters + ",1,2,3,4\n";
  for (int y = 1; y <= 12; ++y) {
    for (int x = 1; x <= 20; ++x) t += (x > 1 ? "," : "") + std::to_string(tile ? tile(x, y) : (x * 7 + y * 3) % 100);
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

// The pixels painted in one window, in window coordinates.
struct PaintedPixels : QObject {
  QWidget* window;
  long long pixels = 0;
  explicit PaintedPixels(QWidget* w) : window(w) { qApp->installEventFilter(this); }
  ~PaintedPixels() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window)
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) pixels += (long long)r.width() * r.height();
    return false;
  }
};

// The main window on the map screen, shown through the offscreen Qt binding: a full map with
// its people, open ground (tile 0) on the hero's row, no monsters.
struct PaintedMapScreen {
  test::GameDirFixture dir;
  test::RecordingSound sound;
  SystemClock clock;
  SystemRandom random;
  std::unique_ptr<QtHost> host;
  std::unique_ptr<Game> game;
  QWidget* window = nullptr;

  PaintedMapScreen() {
    dir.write("MAP2/MAP150.DAT", FullMap([](int x, int y) { return y == 9 ? 0 : (x * 7 + y * 3) % 100; }, "0"));
    host = std::make_unique<QtHost>(sound, clock, random);
    host->frameMillis = 0;
    game = std::make_unique<Game>(*host);
    Game& g = *game;
    g.win.Rpgw = MakeRpgw();
    g.dirs.mapDir = dir.dir() + "MAP2/";
    g.dirs.soundDir = dir.dir() + "MCI/";
    g.pictures.tiles = Surface(512, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 512; ++x) g.pictures.tiles.set(x, y, rgb(x, y * 2, x ^ y));
    g.pictures.figures = Surface(512, 64, rgb(90, 30, 200));
    g.pictures.figureMask = Surface(512, 64, kBlack);
    g.hero.travelMode = 1;
    g.pos.mapName = "150";
    g.pos.heroX = 9;
    g.pos.heroY = 9;
    g.win.Rpgw[rpgw::mapw].visible = true;  // as on the map screen
    host->show(g.win.Rpgw);
    EnterMap(g);
    settle();
    window = host->viewOf(g.win.Rpgw);
  }
  void settle() {
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
  }
};

// A step on open ground, left and right in turn: each of its four slide frames is drawn by the
// rules and painted at once (the frame's pause, without its wait). Time and pixels are per
// slide frame.
void BM_SlideFramePainted(benchmark::State& state) {
  PaintedMapScreen screen;
  Game& g = *screen.game;
  PaintedPixels painted(screen.window);
  int steps = 0;
  for (auto _ : state) {
    DirectionButton(g, steps++ % 2 == 0 ? 2 : 1);
  }
  if (g.pos.heroY != 9 || g.pos.heroX != (steps % 2 == 0 ? 9 : 10) || painted.pixels == 0)
    state.SkipWithError("the hero did not walk to and fro on the screen");
  const double frames = 4.0 * double(steps);
  state.counters["cpu_per_frame"] = benchmark::Counter(4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["px_per_frame"] = frames > 0 ? double(painted.pixels) / frames : 0;
  state.counters["window_px"] = double(screen.window->width() * screen.window->height());
}
BENCHMARK(BM_SlideFramePainted)->Unit(benchmark::kMicrosecond);

// The map's one-second tick on an idle map screen: the hero and the people stepping, drawn by the
// rules, the window brought up to date and painted. Its CPU time per tick, over one second, is
// the share of a core the idle map costs (the X server's side and the wake-up left out).
void BM_AnimationTickPainted(benchmark::State& state) {
  PaintedMapScreen screen;
  Game& g = *screen.game;
  PaintedPixels painted(screen.window);
  long long ticks = 0;
  for (auto _ : state) {
    MapTimerTick(g);
    screen.host->afterEvent();
    screen.settle();
    ++ticks;
  }
  if (painted.pixels == 0) state.SkipWithError("the tick painted nothing");
  state.counters["px_per_tick"] = ticks > 0 ? double(painted.pixels) / double(ticks) : 0;
}
BENCHMARK(BM_AnimationTickPainted)->Unit(benchmark::kMicrosecond);

}  // namespace

// main() is the Qt benchmarks' own (qt_bench_main.cpp).
