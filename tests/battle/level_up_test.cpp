// Level-up: one level a step up to 30, with its four lines.
#include <gtest/gtest.h>

#include "battle/level_up.h"
#include "battle_fixture.h"

namespace nomorika {
namespace {

using test::BattleTest;

TEST_F(BattleTest, LevelTwentyNineRisesToThirtyWithItsFourLines) {
  g.hero.heroLevel = 29;
  g.hero.heroHp = 3;
  g.hero.heroExp = 1000000;
  host.randomImpl.values = {0.0, 0.95};  // wisdom 1, luck 10
  for (int i = 0; i < 4; ++i) host.then("textw", [](Form& t) { clickControl(t, "push"); });
  LevelUp(g);
  EXPECT_EQ(g.hero.heroLevel, 30);
  EXPECT_EQ(g.hero.heroHp, g.tables.levelMaxHp[30]);
  EXPECT_EQ(g.hero.heroHp, 252);
  EXPECT_EQ(g.msg.msgLines[1], "たろう のレベルが１つ上がった！");
  EXPECT_EQ(g.msg.msgLines[2], "体力が最大252Pになった！");
  EXPECT_EQ(g.msg.msgLines[3], "かしこさが 1上がった！");
  EXPECT_EQ(g.msg.msgLines[4], "運の良さが10上がった！");
  EXPECT_EQ(effects().front(), "5");
}

TEST_F(BattleTest, AtThirtyMoreExperienceChangesNothing) {
  g.hero.heroLevel = 30;
  g.hero.heroHp = 3;
  g.hero.heroExp = 1000000;
  LevelUp(g);  // no window: the script is empty and would fail on one
  EXPECT_EQ(g.hero.heroLevel, 30);
  EXPECT_EQ(g.hero.heroHp, 3);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(host.modalShown.empty());
}

TEST_F(BattleTest, ASmallMaximumIsPaddedToFourCharacters) {
  g.hero.heroLevel = 3;
  g.tables.levelMaxHp[4] = 45;
  for (int i = 0; i < 4; ++i) host.then("textw", [](Form& t) { clickControl(t, "push"); });
  LevelUp(g);
  EXPECT_EQ(g.msg.msgLines[2], "体力が最大 45Pになった！");
}

}  // namespace
}  // namespace nomorika
