#pragma once
// The real sound backend: SDL2_mixer, audio subsystem only (Qt keeps the window).
// The game's channel numbers are the mixer's channel numbers; each wave is one Mix_Chunk.
#include <map>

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

  bool isOpen() const { return open_; }

 private:
  bool ensureChannel(int channel);

  bool open_ = false;
  int channels_ = 0;
  long nextWave_ = 0;
  std::map<long, Mix_Chunk*> waves_;
};

}  // namespace nomorika
