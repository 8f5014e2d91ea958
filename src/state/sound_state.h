#pragma once
// The sound layer's state: the mixer session, the wave on each channel, and whether sound is off.
#include <string>
#include <vector>

namespace nomorika {

struct SoundState {
  long mixSession = 0;
  std::vector<long> channelWaves;
  int soundOff = 0;  // True (-1) once opening the mixer failed
  std::string lastEffect;
  // The loudness of the music (channel 1) and the effects (channel 2), 0..100, mute included.
  int musicVolume = 100;
  int effectsVolume = 100;
};

}  // namespace nomorika
