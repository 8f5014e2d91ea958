// One change of the settings as the real program keeps it: every setting written through
// QSettings to its INI file and flushed (what each click in the settings window costs), and the
// settings read at start-up. The file lies under /tmp; the window and the mixer are left out.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/qt/qt_settings.h"
#include "state/settings_state.h"

namespace {

using namespace nomorika;

void BM_WriteOneChange(benchmark::State& state) {
  QTemporaryDir dir;
  QtSettingsStore store(dir.filePath("nomorika.ini"));
  SettingsState s;
  int n = 0;
  for (auto _ : state) {
    s.musicVolume = (++n % 11) * 10;
    WriteSettings(store, s);
  }
}
BENCHMARK(BM_WriteOneChange)->Unit(benchmark::kMicrosecond);

void BM_ReadAtStart(benchmark::State& state) {
  QTemporaryDir dir;
  {
    QtSettingsStore store(dir.filePath("nomorika.ini"));
    SettingsState s;
    s.timePressure = TimePressure::Slow;
    WriteSettings(store, s);
  }
  for (auto _ : state) {
    QtSettingsStore store(dir.filePath("nomorika.ini"));
    benchmark::DoNotOptimize(ReadSettings(store));
  }
}
BENCHMARK(BM_ReadAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
