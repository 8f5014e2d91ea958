// Replaying an effect that is already on channel 2 (the step and message sounds): the file is
// not read again, so this is the cost of the sound layer itself over a backend that does nothing.
#include <benchmark/benchmark.h>

#include "scripted_host.h"
#include "sound/sound.h"
#include "sound/sound_backend.h"
#include "state/game.h"

namespace {

using namespace nomorika;

// A mixer with a device that accepts everything and plays nothing.
class NullSound : public SoundBackend {
 public:
  bool open() override { return true; }
  long loadWave(const std::string&) override { return ++loads; }
  void play(int, long, int) override { ++plays; }
  void halt(int) override {}
  void freeWave(long) override {}
  void close() override {}
  long loads = 0, plays = 0;
};

class NullSoundHost : public test::ScriptedHost {
 public:
  SoundBackend& sound() override { return mixer; }
  NullSound mixer;
};

void BM_PlayEffectAlreadyLoaded(benchmark::State& state) {
  NullSoundHost host;
  Game g{host};
  g.dirs.soundDir = std::string(NOMORIKA_GAME_DIR) + "/MCI/";
  InitSound(g);
  PlayEffect(g, "18");
  for (auto _ : state) PlayEffect(g, "18");
  if (host.mixer.loads != 1) state.SkipWithError("the effect was read again");
  state.counters["plays"] = static_cast<double>(host.mixer.plays);
}
BENCHMARK(BM_PlayEffectAlreadyLoaded);

}  // namespace

BENCHMARK_MAIN();
