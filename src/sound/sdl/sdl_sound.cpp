#include "sound/sdl/sdl_sound.h"

namespace nomorika {

SdlSound::~SdlSound() { close(); }
bool SdlSound::open() { return false; }
long SdlSound::loadWave(const std::string&) { return 0; }
void SdlSound::play(int, long, int) {}
void SdlSound::halt(int) {}
void SdlSound::freeWave(long) {}
void SdlSound::close() {}

}  // namespace nomorika
