// The sound layer over the recording backend: what reaches the mixer, and what does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_host.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika::test {
namespace {

// Each test calls the free functions of sound/sound.h on a Game whose ScriptedHost logs every
// mixer call as text, then checks that log, the state in g.sound and the messages shown to the
// player. Log lines read "load path", "play channel wave loops", "halt channel" and "free wave".
// Wave numbers rise by one with each successful load, so an expected line depends on the loads
// before it. Tests that need a session call open() first; the others check what happens without
// one.
class SoundLayer : public ::testing::Test {
 protected:
  void SetUp() override { g.dirs.soundDir = "/game/MCI/"; }
  // Opens the mixer and forgets the calls made so far.
  void open() {
    ASSERT_TRUE(InitSound(g));
    mixer().calls.clear();
  }
  RecordingSound& mixer() { return host.soundImpl; }
  std::vector<std::string>& calls() { return host.soundImpl.calls; }

  // Members are built in the order they are declared, so the host must stay above the Game that is
  // constructed from it.
  ScriptedHost host;
  Game g{host};
};

TEST_F(SoundLayer, OpeningStartsWithOneEmptyChannelAndNoMessage) {
  EXPECT_TRUE(InitSound(g));
  EXPECT_NE(g.sound.mixSession, 0);
  // The list is indexed by channel number and 0 means no wave, so channel 0 exists but has nothing
  // to play.
  EXPECT_EQ(g.sound.channelWaves, std::vector<long>{0});
  EXPECT_EQ(g.sound.soundOff, 0);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(calls(), std::vector<std::string>{"open"});
}

TEST_F(SoundLayer, FailureTellsThePlayerOnceThenEverythingIsSilent) {
  mixer().canOpen = false;
  EXPECT_FALSE(InitSound(g));
  EXPECT_FALSE(InitSound(g));  // a second try neither opens nor tells again
  ASSERT_EQ(host.messages, std::vector<std::string>{"ノモリカ: サウンドは使用できません"});
  // The failed opening sets this flag to -1, which is how the second InitSound returns false
  // without another "open" in the log.
  EXPECT_EQ(g.sound.soundOff, -1);
  EXPECT_EQ(g.sound.mixSession, 0);
  EXPECT_EQ(calls(), std::vector<std::string>{"open"});
}

TEST_F(SoundLayer, WithSoundOffNoOperationReachesTheMixer) {
  // The flag is set by hand while the mixer could still open, so the silence below comes from the
  // flag alone and there is no failure to report.
  g.sound.soundOff = -1;
  EXPECT_FALSE(InitSound(g));
  LoadWave(g, "/game/MCI/fbgm.wav", 1);
  PlayWave(g, 1, -1);
  FlushChannel(g, 1);
  PlayEffect(g, "16");
  PlayEffect(g, "3");
  MainWindowResized(g, true);
  MainWindowResized(g, false);
  CloseSound(g);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SoundLayer, LoadingGrowsTheChannelListAndReplacesTheOldWave) {
  open();
  LoadWave(g, "/game/MCI/open.wav", 1);
  EXPECT_EQ(g.sound.channelWaves, (std::vector<long>{0, 1}));
  LoadWave(g, "/game/MCI/3.wav", 2);
  EXPECT_EQ(g.sound.channelWaves, (std::vector<long>{0, 1, 2}));
  PlayWave(g, 1, -1);
  LoadWave(g, "/game/MCI/fbgm.wav", 1);
  // The third load gets wave 3 and takes the place of wave 1 on channel 1, while channel 2 keeps
  // wave 2.
  EXPECT_EQ(g.sound.channelWaves, (std::vector<long>{0, 3, 2}));
  // The first two loads find empty channels, so no halt or free precedes them. The third must halt
  // channel 1 before freeing wave 1, which was started there.
  EXPECT_EQ(calls(), (std::vector<std::string>{"load /game/MCI/open.wav", "load /game/MCI/3.wav",
                                               "play 1 1 -1", "halt 1", "free 1",
                                               "load /game/MCI/fbgm.wav"}));
}

TEST_F(SoundLayer, PlayingPassesTheLoopCountAsGiven) {
  open();
  LoadWave(g, "/game/MCI/fbgm.wav", 1);
  for (int loops : {-1, 0, 1}) PlayWave(g, 1, loops);
  EXPECT_EQ(calls(), (std::vector<std::string>{"load /game/MCI/fbgm.wav", "play 1 1 -1",
                                               "play 1 1 0", "play 1 1 1"}));
}

// Playing where nothing can be heard does nothing at all.
TEST_F(SoundLayer, PlayingGuards) {
  struct Case {
    const char* what;
    bool opened;
    int channel;
  };
  // With one wave loaded on channel 1 the list has entries 0 and 1. Channel 3 is therefore past
  // its end, channel 0 is inside it but empty, and -1 lies before its start.
  const Case cases[] = {
      {"no session", false, 1},
      {"a channel above the list", true, 3},
      {"a channel in the list with no wave", true, 0},
      {"a negative channel", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh host and Game for each row keep a session opened by one case from reaching the next.
    ScriptedHost h;
    Game game{h};
    if (c.opened) {
      ASSERT_TRUE(InitSound(game));
    }
    LoadWave(game, "/game/MCI/fbgm.wav", 1);
    h.soundImpl.calls.clear();
    PlayWave(game, c.channel, 0);
    EXPECT_EQ(h.soundImpl.count("play"), 0);
  }
}

TEST_F(SoundLayer, SameEffectTwiceReadsTheFileOnce) {
  open();
  PlayEffect(g, "16");
  PlayEffect(g, "16");
  // The second call finds "16" in lastEffect and plays wave 1 on channel 2 again, without a load.
  EXPECT_EQ(mixer().count("load /game/MCI/16.wav"), 1);
  EXPECT_EQ(mixer().count("play 2 1 0"), 2);
  EXPECT_EQ(g.sound.lastEffect, "16");
}

TEST_F(SoundLayer, ADifferentEffectIsReadAndTheOldOneFreed) {
  open();
  PlayEffect(g, "18");
  PlayEffect(g, "7");
  // Effect 18 becomes wave 1. Effect 7 differs from lastEffect, so channel 2 is halted, wave 1
  // freed and the new file loaded as wave 2.
  EXPECT_EQ(calls(), (std::vector<std::string>{"load /game/MCI/18.wav", "play 2 1 0", "halt 2",
                                               "free 1", "load /game/MCI/7.wav", "play 2 2 0"}));
}

// The battle puts the warning loop on channel 2 by its full path; the effect after it must be
// read again even when it is the one played before the warning.
TEST_F(SoundLayer, TheEffectAfterTheWarningIsReadAgain) {
  open();
  PlayEffect(g, "6");
  const std::string warning = g.dirs.soundDir + "warning.wav";
  LoadWave(g, warning, 2);
  PlayWave(g, 2, -1);
  // PlayEffect compares lastEffect with the bare name it is given, and a full path never equals
  // "6". If "6" were still standing here, channel 2 would pass for effect 6 and the warning would
  // sound instead.
  g.sound.lastEffect = warning;
  PlayEffect(g, "6");
  EXPECT_EQ(mixer().count("load /game/MCI/6.wav"), 2);
  // The waves are numbered 1 for the first effect, 2 for the warning and 3 for the effect read
  // again.
  EXPECT_EQ(calls(), (std::vector<std::string>{"load /game/MCI/6.wav", "play 2 1 0", "halt 2",
                                               "free 1", "load /game/MCI/warning.wav",
                                               "play 2 2 -1", "halt 2", "free 2",
                                               "load /game/MCI/6.wav", "play 2 3 0"}));
}

TEST_F(SoundLayer, AnUnreadableWaveStaysSilentAndChangesNothingElse) {
  open();
  mixer().unreadable.insert("/game/MCI/24.wav");
  LoadWave(g, "/game/MCI/fbgm.wav", 1);
  PlayWave(g, 1, -1);
  PlayEffect(g, "24");
  PlayEffect(g, "24");
  EXPECT_EQ(mixer().count("play 2"), 0);
  // The failed load still leaves an entry for channel 2, holding 0, so playing that channel does
  // nothing.
  EXPECT_EQ(g.sound.channelWaves[2], 0);
  // The name is remembered even though no wave was loaded for it.
  EXPECT_EQ(g.sound.lastEffect, "24");
  PlayEffect(g, "3");  // the next effect plays as usual, the music was never touched
  EXPECT_EQ(mixer().count("play 2"), 1);
  EXPECT_EQ(mixer().count("halt 1"), 0);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(g.sound.soundOff, 0);
}

TEST_F(SoundLayer, FlushStopsTheChannelOnlyWithASession) {
  FlushChannel(g, 1);
  EXPECT_TRUE(calls().empty());
  open();
  // No wave has been loaded on channel 1 here, so the halt depends on the session and not on the
  // channel list.
  FlushChannel(g, 1);
  EXPECT_EQ(calls(), std::vector<std::string>{"halt 1"});
}

TEST_F(SoundLayer, ClosingStopsAndFreesEveryWaveAndClosesOnce) {
  open();
  LoadWave(g, "/game/MCI/vbgm.wav", 1);
  PlayEffect(g, "5");
  calls().clear();
  CloseSound(g);
  CloseSound(g);
  // Channels are emptied in rising order, each halted before its wave is freed, and the mixer
  // closes last. Channel 0 holds no wave and adds no line. The second CloseSound finds no session
  // and adds nothing.
  EXPECT_EQ(calls(), (std::vector<std::string>{"halt 1", "free 1", "halt 2", "free 2", "close"}));
  EXPECT_EQ(g.sound.mixSession, 0);
  // Closing sets the entries to 0 but keeps the length of the list.
  EXPECT_EQ(g.sound.channelWaves, (std::vector<long>{0, 0, 0}));
  PlayWave(g, 1, -1);  // after closing nothing plays
  EXPECT_EQ(mixer().count("play"), 0);
}

TEST_F(SoundLayer, ClosingWithoutASessionTouchesNothing) {
  CloseSound(g);
  EXPECT_TRUE(calls().empty());
}

// Minimising stops the music, restoring plays it again without end; with no session, nothing.
TEST_F(SoundLayer, MainWindowResizeRule) {
  struct Case {
    bool opened;
    bool minimised;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, true, {"halt 1"}},
      {true, false, {"play 1 1 -1"}},
      {false, true, {}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opened ? "open, " : "closed, ") + (c.minimised ? "minimised" : "restored"));
    ScriptedHost h;
    Game game{h};
    if (c.opened) {
      ASSERT_TRUE(InitSound(game));
    }
    LoadWave(game, "/game/MCI/fbgm.wav", 1);
    h.soundImpl.calls.clear();
    MainWindowResized(game, c.minimised);
    // The whole log is compared, so restoring must start the wave already held by channel 1
    // without loading it again.
    EXPECT_EQ(h.soundImpl.calls, c.expected);
  }
}

}  // namespace
}  // namespace nomorika::test
