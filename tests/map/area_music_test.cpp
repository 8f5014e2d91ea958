/*
 * Checks which music a map number brings by reading back the recorded sound calls. Where sounds
 * are compared, the record is emptied just before the call under test, so what remains comes from
 * StartAreaMusic, ChangeAreaMusic or EnterMap alone. g.map.musicMap links these calls: it names
 * the map the music was last settled for, and a change is judged against it.
 */
#include <gtest/gtest.h>

#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map_world_fixture.h"
#include "sound/sound.h"

namespace nomorika {
namespace {

using test::MapPlan;
using V = std::vector<std::string>;

class AreaMusicTest : public test::MapWorldTest {
 protected:
  // The opening music is loaded first as wave 1, so that a piece loaded later is wave 2 in the
  // expected play calls.
  AreaMusicTest() { LoadWave(g, g.dirs.soundDir + "open.wav", 1); }
  // Needs at least one recorded call, because back() on an empty vector is undefined.
  std::string lastCall() const { return host.soundImpl.calls.back(); }
};

struct StartCase {
  const char* map;
  V loads;
};

class StartAreaMusicTest : public AreaMusicTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartAreaMusicTest, PlaysTheAreaMusicOrGoesOnWithTheOpening) {
  host.soundImpl.calls.clear();
  StartAreaMusic(g, GetParam().map);
  EXPECT_EQ(musicLoads(), GetParam().loads);
  // The music on channel 1 repeats without end: the area's, or else the opening music (wave 1).
  std::string wave = GetParam().loads.empty() ? "1" : "2";
  EXPECT_EQ(lastCall(), "play 1 " + wave + " -1");
  EXPECT_EQ(g.map.musicMap, GetParam().map);
}

INSTANTIATE_TEST_SUITE_P(Maps, StartAreaMusicTest,
                         ::testing::Values(StartCase{"50", {"fbgm.wav"}}, StartCase{"150", {"vbgm.wav"}},
                                           StartCase{"250", {"hbgm.wav"}}, StartCase{"350", {"dbgm.wav"}},
                                           StartCase{"200", {}}, StartCase{"100", {}}, StartCase{"300", {}}));

// Empty loads mean no sound call of any kind here, unlike StartCase, where the opening music is
// still played.
struct ChangeCase {
  const char* from;
  const char* to;
  V loads;
};

class ChangeAreaMusicTest : public AreaMusicTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeAreaMusicTest, ChangesOnlyBetweenAreas) {
  const ChangeCase& c = GetParam();
  g.map.musicMap = c.from;
  host.soundImpl.calls.clear();
  ChangeAreaMusic(g, c.to);
  EXPECT_EQ(musicLoads(), c.loads);
  if (c.loads.empty()) {
    EXPECT_TRUE(host.soundImpl.calls.empty());
  } else {
    EXPECT_EQ(host.soundImpl.calls.front(), "halt 1");
    EXPECT_EQ(lastCall(), "play 1 2 -1");
  }
  // musicMap follows even a silent change: 150 to 100 makes no sound call, yet 100 back to 150
  // loads vbgm.wav again.
  EXPECT_EQ(g.map.musicMap, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChangeAreaMusicTest,
    ::testing::Values(ChangeCase{"150", "120", {}}, ChangeCase{"150", "250", {"hbgm.wav"}},
                      ChangeCase{"100", "150", {"vbgm.wav"}}, ChangeCase{"5", "7", {}},
                      ChangeCase{"5", "101", {"vbgm.wav"}}, ChangeCase{"150", "100", {}},
                      ChangeCase{"250", "300", {}}, ChangeCase{"300", "350", {"dbgm.wav"}},
                      ChangeCase{"350", "301", {}}, ChangeCase{"199", "201", {"hbgm.wav"}},
                      ChangeCase{"200", "250", {"hbgm.wav"}}));

TEST_F(AreaMusicTest, ThroughMap100TheTownMusicStartsAfresh) {
  for (const char* n : {"150", "100"}) writeMap(n, MapPlan{});
  startOn("150", 5, 5);
  StartAreaMusic(g, "150");
  host.soundImpl.calls.clear();
  g.pos.mapName = "100";
  EnterMap(g);
  EXPECT_TRUE(musicLoads().empty());
  EXPECT_EQ(g.pos.townMap, "");  // 100 is no town
  g.pos.mapName = "150";
  EnterMap(g);
  // The record was not emptied between the two entries, so a single vbgm.wav shows that 100 loaded
  // nothing and 150 loaded it once.
  EXPECT_EQ(musicLoads(), V{"vbgm.wav"});
  EXPECT_EQ(g.pos.townMap, "150");
}

TEST_F(AreaMusicTest, EnteringAMapPlacesTheHeroAndStartsThePeopleAfresh) {
  MapPlan field;
  field.firstEvent = "3,\"a\",\"b\"";
  field.firstPath = test::Path({{2, 2}, {3, 2}, {4, 2}});
  writeMap("5", field);
  writeMap("101", field);
  startOn("5", 8, 8);
  // Leftovers of the old map, chosen to differ from a fresh start: the 3 and the 2 must both
  // become 1.
  g.map.eventStep[1] = 3;
  g.map.footstepToggle = 2;
  g.map.entryX = 12;
  g.map.entryY = 9;
  g.pos.mapName = "101";
  EnterMap(g);
  EXPECT_EQ(g.pos.heroX, 12);
  EXPECT_EQ(g.pos.heroY, 9);
  // The arrival cell is used up by the entry: the hero stands on 12,9 and entryX is 0 again.
  EXPECT_EQ(g.map.entryX, 0);
  EXPECT_EQ(g.map.heroMark[12][9], 1);
  EXPECT_EQ(g.map.eventStep[1], 1);
  EXPECT_EQ(g.map.footstepToggle, 1);
  EXPECT_EQ(g.pos.townMap, "101");
  EXPECT_EQ(g.map.musicMap, "101");
  EXPECT_TRUE(w["Timer1"].enabled);
}

}  // namespace
}  // namespace nomorika
