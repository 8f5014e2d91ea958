#include "sound/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

namespace nomorika {

namespace {
// Music on 1 and effects on 2, with 0 spare: the game's channel numbers used as they are.
constexpr int kFirstChannels = 4;
constexpr int kMostChannels = 64;

// With NOMORIKA_MIXER_TRACE set, every loudness handed to the mixer is read back from it and
// written to standard error, so a run without speakers can show what would be heard.
void TraceVolume(int channel) {
  static const bool on = std::getenv("NOMORIKA_MIXER_TRACE") != nullptr;
  if (on) std::fprintf(stderr, "nomorika: mixer channel %d volume %d of %d\n", channel, Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}
}  // namespace

SdlSound::~SdlSound() { close(); }

bool SdlSound::open() {
  if (open_) return true;
  // Qt owns the process's signals; SDL must not take over Ctrl-C.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
  // SDL_Init can succeed on a machine with no device; opening the device is the real test.
  // The game's waves are 22050 Hz mono; opening at that rate spares a conversion on every load.
  if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels_ = Mix_AllocateChannels(kFirstChannels);
  open_ = true;
  applyVolumes();
  return true;
}

bool SdlSound::ensureChannel(int channel) {
  if (!open_ || channel < 0 || channel >= kMostChannels) return false;
  if (channel >= channels_) {
    channels_ = Mix_AllocateChannels(channel + 1);
    applyVolumes();
  }
  return channel < channels_;
}

void SdlSound::setVolume(int channel, int percent) {
  if (channel < 0 || channel >= kMostChannels) return;
  volumes_[channel] = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (!ensureChannel(channel)) return;  // closed: applied when the device opens
  Mix_Volume(channel, volumes_[channel] * MIX_MAX_VOLUME / 100);
  TraceVolume(channel);
}

void SdlSound::applyVolumes() {
  if (!open_) return;
  for (const auto& [channel, percent] : volumes_) {
    if (channel >= channels_) continue;
    Mix_Volume(channel, percent * MIX_MAX_VOLUME / 100);
    TraceVolume(channel);
  }
}

long SdlSound::loadWave(const std::string& path) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) return 0;  // missing or unreadable: that sound stays silent
  waves_[++nextWave_] = chunk;
  return nextWave_;
}

void SdlSound::play(int channel, long wave, int loops) {
  auto it = waves_.find(wave);
  if (it == waves_.end() || !ensureChannel(channel)) return;
  // SDL's loops count the extra plays, as the game's do: -1 without end, 0 once.
  Mix_PlayChannel(channel, it->second, loops < -1 ? -1 : loops);
}

void SdlSound::halt(int channel) {
  if (!open_ || channel < 0 || channel >= channels_) return;
  Mix_HaltChannel(channel);
}

void SdlSound::freeWave(long wave) {
  auto it = waves_.find(wave);
  if (it == waves_.end()) return;
  Mix_FreeChunk(it->second);  // also halts any channel still playing it
  waves_.erase(it);
}

void SdlSound::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : waves_) Mix_FreeChunk(chunk);
  waves_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channels_ = 0;
  open_ = false;
}

}  // namespace nomorika

