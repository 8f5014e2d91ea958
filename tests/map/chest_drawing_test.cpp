// Opened chests are drawn open on the map: a chest tile whose chest has been opened shows the
// picture under it in the tile strip's last row, and a chest opened by 調べる shows open at once.
#include <gtest/gtest.h>

#include "map/map_drawing.h"
#include "map_world_fixture.h"
#include "places/treasure.h"
#include "places_fixture.h"

namespace nomorika {
namespace {

using test::FigureColor;
using test::MapPlan;
using test::TileColor;

// In the fixture's strip tile code c lies in column c mod 16: the open pictures of chest tiles
// 70 and 71 are the cells of tile codes 54 and 55, in the last row under them.
constexpr int kOpenOnGrass = 54, kOpenOnCastleFloor = 55;

class ChestDrawingTest : public test::MapWorldTest {
 protected:
  // Row 3 holds chest 1 opened on tile 70, chest 2 opened on tile 71, chest 3 closed on tile
  // 70, chest 4 opened but hidden in the grass, and a chest tile without a chest.
  void SetUp() override {
    MapPlan plan;
    plan.grid = {"", "", "1,70,1,71,1,70,1,1,1,70,1,1,1,1,1,1,1,1,1,1"};
    plan.chests = {"2,3,1", "4,3,2", "6,3,3", "8,3,4"};
    writeMap("30", plan);
    startOn("30", 15, 8);
    for (int c : {1, 2, 4}) g.chests.chestState[c] = -1;
    g.chests.chestState[3] = 0;
    g.chests.chestKind[3] = 1;  // 50 gold
    g.chests.chestContent[3] = 50;
    g.hero.heroName = "ゆうと";
  }
  // The corner of a cell, where no figure reaches, on the screen and in the kept image alike.
  void expectGround(int x, int y, int code) const {
    SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(screenAt(x, y, 0, 0), TileColor(code));
    EXPECT_EQ(keptAt(x, y, 31, 31), TileColor(code));
  }

  test::PageReader pupil{host};
};

TEST_F(ChestDrawingTest, OpenedChestsAreDrawnOpenAndOnlyThey) {
  DrawMap(g);
  expectGround(2, 3, kOpenOnGrass);
  expectGround(4, 3, kOpenOnCastleFloor);
  expectGround(6, 3, 70);  // still closed
  expectGround(8, 3, 1);   // a chest hidden in the grass stays unseen
  expectGround(10, 3, 70); // a chest tile without a chest record
}

TEST_F(ChestDrawingTest, AStepOffAnOpenedChestLeavesItOpen) {
  g.pos.heroX = g.pos.prevX = 2;
  g.pos.heroY = g.pos.prevY = 3;
  DrawMap(g);
  g.pos.heroX = 3;
  g.pos.heroDir = 2;
  SlideHero(g);
  expectGround(2, 3, kOpenOnGrass);
}

TEST_F(ChestDrawingTest, AChestOpenedByInvestigatingShowsOpenAtOnce) {
  g.pos.heroX = g.pos.prevX = 6;
  g.pos.heroY = g.pos.prevY = 3;
  DrawMap(g);
  expectGround(6, 3, 70);
  pupil.read();
  Investigate(g, false);
  EXPECT_EQ(pupil.pages, (std::vector<std::string>{"ゆうとは何かを見つけました！", "ゆうとは" + std::string(9, ' ') +
                                                                                      "50Gを手に入れました。"}));
  EXPECT_EQ(g.chests.chestState[3], -1);
  expectGround(6, 3, kOpenOnGrass);
  // The hero still stands on it, on the screen and in the kept image.
  const Pixel hero = screenAt(6, 3, 16, 16);
  EXPECT_TRUE(hero == FigureColor(1) || hero == FigureColor(2));
  EXPECT_EQ(keptAt(6, 3, 16, 16), hero);
}

}  // namespace
}  // namespace nomorika
