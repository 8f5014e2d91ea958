// Painting the map picture (641 x 385, tiles of varied colours) in the main window at 1x, 2x
// and 3x through the offscreen Qt binding: what one slide frame's repaint of an enlarged map costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "flow/rpgw_design.h"
#include "platform/clock.h"
#include "platform/qt/qt_host.h"
#include "recording_sound.h"
#include "state/main_window_names.h"

namespace {

using namespace nomorika;

void BM_PaintMap(benchmark::State& state) {
  const int factor = int(state.range(0));
  test::RecordingSound sound;
  SystemClock clock;
  SystemRandom random;
  QtHost host{sound, clock, random};
  host.setWindowScale(factor);
  Form w = MakeRpgw();
  Control& map = w[rpgw::mapw];
  map.visible = true;
  for (int y = 0; y < map.picture->height(); y += 4)
    for (int x = 0; x < map.picture->width(); x += 4) map.picture->box(x, y, 4, 4, rgb(x % 256, y % 256, (x + y) % 256));
  host.show(w);
  QWidget* picture = host.viewOf(w)->findChild<QWidget*>(QString::fromStdString(rpgw::mapw));
  QPixmap target(picture->size());
  for (auto _ : state) {
    picture->render(&target);
    benchmark::DoNotOptimize(target.cacheKey());
  }
  state.SetLabel(std::to_string(picture->width()) + "x" + std::to_string(picture->height()));
}
BENCHMARK(BM_PaintMap)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

// main() is the Qt benchmarks' own (qt_bench_main.cpp).
