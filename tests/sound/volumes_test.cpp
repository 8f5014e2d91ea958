// Volumes and mute through the sound layer over the recording backend: kept before the mixer
// opens and handed to it when it does, applied at once while it is open, and silent with mute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_host.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika::test {
namespace {

class Volumes : public ::testing::Test {
 protected:
  std::vector<std::string>& calls() { return host.soundImpl.calls; }
  ScriptedHost host;
  Game g{host};
};

TEST_F(Volumes, KeptUntilTheMixerOpensThenHandedToIt) {
  SetVolumes(g, 40, 0);
  EXPECT_TRUE(calls().empty());
  ASSERT_TRUE(InitSound(g));
  EXPECT_EQ(calls(), (std::vector<std::string>{"open", "volume 1 40", "volume 2 0"}));
}

TEST_F(Volumes, AppliedAtOnceWhileOpenAndKeptInRange) {
  ASSERT_TRUE(InitSound(g));
  calls().clear();
  SetVolumes(g, 70, 100);
  SetVolumes(g, -3, 250);
  EXPECT_EQ(calls(), (std::vector<std::string>{"volume 1 70", "volume 2 100", "volume 1 0", "volume 2 100"}));
}

TEST_F(Volumes, NothingReachesAMixerThatCannotOpen) {
  host.soundImpl.canOpen = false;
  SetVolumes(g, 10, 10);
  EXPECT_FALSE(InitSound(g));
  SetVolumes(g, 20, 20);
  EXPECT_EQ(calls(), std::vector<std::string>{"open"});
}

TEST_F(Volumes, MuteSilencesBothChannelsAndUnmuteBringsBackTheSetVolumes) {
  g.settings.musicVolume = 60;
  g.settings.effectsVolume = 30;
  ASSERT_TRUE(InitSound(g));
  ApplyVolumes(g);
  calls().clear();
  ToggleMute(g);
  EXPECT_TRUE(g.settings.mute);
  EXPECT_EQ(calls(), (std::vector<std::string>{"volume 1 0", "volume 2 0"}));
  EXPECT_EQ(host.settingsStore().read(settings_key::mute), "true");
  // Waves still load and play while muted: silent, and audible again when unmuted.
  LoadWave(g, "/game/MCI/fbgm.wav", 1);
  PlayWave(g, 1, -1);
  calls().clear();
  ToggleMute(g);
  EXPECT_EQ(calls(), (std::vector<std::string>{"volume 1 60", "volume 2 30"}));
  EXPECT_EQ(host.settingsStore().read(settings_key::mute), "false");
}

}  // namespace
}  // namespace nomorika::test
