#include <gtest/gtest.h>

#include "map/map_keys.h"
#include "map/map_world.h"
#include "map_world_fixture.h"

namespace nomorika {
namespace {

using test::MapSpec;
using V = std::vector<std::string>;

class MapKeysTest : public test::MapWorldTest {
 protected:
  MapKeysTest() {
    writeMap("40", MapSpec{});
    startOn("40", 10, 6);
    // The places the keys open report whether they ran as a command.
    g.map.pendingHook = [this](const std::string& p) {
      pending.push_back(p + (g.flags.commandBusy == 1 && g.flags.mapPaused == kTrue ? " busy" : ""));
    };
  }
  // A key pressed and released.
  bool press(int code) {
    bool used = pressKey(w, code);
    releaseKey(w, code);
    return used;
  }
};

TEST_F(MapKeysTest, NothingHappensBeforeAKeyHasBeenReleased) {
  mapMode();
  EXPECT_FALSE(pressKey(w, key::Right));
  EXPECT_EQ(g.pos.heroX, 10);
}

TEST_F(MapKeysTest, AHeldKeyActsOnce) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(pressKey(w, key::Right));
  EXPECT_FALSE(pressKey(w, key::Right));  // auto-repeat while held
  EXPECT_FALSE(pressKey(w, key::Right));
  EXPECT_EQ(g.pos.heroX, 11);
  releaseKey(w, key::Right);
  EXPECT_TRUE(press(key::Right));
  EXPECT_EQ(g.pos.heroX, 12);
}

struct ArrowCase {
  int code;
  int dx, dy, dir;
};

class ArrowKeyTest : public MapKeysTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeyTest, StepsAsItsButton) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(press(GetParam().code));
  EXPECT_EQ(g.pos.heroX, 10 + GetParam().dx);
  EXPECT_EQ(g.pos.heroY, 6 + GetParam().dy);
  EXPECT_EQ(g.pos.heroDir, GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowKeyTest,
                         ::testing::Values(ArrowCase{key::Left, -1, 0, 1}, ArrowCase{key::Right, 1, 0, 2},
                                           ArrowCase{key::Up, 0, -1, 3}, ArrowCase{key::Down, 0, 1, 0}));

struct LetterCase {
  int code;
  std::string place;  // what the key opened; "help 1002" for the world map
};

class LetterKeyTest : public MapKeysTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterKeyTest, OpensItsCommandOnTheMapScreenOnly) {
  const LetterCase& c = GetParam();
  g.flags.keyArmed = kTrue;
  EXPECT_FALSE(press(c.code));  // the setup screen: the commands are hidden
  EXPECT_TRUE(pending.empty());
  EXPECT_TRUE(host.helpCalls.empty());

  mapMode();
  w.setFocus("Command5");
  EXPECT_TRUE(press(c.code));
  if (c.place == "help 1002") {
    ASSERT_EQ(host.helpCalls.size(), 1u);
    EXPECT_EQ(host.helpCalls[0], std::make_pair(HelpCommand::Context, 1002));
    EXPECT_EQ(g.flags.mapPaused, kTrue);
    EXPECT_TRUE(pending.empty());
  } else {
    EXPECT_EQ(pending, V{c.place + " busy"});
    EXPECT_EQ(g.flags.commandBusy, 0);
  }
  EXPECT_EQ(w.focus, "Command5");  // keys leave the focus where it was
  EXPECT_EQ(g.pos.heroX, 10);
  EXPECT_EQ(g.map.stepCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, LetterKeyTest,
    ::testing::Values(LetterCase{'M', "help 1002"}, LetterCase{'m', "help 1002"}, LetterCase{211, "help 1002"},
                      LetterCase{'B', "CrestWindow"}, LetterCase{'b', "CrestWindow"}, LetterCase{186, "CrestWindow"},
                      LetterCase{'F', "FoodMenu"}, LetterCase{'f', "FoodMenu"}, LetterCase{202, "FoodMenu"},
                      LetterCase{'I', "ItemMenu"}, LetterCase{'i', "ItemMenu"}, LetterCase{198, "ItemMenu"},
                      LetterCase{'S', "Investigate key"}, LetterCase{'s', "Investigate key"},
                      LetterCase{196, "Investigate key"}));

TEST_F(MapKeysTest, OnTheSetupScreenOnlyTheEndKeyActs) {
  for (int code : {key::Left, key::Right, key::Up, key::Down, int('M'), int('Q'), int('q'), 192, int('B'), int('F'),
                   int('I'), int('S')}) {
    g.flags.keyArmed = kTrue;
    EXPECT_FALSE(press(code)) << code;
  }
  EXPECT_EQ(g.pos.heroX, 10);
  EXPECT_EQ(g.pos.heroY, 6);
  EXPECT_TRUE(host.helpCalls.empty());
  EXPECT_TRUE(host.modalShown.empty());
  g.flags.keyArmed = kTrue;
  EXPECT_TRUE(press(key::End));
  ASSERT_EQ(host.helpCalls.size(), 1u);
  EXPECT_EQ(host.helpCalls[0].first, HelpCommand::Contents);
  EXPECT_EQ(g.flags.mapPaused, kTrue);
}

TEST_F(MapKeysTest, UnboundKeysDoNothingButStillNeedARelease) {
  mapMode();
  g.flags.keyArmed = kTrue;
  EXPECT_FALSE(pressKey(w, 'Z'));
  EXPECT_FALSE(pressKey(w, key::Right));  // no release in between
  EXPECT_EQ(g.pos.heroX, 10);
}

}  // namespace
}  // namespace nomorika
