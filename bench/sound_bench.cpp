// Sound effects as the battle plays them. An effect not loaded yet, through the real SDL2_mixer
// backend with the dummy audio driver: the file found on disk, read (from the page cache after
// the first time), decoded into a chunk, the channel's previous chunk freed, and the new one started.
// What it leaves out: a sound card (the dummy driver mixes into nothing) and a cold disk.
// And replaying an effect that is already on channel 2 (the step and message sounds): the file is
// not read again, so this is the cost of the sound layer itself over a backend that does nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "scripted_host.h"
#include "sound/sdl/sdl_sound.h"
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

class SdlSoundHost : public test::ScriptedHost {
 public:
  SoundBackend& sound() override { return mixer; }
  SdlSound mixer;
};

// Two effects of the battle in turn, so that each play loads its effect anew.
void BM_PlayEffectNotLoaded(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlSoundHost host;
  Game g{host};
  g.dirs.soundDir = std::string(NOMORIKA_GAME_DIR) + "/MCI/";
  if (!InitSound(g)) {
    state.SkipWithError("the mixer did not open");
    return;
  }
  const char* const effects[] = {"3", "24"};  // a right answer, a wrong one
  int k = 0;
  for (auto _ : state) PlayEffect(g, effects[k++ % 2]);
  if (g.sound.channelWaves.size() < 3 || g.sound.channelWaves[2] == 0) state.SkipWithError("no effect was loaded");
  CloseSound(g);
}
BENCHMARK(BM_PlayEffectNotLoaded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
