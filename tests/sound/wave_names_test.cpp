// Wave files are found whatever the case of their names in the MCI folder, as every file of the
// game is: the layer asks the mixer for the file as the folder spells it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "scripted_host.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika::test {
namespace {

class WaveNames : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"FBGM.WAV", "Open.Wav", "VBGM.wav", "hbgm.wav", "18.WAV", "Warning.WAV", "16.wav"})
      dir.writeBytes(std::string("MCI/") + name, "RIFF");
    g.dirs.soundDir = mci;
    ASSERT_TRUE(InitSound(g));
    host.soundImpl.calls.clear();
  }
  std::vector<std::string>& calls() { return host.soundImpl.calls; }

  GameDirFixture dir;
  const std::string mci = dir.dir() + "MCI/";
  ScriptedHost host;
  Game g{host};
};

TEST_F(WaveNames, MusicIsLoadedAsTheFolderSpellsIt) {
  struct Case {
    const char* asked;
    const char* onDisk;
  };
  const Case cases[] = {
      {"fbgm.wav", "FBGM.WAV"},   // all upper case
      {"open.wav", "Open.Wav"},   // mixed case
      {"vbgm.wav", "VBGM.wav"},   // the name only
      {"hbgm.wav", "hbgm.wav"},   // already as asked
      {"dbgm.wav", "dbgm.wav"},   // missing: asked for as spelled (the mixer then finds nothing)
      {"WARNING.wav", "Warning.WAV"},  // the case of the request does not matter either
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    calls().clear();
    LoadWave(g, mci + c.asked, 1);
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().back(), "load " + mci + c.onDisk);
  }
}

TEST_F(WaveNames, EffectsAreFoundThroughTheSameLoad) {
  PlayEffect(g, "18");
  PlayEffect(g, "16");  // "16.wav" is on disk as asked
  EXPECT_EQ(host.soundImpl.count("load " + mci + "18.WAV"), 1);
  EXPECT_EQ(host.soundImpl.count("load " + mci + "16.wav"), 1);
  EXPECT_EQ(host.soundImpl.count("play 2"), 2);
}

}  // namespace
}  // namespace nomorika::test
