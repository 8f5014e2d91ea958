/*
 * Links the player's settings in g.settings with the host's settings store and the controls of the
 * settings window. LoadSettings fills g.settings at start-up and passes on the volumes and the
 * window scale. SettingsWindow first shows the current values, then attaches handlers that change
 * a field, apply it and write the settings back. Option groups and value lists are paired by
 * index, so their orders must agree.
 */
#include "flow/settings.h"

#include <span>
#include <string>

#include "dialogs/open_dialog.h"
#include "flow/settw_design.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

template <class T>
int IndexOf(T value, std::span<const T> values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return int(i);
  // A value that is not in the list selects the first option.
  return 0;
}

// False comes first because the first option of both groups using this list, sound on and plain
// words, means the flag is off.
constexpr bool kOffOn[] = {false, true};

void ShowMute(const Game& g, Form& d) {
  chooseOption(d, settw::kSoundOptions, settw::kSoundOptions[g.settings.mute ? 1 : 0]);
}

// The settings window shows what is set now.
void ShowSettings(const Game& g, Form& d) {
  using namespace settw;
  const SettingsState& s = g.settings;
  const struct {
    const char *bar, *value;
    int percent;
  } volumes[] = {{musicVolume, musicValue, s.musicVolume}, {effectsVolume, effectsValue, s.effectsVolume}};
  for (const auto& v : volumes) {
    // Rounds to the nearest step: 74 gives 790 / 100 = 7 and 75 gives 800 / 100 = 8, while the
    // caption keeps the exact percentage.
    d[v.bar].value = (v.percent * kVolumeSteps + 50) / 100;
    d[v.value].caption = std::to_string(v.percent) + "%";
  }
  ShowMute(g, d);
  chooseOption(d, kTimeOptions, kTimeOptions[IndexOf<TimePressure>(s.timePressure, kTimePressures)]);
  chooseOption(d, kSizeOptions, kSizeOptions[IndexOf<int>(s.windowScale, kWindowScales)]);
  chooseOption(d, kWordsOptions, kWordsOptions[s.kindWords ? 1 : 0]);
}

// Each option of `group` sets its value (the same place in `values`) in `field`; a change is
// applied by `apply` and kept.
template <class T, class F>
void WireOptions(Game& g, Form& d, OptionGroup group, std::span<const T> values, T SettingsState::*field, F apply) {
  for (std::size_t i = 0; i < group.size(); ++i) {
    const char* o = group[i];
    // Read without a bounds check, so `values` needs at least as many entries as `group`.
    const T value = values[i];
    d[o].onClick = [&g, &d, group, o, value, field, apply] {
      chooseOption(d, group, o);
      // Choosing the option already in force neither applies nor writes anything.
      if (g.settings.*field == value) return;
      g.settings.*field = value;
      apply();
      WriteSettings(g.host.settingsStore(), g.settings);
    };
  }
}

}  // namespace

void LoadSettings(Game& g) {
  g.settings = ReadSettings(g.host.settingsStore());
  ApplyVolumes(g);
  g.host.setWindowScale(g.settings.windowScale);
}

void SettingsWindow(Game& g) {
  OpenDialog(g, "settw", [&g](Form& d) {
    using namespace settw;
    ShowSettings(g, d);
    const struct {
      const char *bar, *value;
      int SettingsState::*field;
    } volumes[] = {{musicVolume, musicValue, &SettingsState::musicVolume},
                   {effectsVolume, effectsValue, &SettingsState::effectsVolume}};
    for (const auto& v : volumes) {
      d[v.bar].onChange = [&g, &d, v] {
        // Step 7 of 10 becomes 70, so moving the bar stores multiples of ten.
        g.settings.*v.field = d[v.bar].value * 100 / kVolumeSteps;
        d[v.value].caption = std::to_string(g.settings.*v.field) + "%";
        ApplyVolumes(g);
        WriteSettings(g.host.settingsStore(), g.settings);
      };
    }
    WireOptions<bool>(g, d, kSoundOptions, kOffOn, &SettingsState::mute, [&g] { ApplyVolumes(g); });
    // The time and the words are read when a round begins: a change counts from the next round.
    WireOptions<TimePressure>(g, d, kTimeOptions, kTimePressures, &SettingsState::timePressure, [] {});
    WireOptions<int>(g, d, kSizeOptions, kWindowScales, &SettingsState::windowScale,
                     [&g] { g.host.setWindowScale(g.settings.windowScale); });
    WireOptions<bool>(g, d, kWordsOptions, kOffOn, &SettingsState::kindWords, [] {});
    d.keyPreview = true;
    d.onKeyDown = [&g, &d](int code, int) {
      if (code != kMuteKey) return false;
      ToggleMute(g);
      // The key changes the setting without a click, so the two sound options are brought into
      // line here.
      ShowMute(g, d);
      return true;
    };
    d[closeButton].onClick = [&g, &d] { g.host.close(d); };
    d.setFocus(closeButton);
  });
}

}  // namespace nomorika
