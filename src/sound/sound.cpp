#include "sound/sound.h"

#include <algorithm>

#include "base/datafile.h"
#include "sound/sound_backend.h"
#include "state/game.h"

namespace nomorika {

namespace {

constexpr int kMusicChannel = 1;
constexpr int kEffectChannel = 2;
constexpr int kFullVolume = 100;  // as every channel of a newly opened mixer starts

// The one mixer session the backend keeps; the layer only needs to know whether it is open.
constexpr long kSession = 1;

bool HasChannel(const SoundState& s, int channel) {
  return channel >= 0 && channel < static_cast<int>(s.channelWaves.size());
}

// The wave's file as the folder spells it: "fbgm.wav" finds FBGM.WAV, as every file of the game
// is found without regard to case. A path with no folder part is taken as it is.
std::string WaveOnDisk(const std::string& file) {
  const auto slash = file.find_last_of('/');
  if (slash == std::string::npos) return file;
  return findNoCase(file.substr(0, slash + 1), file.substr(slash + 1));
}

}  // namespace

bool InitSound(Game& g) {
  SoundState& s = g.sound;
  if (s.soundOff) return false;
  if (s.mixSession != 0) return true;  // already open: keep its waves
  s.channelWaves.assign(1, 0);
  if (!g.host.sound().open()) {
    g.host.messageBox("サウンドは使用できません", "ノモリカ");
    s.mixSession = 0;
    s.soundOff = kTrue;  // silence for the rest of the run, and no second message
    return false;
  }
  s.mixSession = kSession;
  if (s.musicVolume != kFullVolume) g.host.sound().setVolume(kMusicChannel, s.musicVolume);
  if (s.effectsVolume != kFullVolume) g.host.sound().setVolume(kEffectChannel, s.effectsVolume);
  return true;
}

void StartOpeningMusic(Game& g) {
  if (g.sound.mixSession != 0 || !InitSound(g)) return;
  LoadWave(g, g.dirs.soundDir + "open.wav", 1);
  PlayWave(g, 1, -1);
}

void LoadWave(Game& g, const std::string& file, int channel) {
  SoundState& s = g.sound;
  if (s.soundOff || channel < 0) return;
  if (channel >= static_cast<int>(s.channelWaves.size())) s.channelWaves.resize(channel + 1, 0);
  if (s.channelWaves[channel] != 0) {
    FlushChannel(g, channel);
    g.host.sound().freeWave(s.channelWaves[channel]);
    s.channelWaves[channel] = 0;
  }
  // An unreadable file gives 0: the channel then stays silent.
  s.channelWaves[channel] = g.host.sound().loadWave(WaveOnDisk(file));
}

void PlayWave(Game& g, int channel, int loops) {
  SoundState& s = g.sound;
  if (s.soundOff || !HasChannel(s, channel) || s.mixSession == 0) return;
  if (s.channelWaves[channel] == 0) return;  // nothing (readable) loaded there
  g.host.sound().play(channel, s.channelWaves[channel], loops);
}

void FlushChannel(Game& g, int channel) {
  SoundState& s = g.sound;
  if (s.soundOff || s.mixSession == 0) return;
  g.host.sound().halt(channel);
}

void CloseSound(Game& g) {
  SoundState& s = g.sound;
  if (s.soundOff || s.mixSession == 0) return;
  for (int i = 0; i < static_cast<int>(s.channelWaves.size()); ++i) {
    if (s.channelWaves[i] == 0) continue;
    FlushChannel(g, i);
    g.host.sound().freeWave(s.channelWaves[i]);
    s.channelWaves[i] = 0;  // the handle dies with the session
  }
  g.host.sound().close();
  s.mixSession = 0;
}

void PlayEffect(Game& g, const std::string& name) {
  SoundState& s = g.sound;
  // The same effect again replays the wave already on the channel without reading the file.
  if (name != s.lastEffect) LoadWave(g, g.dirs.soundDir + name + ".wav", kEffectChannel);
  PlayWave(g, kEffectChannel, 0);
  s.lastEffect = name;
}

void SetVolumes(Game& g, int music, int effects) {
  SoundState& s = g.sound;
  s.musicVolume = std::clamp(music, 0, kFullVolume);
  s.effectsVolume = std::clamp(effects, 0, kFullVolume);
  if (s.soundOff || s.mixSession == 0) return;
  g.host.sound().setVolume(kMusicChannel, s.musicVolume);
  g.host.sound().setVolume(kEffectChannel, s.effectsVolume);
}

void ApplyVolumes(Game& g) {
  const SettingsState& s = g.settings;
  SetVolumes(g, s.mute ? 0 : s.musicVolume, s.mute ? 0 : s.effectsVolume);
}

void ToggleMute(Game& g) {
  g.settings.mute = !g.settings.mute;
  ApplyVolumes(g);
  WriteSettings(g.host.settingsStore(), g.settings);
}

void MainWindowResized(Game& g, bool minimised) {
  if (g.sound.mixSession == 0) return;
  if (minimised)
    FlushChannel(g, 1);
  else
    PlayWave(g, 1, -1);
}

}  // namespace nomorika
