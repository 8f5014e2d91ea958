/*
 * Carries the settings between SettingsState and the texts of a SettingsStore. Settings with a few
 * fixed values go through one table for both directions, so what WriteSettings puts down
 * ReadSettings recognises; the volumes travel as decimal numbers.
 */
#include "state/settings_state.h"

#include <optional>
#include <span>
#include <string>

namespace nomorika {

namespace {

// A setting whose value is one of a few, with the text kept for each.
template <class T>
struct Choice {
  const char* text;
  T value;
};

// The first entry of each table is also what ChoiceText writes for a value not listed.
constexpr Choice<bool> kYesNo[] = {{"false", false}, {"true", true}};
constexpr Choice<TimePressure> kTimeTexts[] = {
    {"normal", TimePressure::Normal}, {"slow", TimePressure::Slow}, {"none", TimePressure::None}};
constexpr Choice<int> kScaleTexts[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"full", 0}};

template <class T>
T Chosen(const std::optional<std::string>& text, std::span<const Choice<T>> choices, T fallback) {
  // The match is exact, so "True" or a text with a blank gives the fallback.
  if (text)
    for (const Choice<T>& c : choices)
      if (*text == c.text) return c.value;
  return fallback;
}

template <class T>
const char* ChoiceText(T value, std::span<const Choice<T>> choices) {
  for (const Choice<T>& c : choices)
    if (c.value == value) return c.text;
  return choices.front().text;
}

// A volume in percent: plain decimal digits, 0 to 100.
int Percent(const std::optional<std::string>& text, int fallback) {
  // Three characters at most keep v at 999 or below. "007" reads as 7, while "+5" and "101" give
  // the fallback.
  if (!text || text->empty() || text->size() > 3) return fallback;
  int v = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return fallback;
    v = v * 10 + (c - '0');
  }
  return v > 100 ? fallback : v;
}

}  // namespace

SettingsState ReadSettings(SettingsStore& store) {
  using namespace settings_key;
  // The fresh state holds the defaults and each is passed as its own fallback, so one bad text
  // leaves the other settings alone.
  SettingsState s;
  s.musicVolume = Percent(store.read(musicVolume), s.musicVolume);
  s.effectsVolume = Percent(store.read(effectsVolume), s.effectsVolume);
  // The type is spelled out because it cannot be deduced from an array passed as a span.
  s.mute = Chosen<bool>(store.read(mute), kYesNo, s.mute);
  s.timePressure = Chosen<TimePressure>(store.read(timePressure), kTimeTexts, s.timePressure);
  s.windowScale = Chosen<int>(store.read(windowScale), kScaleTexts, s.windowScale);
  s.kindWords = Chosen<bool>(store.read(kindWords), kYesNo, s.kindWords);
  return s;
}

void WriteSettings(SettingsStore& store, const SettingsState& s) {
  using namespace settings_key;
  // Volumes are written unchecked; one outside 0 to 100 would come back as the default.
  store.write(musicVolume, std::to_string(s.musicVolume));
  store.write(effectsVolume, std::to_string(s.effectsVolume));
  store.write(mute, ChoiceText<bool>(s.mute, kYesNo));
  store.write(timePressure, ChoiceText<TimePressure>(s.timePressure, kTimeTexts));
  store.write(windowScale, ChoiceText<int>(s.windowScale, kScaleTexts));
  store.write(kindWords, ChoiceText<bool>(s.kindWords, kYesNo));
  store.flush();
}

}  // namespace nomorika
