#pragma once
// The player's settings: volumes and mute, how long a round may take, the window's size and
// the words the monsters use. The defaults are the game as written. They are kept as plain
// texts under the keys below; a missing, foreign or out-of-range text gives the default.
#include "platform/settings_store.h"

namespace nomorika {

// ふつう: the monster files' limits; ゆっくり: doubled; 時間制限なし: no countdown at all.
enum class TimePressure { Normal, Slow, None };

struct SettingsState {
  int musicVolume = 100;    // 0..100
  int effectsVolume = 100;  // 0..100
  bool mute = false;
  TimePressure timePressure = TimePressure::Normal;
  int windowScale = 1;  // 1, 2 or 3 times the design, 0 for full screen
  bool kindWords = false;  // encouraging remarks instead of the scolding ones
};

// The choices in the order the settings window offers them.
inline constexpr TimePressure kTimePressures[] = {TimePressure::Normal, TimePressure::Slow, TimePressure::None};
inline constexpr int kWindowScales[] = {1, 2, 3, 0};

namespace settings_key {
inline constexpr const char* musicVolume = "sound/music_volume";  // "0".."100"
inline constexpr const char* effectsVolume = "sound/effects_volume";  // "0".."100"
inline constexpr const char* mute = "sound/mute";  // "true", "false"
inline constexpr const char* timePressure = "battle/time_pressure";  // "normal", "slow", "none"
inline constexpr const char* windowScale = "window/scale";  // "1", "2", "3", "full"
inline constexpr const char* kindWords = "battle/kind_words";  // "true", "false"
}  // namespace settings_key

SettingsState ReadSettings(SettingsStore& store);
// Writes every setting and flushes the store.
void WriteSettings(SettingsStore& store, const SettingsState& s);

}  // namespace nomorika
