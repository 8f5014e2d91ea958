// The player's settings through the scripted host: read at start-up and applied, changed in the
// settings window (from the setup screen and from the map) and written back at once, and kept
// for the next start; anything foreign in the kept values gives the defaults.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/settw_design.h"
#include "flow_fixture.h"
#include "sound/sound.h"
#include "state/main_window_names.h"

namespace nomorika {
namespace {

using test::FlowTest;
using test::ScriptedHost;
namespace key_ = settings_key;

// Every setting in one line, to compare whole states.
std::string Described(const SettingsState& s) {
  return "music " + std::to_string(s.musicVolume) + ", effects " + std::to_string(s.effectsVolume) + ", mute " +
         std::to_string(s.mute) + ", time " + std::to_string(int(s.timePressure)) + ", scale " +
         std::to_string(s.windowScale) + ", kind " + std::to_string(s.kindWords);
}

class SettingsTest : public FlowTest {
 protected:
  SettingsStore& store() { return host.settingsStore(); }
  std::string kept(const char* k) { return store().read(k).value_or("(none)"); }
  std::vector<std::string> volumeCalls() const {
    std::vector<std::string> out;
    for (const std::string& c : host.soundImpl.calls)
      if (c.rfind("volume ", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(SettingsTest, KeptSettingsAreReadAtStartAndApplied) {
  store().write(key_::musicVolume, "40");
  store().write(key_::effectsVolume, "70");
  store().write(key_::mute, "false");
  store().write(key_::timePressure, "slow");
  store().write(key_::windowScale, "2");
  store().write(key_::kindWords, "true");
  StartUp(g, dir.dir());
  EXPECT_EQ(Described(g.settings), "music 40, effects 70, mute 0, time 1, scale 2, kind 1");
  // The volumes reach the mixer as soon as it is open, before the opening music plays.
  const auto& calls = host.soundImpl.calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "open");
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 3),
            (std::vector<std::string>{"volume 1 40", "volume 2 70"}));
  EXPECT_EQ(host.windowScales, std::vector<int>{2});
}

TEST_F(SettingsTest, NothingKeptIsTheGameAsWritten) {
  StartUp(g, dir.dir());
  EXPECT_EQ(Described(g.settings), "music 100, effects 100, mute 0, time 0, scale 1, kind 0");
  EXPECT_TRUE(volumeCalls().empty());  // full volume is how the mixer starts
  EXPECT_EQ(host.windowScales, std::vector<int>{1});
}

// Values a hand, another program or an older version may have left: each gives its default,
// and the others are still read.
TEST_F(SettingsTest, ForeignValuesFallBackToTheDefaults) {
  const struct {
    const char* key;
    std::vector<const char*> values;
  } cases[] = {
      {key_::musicVolume, {"", "abc", "-5", "101", "1e2", " 50", "50.5", "0x10", "1000", "٣"}},
      {key_::effectsVolume, {"", "full", "-0", "+10", "100%", "9999999999999999999999"}},
      {key_::mute, {"", "yes", "1", "TRUE", "true "}},
      {key_::timePressure, {"", "fast", "NORMAL", "0", "ゆっくり"}},
      {key_::windowScale, {"", "0", "4", "2.0", "full screen", "-1", "1x"}},
      {key_::kindWords, {"", "on", "True", "\xff\xfe"}},
  };
  for (const auto& c : cases) {
    for (const char* v : c.values) {
      SCOPED_TRACE(std::string(c.key) + " = \"" + v + "\"");
      MemorySettings kept;
      kept.write(key_::musicVolume, "30");
      kept.write(key_::kindWords, "true");
      kept.write(c.key, v);
      SettingsState want;  // the defaults, but for the two good values not broken here
      if (std::string(c.key) != key_::musicVolume) want.musicVolume = 30;
      if (std::string(c.key) != key_::kindWords) want.kindWords = true;
      EXPECT_EQ(Described(ReadSettings(kept)), Described(want));
    }
  }
}

// A change writes every setting, then makes them lasting once (one file write in the real
// program), so a program ended at any moment keeps the whole change.
TEST(SettingsStore, WritingAllSettingsFlushesOnce) {
  struct Counting : MemorySettings {
    int writesBeforeFlush = -1, flushes = 0;
    void flush() override {
      if (flushes++ == 0) writesBeforeFlush = int(values.size());
    }
  } store;
  WriteSettings(store, SettingsState{});
  EXPECT_EQ(store.flushes, 1);
  EXPECT_EQ(store.writesBeforeFlush, 6);
  EXPECT_EQ(Described(ReadSettings(store)), Described(SettingsState{}));
}

TEST_F(SettingsTest, TheWindowFromTheSetupScreenAppliesAndKeepsEachChangeAtOnce) {
  StartUp(g, dir.dir());
  host.soundImpl.calls.clear();
  host.windowScales.clear();
  using namespace settw;
  std::vector<std::string> log;  // what was applied and kept after each change
  auto note = [&] {
    log.push_back(std::to_string(g.settings.musicVolume) + "/" + kept(key_::musicVolume) + " " +
                  std::to_string(g.settings.effectsVolume) + "/" + kept(key_::effectsVolume));
  };
  host.then("settw", [&](Form& d) {
    // It opens showing what is set: the game as written.
    EXPECT_EQ(d[musicVolume].value, kVolumeSteps);
    EXPECT_EQ(d[musicValue].caption, "100%");
    EXPECT_EQ(chosenOption(d, kSoundOptions), 0);
    EXPECT_EQ(chosenOption(d, kTimeOptions), 0);
    EXPECT_EQ(chosenOption(d, kSizeOptions), 0);
    EXPECT_EQ(chosenOption(d, kWordsOptions), 0);
    EXPECT_EQ(d.focus, closeButton);
    moveScroll(d, musicVolume, 3);
    EXPECT_EQ(d[musicValue].caption, "30%");
    note();
    moveScroll(d, effectsVolume, 6);
    note();
    clickControl(d, soundOff);
    EXPECT_EQ(kept(key_::mute), "true");
    EXPECT_EQ(chosenOption(d, kSoundOptions), 1);
    clickControl(d, timeNone);
    EXPECT_EQ(kept(key_::timePressure), "none");
    clickControl(d, sizeFull);
    EXPECT_EQ(kept(key_::windowScale), "full");
    clickControl(d, size3);
    EXPECT_EQ(kept(key_::windowScale), "3");
    clickControl(d, wordsKind);
    EXPECT_EQ(kept(key_::kindWords), "true");
    EXPECT_EQ(chosenOption(d, kWordsOptions), 1);
    EXPECT_EQ(chosenOption(d, kTimeOptions), 2);
    EXPECT_TRUE(pressKey(d, key::Escape));  // every change is already made: Escape only closes
  });
  w.setFocus(rpgw::settei);
  EXPECT_TRUE(pressKey(w, key::Enter));  // the button, reached by the keyboard
  ASSERT_TRUE(host.script.empty());
  EXPECT_EQ(host.modalShown, std::vector<std::string>{"settw"});
  EXPECT_EQ(log, (std::vector<std::string>{"30/30 100/100", "30/30 60/60"}));
  EXPECT_EQ(volumeCalls(), (std::vector<std::string>{"volume 1 30", "volume 2 100", "volume 1 30", "volume 2 60",
                                                     "volume 1 0", "volume 2 0"}));
  EXPECT_EQ(host.windowScales, (std::vector<int>{0, 3}));

  // The next start finds them all.
  ScriptedHost next;
  next.keepSettingsIn(store());
  Game again(next);
  StartUp(again, dir.dir());
  EXPECT_EQ(Described(again.settings), "music 30, effects 60, mute 1, time 2, scale 3, kind 1");
  EXPECT_EQ(next.windowScales, std::vector<int>{3});
  const auto& calls = next.soundImpl.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "volume 1 0"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "volume 2 0"), calls.end());
}

TEST_F(SettingsTest, TheSettingsButtonBelongsToTheSetupScreenOnly) {
  writeBook(1, "たろう");
  StartUp(g, dir.dir());
  EXPECT_TRUE(w[rpgw::settei].visible);
  EXPECT_EQ(w[rpgw::settei].caption, "設定");
  clickListLine(w, rpgw::List1, 0);
  host.then("okw", [](Form& f) { clickControl(f, "Command1"); });
  clickControl(w, rpgw::ok);
  ASSERT_TRUE(w[rpgw::mapw].visible);
  EXPECT_FALSE(w[rpgw::settei].visible);
}

// On the map the settings have a key of their own, in either case and in kana input, and F9
// mutes and unmutes at once.
TEST_F(SettingsTest, OnTheMapOOpensTheWindowAndF9Mutes) {
  writeBook(1, "たろう");
  beginAdventure(0, "たろう");
  for (int code : {int('O'), int('o'), 215}) {
    SCOPED_TRACE(code);
    host.modalShown.clear();
    host.then("settw", [](Form& d) { clickControl(d, settw::closeButton); });
    EXPECT_TRUE(pressKey(w, code));
    releaseKey(w, code);
    EXPECT_EQ(host.modalShown, std::vector<std::string>{"settw"});
  }
  host.soundImpl.calls.clear();
  EXPECT_TRUE(pressKey(w, kMuteKey));
  releaseKey(w, kMuteKey);
  EXPECT_TRUE(g.settings.mute);
  EXPECT_EQ(kept(key_::mute), "true");
  EXPECT_TRUE(pressKey(w, kMuteKey));
  releaseKey(w, kMuteKey);
  EXPECT_FALSE(g.settings.mute);
  EXPECT_EQ(kept(key_::mute), "false");
  EXPECT_EQ(volumeCalls(), (std::vector<std::string>{"volume 1 0", "volume 2 0", "volume 1 100", "volume 2 100"}));
  // F9 in the settings window too, which then shows the change.
  host.then("settw", [&](Form& d) {
    EXPECT_TRUE(pressKey(d, kMuteKey));
    EXPECT_EQ(chosenOption(d, settw::kSoundOptions), 1);
    clickControl(d, settw::closeButton);
  });
  EXPECT_TRUE(pressKey(w, 'O'));
  EXPECT_TRUE(g.settings.mute);
}

}  // namespace
}  // namespace nomorika
