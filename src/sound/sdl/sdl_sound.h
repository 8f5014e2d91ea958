#pragma once
// The real sound backend: SDL2_mixer, audio subsystem only (Qt keeps the window).
#include "sound/sound_backend.h"

namespace nomorika {

class SdlSound : public SoundBackend {
 public:
  ~SdlSound() override;
  bool open() override;
  long loadWave(const std::string& path) override;
  void play(int channel, long wave, int loops) override;
  void halt(int channel) override;
  void freeWave(long wave) override;
  void close() override;

 private:
  bool open_ = false;
};

}  // namespace nomorika
