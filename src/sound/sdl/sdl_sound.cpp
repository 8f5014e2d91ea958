#include "sound/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace nomorika {

namespace {

// The mixer library is loaded when the device is first opened, not when the program starts:
// with the decoders and sound servers it brings, it is some fifty libraries the first window
// need not wait for. A machine without it simply has no sound.
#define NOMORIKA_MIXER_CALLS(X)                                                                    \
  X(SDL_SetHint) X(SDL_Init) X(SDL_QuitSubSystem) X(SDL_RWFromFile) X(Mix_OpenAudio)             \
  X(Mix_AllocateChannels) X(Mix_Volume) X(Mix_LoadWAV_RW) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) \
  X(Mix_FreeChunk) X(Mix_CloseAudio)

struct MixerLibrary {
#define NOMORIKA_MIXER_POINTER(name) decltype(&::name) name = nullptr;
  NOMORIKA_MIXER_CALLS(NOMORIKA_MIXER_POINTER)
#undef NOMORIKA_MIXER_POINTER
  bool complete = false;
};

// The library once loaded, or null where it cannot be (then every open fails).
const MixerLibrary* Mixer() {
  static const MixerLibrary lib = [] {
    MixerLibrary m;
    void* handle = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return m;
    m.complete = true;
#define NOMORIKA_MIXER_FIND(name)                                      \
  m.name = reinterpret_cast<decltype(m.name)>(::dlsym(handle, #name)); \
  m.complete = m.complete && m.name != nullptr;
    NOMORIKA_MIXER_CALLS(NOMORIKA_MIXER_FIND)
#undef NOMORIKA_MIXER_FIND
    return m;
  }();
  return lib.complete ? &lib : nullptr;
}

// Music on 1 and effects on 2, with 0 spare: the game's channel numbers used as they are.
constexpr int kFirstChannels = 4;
constexpr int kMostChannels = 64;

// With NOMORIKA_MIXER_TRACE set, every loudness handed to the mixer is read back from it and
// written to standard error, so a run without speakers can show what would be heard.
void TraceVolume(int channel) {
  static const bool on = std::getenv("NOMORIKA_MIXER_TRACE") != nullptr;
  if (on) std::fprintf(stderr, "nomorika: mixer channel %d volume %d of %d\n", channel, Mixer()->Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}
}  // namespace

SdlSound::~SdlSound() { close(); }

bool SdlSound::open() {
  if (open_) return true;
  if (Mixer() == nullptr) return false;
  // Qt owns the process's signals; SDL must not take over Ctrl-C.
  Mixer()->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (Mixer()->SDL_Init(SDL_INIT_AUDIO) != 0) return false;
  // SDL_Init can succeed on a machine with no device; opening the device is the real test.
  // The game's waves are 22050 Hz mono; opening at that rate spares a conversion on every load.
  if (Mixer()->Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Mixer()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels_ = Mixer()->Mix_AllocateChannels(kFirstChannels);
  open_ = true;
  applyVolumes();
  return true;
}

bool SdlSound::ensureChannel(int channel) {
  if (!open_ || channel < 0 || channel >= kMostChannels) return false;
  if (channel >= channels_) {
    channels_ = Mixer()->Mix_AllocateChannels(channel + 1);
    applyVolumes();
  }
  return channel < channels_;
}

void SdlSound::setVolume(int channel, int percent) {
  if (channel < 0 || channel >= kMostChannels) return;
  volumes_[channel] = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (!ensureChannel(channel)) return;  // closed: applied when the device opens
  Mixer()->Mix_Volume(channel, volumes_[channel] * MIX_MAX_VOLUME / 100);
  TraceVolume(channel);
}

void SdlSound::applyVolumes() {
  if (!open_) return;
  for (const auto& [channel, percent] : volumes_) {
    if (channel >= channels_) continue;
    Mixer()->Mix_Volume(channel, percent * MIX_MAX_VOLUME / 100);
    TraceVolume(channel);
  }
}

long SdlSound::loadWave(const std::string& path) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Mixer()->Mix_LoadWAV_RW(Mixer()->SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (chunk == nullptr) return 0;  // missing or unreadable: that sound stays silent
  waves_[++nextWave_] = chunk;
  return nextWave_;
}

void SdlSound::play(int channel, long wave, int loops) {
  auto it = waves_.find(wave);
  if (it == waves_.end() || !ensureChannel(channel)) return;
  // SDL's loops count the extra plays, as the game's do: -1 without end, 0 once.
  Mixer()->Mix_PlayChannelTimed(channel, it->second, loops < -1 ? -1 : loops, -1);
}

void SdlSound::halt(int channel) {
  if (!open_ || channel < 0 || channel >= channels_) return;
  Mixer()->Mix_HaltChannel(channel);
}

void SdlSound::freeWave(long wave) {
  auto it = waves_.find(wave);
  if (it == waves_.end()) return;
  Mixer()->Mix_FreeChunk(it->second);  // also halts any channel still playing it
  waves_.erase(it);
}

void SdlSound::close() {
  if (!open_) return;
  Mixer()->Mix_HaltChannel(-1);
  for (auto& [id, chunk] : waves_) Mixer()->Mix_FreeChunk(chunk);
  waves_.clear();
  Mixer()->Mix_CloseAudio();
  Mixer()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channels_ = 0;
  open_ = false;
}

}  // namespace nomorika

