#pragma once
// The settings window: volumes and mute, the time a round may take, the window's size and the
// monsters' words. Every choice takes effect at once; one button closes it.
#include <memory>

#include "platform/form.h"

namespace nomorika {

namespace settw {
inline constexpr const char* musicLabel = "musicLabel";  // "音楽の音量"
inline constexpr const char* musicVolume = "musicVolume";  // a scroll bar, 0..10
inline constexpr const char* musicValue = "musicValue";
inline constexpr const char* effectsLabel = "effectsLabel";  // "効果音の音量"
inline constexpr const char* effectsVolume = "effectsVolume";
inline constexpr const char* effectsValue = "effectsValue";
inline constexpr const char* soundOn = "soundOn";  // "音を出す"
inline constexpr const char* soundOff = "soundOff";  // "消音（F9）"
inline constexpr const char* timeNormal = "timeNormal";  // "ふつう"
inline constexpr const char* timeSlow = "timeSlow";  // "ゆっくり"
inline constexpr const char* timeNone = "timeNone";  // "時間制限なし"
inline constexpr const char* size1 = "size1";  // "1×"
inline constexpr const char* size2 = "size2";
inline constexpr const char* size3 = "size3";
inline constexpr const char* sizeFull = "sizeFull";  // "全画面"
inline constexpr const char* wordsPlain = "wordsPlain";  // "ふつう"
inline constexpr const char* wordsKind = "wordsKind";  // "やさしいことば"
inline constexpr const char* closeButton = "closeButton";  // "閉じる"

// The option groups, in the order of their choices.
inline constexpr const char* kSoundOptions[] = {soundOn, soundOff};
inline constexpr const char* kTimeOptions[] = {timeNormal, timeSlow, timeNone};
inline constexpr const char* kSizeOptions[] = {size1, size2, size3, sizeFull};
inline constexpr const char* kWordsOptions[] = {wordsPlain, wordsKind};
// A volume's scroll bar counts tenths.
constexpr int kVolumeSteps = 10;
}  // namespace settw

std::unique_ptr<Form> MakeSettw();

}  // namespace nomorika
