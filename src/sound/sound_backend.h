#pragma once
// What the sound layer needs from a mixer: open a device, load waves, play them on numbered
// channels, stop a channel, free and close. The real backend is SDL2_mixer; tests record calls.
#include <string>

namespace nomorika {

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // Opens the device; false when sound cannot be used on this machine (nothing is left open then).
  virtual bool open() = 0;
  // Reads a wave file; 0 when it cannot be read (that sound then stays silent).
  virtual long loadWave(const std::string& path) = 0;
  // Plays `wave` on `channel`: loops -1 repeats without end, 0 plays once, n plays n more times.
  virtual void play(int channel, long wave, int loops) = 0;
  // Stops the channel at once.
  virtual void halt(int channel) = 0;
  // Frees a wave from loadWave (stopping any channel that plays it).
  virtual void freeWave(long wave) = 0;
  // Stops everything and closes the device; harmless when it is not open.
  virtual void close() = 0;
  // The loudness of `channel`, 0 (silent) to 100 (full, as a channel starts); it holds for
  // whatever the channel plays from now on, and across the device being opened again.
  virtual void setVolume(int channel, int percent) { (void)channel, (void)percent; }
};

}  // namespace nomorika
