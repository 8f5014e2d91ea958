#pragma once
// The real sound backend: SDL2_mixer, audio subsystem only (Qt keeps the window).
// The game's channel numbers are the mixer's channel numbers; each wave is one Mix_Chunk.
#include <map>
#include <string>

#include "sound/sound_backend.h"

struct Mix_Chunk;

namespace nomorika {

class SdlSound : public SoundBackend {
 public:
  SdlSound() = default;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  ~SdlSound() override;

  bool open() override;
  long loadWave(const std::string& path) override;
  void play(int channel, long wave, int loops) override;
  void halt(int channel) override;
  void freeWave(long wave) override;
  void close() override;
  void setVolume(int channel, int percent) override;

  bool isOpen() const { return open_; }

 private:
  bool ensureChannel(int channel);
  // Hands the kept loudness of every allocated channel to the mixer.
  void applyVolumes();

  bool open_ = false;
  int channels_ = 0;
  long nextWave_ = 0;
  std::map<long, Mix_Chunk*> waves_;
  std::map<int, int> volumes_;  // channel -> 0..100, for the channels set so far
};

}  // namespace nomorika
