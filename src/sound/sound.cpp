#include "sound/sound.h"

#include "state/game.h"

namespace nomorika {

// Silent until the sound layer is built.
bool InitSound(Game&) { return false; }
void LoadWave(Game&, const std::string&, int) {}
void PlayWave(Game&, int, int) {}
void FlushChannel(Game&, int) {}
void CloseSound(Game&) {}
void PlayEffect(Game&, const std::string&) {}

}  // namespace nomorika
