#include <gtest/gtest.h>

#include "flow/main_window.h"
#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "map_world_fixture.h"

namespace nomorika {
namespace {

using test::FigureColor;
using test::MapPlan;
using test::Path;
using test::Stand;
using test::TileColor;

class AnimationTest : public test::MapWorldTest {
 protected:
  // One villager (kind 3) walking `path`, a sign (kind 6) at (15, 9); the hero on (x, y).
  void start(const std::string& path, int x = 10, int y = 10) {
    MapPlan s;
    s.firstEvent = "3,\"a\",\"b\"";
    s.firstPath = path;
    s.store = "6,0,0,0,0,0,0,0,0";
    s.storePath = Stand(15, 9);
    writeMap("30", s);
    startOn("30", x, y);
  }
  void tick() { tickTimer(w, "Timer1"); }
  bool figureOn(int x, int y, int figure) const { return screenAt(x, y, 16, 16) == FigureColor(figure); }
  bool groundOn(int x, int y) const { return screenAt(x, y, 16, 16) == TileColor(1); }
};

TEST_F(AnimationTest, DrawMapShowsFiguresThroughTheirMasksAndKeepsOnlyTheGround) {
  start(Stand(5, 3));
  EXPECT_TRUE(figureOn(10, 10, 1));                    // the hero facing south, frame 1
  EXPECT_EQ(screenAt(10, 10, 2, 2), TileColor(1));     // the ground shows around him
  EXPECT_TRUE(figureOn(5, 3, 19));                     // the villager, frame 1
  EXPECT_TRUE(figureOn(15, 9, 25));                    // the sign
  EXPECT_EQ(keptAt(10, 10, 16, 16), TileColor(1));     // a repaint shows the ground only
  EXPECT_EQ(keptAt(5, 3, 16, 16), TileColor(1));
  EXPECT_EQ(g.map.heroFrame, 2);
  EXPECT_TRUE(w["Timer1"].enabled);
  EXPECT_TRUE(w["mapw"].picture->keep());
}

TEST_F(AnimationTest, APersonWalksOneWaypointOnItsTurn) {
  start(Path({{5, 3}, {6, 3}, {6, 4}}));
  int frames = host.frames;
  tick();
  EXPECT_EQ(host.frames - frames, 4);
  EXPECT_EQ(g.map.eventStep[1], 2);
  EXPECT_EQ(g.map.eventAt[5][3], 0);
  EXPECT_EQ(g.map.eventAt[6][3], 1);
  EXPECT_TRUE(groundOn(5, 3));
  EXPECT_TRUE(figureOn(6, 3, 20));  // slid in the frame the idle step had just switched to
  // Events 2 to 4 take their turns (the sign and two empty slots) without moving anything.
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(host.frames - frames, 4);
  tick();
  EXPECT_EQ(g.map.eventStep[1], 3);
  EXPECT_EQ(g.map.eventAt[6][4], 1);
  EXPECT_EQ(g.map.eventAt[15][9], 2);  // the sign never moves
  EXPECT_EQ(g.map.eventStep[2], 1);
}

TEST_F(AnimationTest, APersonWaitsWhileTheHeroStandsInItsWay) {
  start(Path({{5, 3}, {6, 3}}), 6, 3);
  int frames = host.frames;
  tick();
  EXPECT_EQ(g.map.eventStep[1], 1);
  EXPECT_EQ(g.map.eventAt[5][3], 1);
  EXPECT_EQ(host.frames, frames);
  // Once the hero has gone the person walks on its next turn.
  g.pos.prevX = 6;
  g.pos.prevY = 3;
  g.pos.heroX = 6;
  g.pos.heroY = 2;
  DrawHero(g);
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(g.map.eventStep[1], 2);
  EXPECT_EQ(g.map.eventAt[6][3], 1);
}

TEST_F(AnimationTest, EqualWaypointsMakeThePersonWaitOneTurn) {
  start(Path({{5, 3}, {5, 3}, {6, 3}}));
  int frames = host.frames;
  tick();
  EXPECT_EQ(g.map.eventStep[1], 2);
  EXPECT_EQ(g.map.eventAt[5][3], 1);
  EXPECT_EQ(host.frames, frames);
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(g.map.eventStep[1], 3);
  EXPECT_EQ(g.map.eventAt[6][3], 1);
}

TEST_F(AnimationTest, NobodyWalksWhileTheMainWindowIsInactiveAndTheMapIsRedrawnAfter) {
  start(Path({{5, 3}, {6, 3}}));
  host.mainActive = false;
  int heroFrame = g.map.heroFrame;
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(g.flags.mapPaused, kTrue);
  EXPECT_EQ(g.map.eventStep[1], 1);
  EXPECT_NE(g.map.heroFrame, heroFrame);  // the hero still steps in place behind the window
  // A message window covered a cell and was closed: the next tick redraws the whole map.
  w["mapw"].picture->setKeep(false);
  w["mapw"].picture->box(17 * 32, 5 * 32, 32, 32, kWhite);
  w["mapw"].picture->setKeep(true);
  host.mainActive = true;
  tick();
  EXPECT_EQ(g.flags.mapPaused, kFalse);
  EXPECT_EQ(screenAt(18, 6, 16, 16), TileColor(1));
  EXPECT_EQ(g.map.eventStep[1], 2);
}

TEST_F(AnimationTest, AFigureNeverStandsOnTheHeroAndItsPathWrapsPastEight) {
  start(Path({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}), 9, 2);
  g.map.eventStep[1] = 8;
  DrawEvents(g);
  EXPECT_EQ(g.map.eventStep[1], 1);
  EXPECT_TRUE(figureOn(2, 2, 19));
}

TEST_F(AnimationTest, APathWhollyUnderTheHeroLeavesTheFigureWhereItIs) {
  start(Stand(4, 4), 4, 4);
  DrawEvents(g);
  EXPECT_GE(g.map.eventStep[1], 1);
  EXPECT_LE(g.map.eventStep[1], 8);
}

TEST_F(AnimationTest, AStepSlidesTheHeroInFourFrames) {
  start(Stand(5, 3));
  int frames = host.frames;
  DirectionButton(g, 2);
  EXPECT_EQ(host.frames - frames, 4);
  EXPECT_TRUE(figureOn(11, 10, 5));  // facing east, frame 1
  EXPECT_TRUE(groundOn(10, 10));
  EXPECT_EQ(g.map.heroMark[10][10], 0);
  EXPECT_EQ(g.map.heroMark[11][10], 1);
  EXPECT_EQ(g.map.heroFrame, 2);
}

TEST_F(AnimationTest, AMapWithoutPeopleHasNoIdleFrames) {
  writeMap("31", MapPlan{});
  startOn("31", 3, 3);
  int heroFrame = g.map.heroFrame;
  Surface before = w["mapw"].picture->screen();
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(g.map.heroFrame, heroFrame);
  EXPECT_TRUE(w["mapw"].picture->screen() == before);
}

TEST_F(AnimationTest, DarkenMapCoversEveryCellWithTheNightTile) {
  start(Path({{5, 3}, {6, 3}}));
  DarkenMap(g);
  for (int y = 1; y <= 12; ++y)
    for (int x = 1; x <= 20; ++x) {
      ASSERT_EQ(screenAt(x, y, 16, 16), TileColor(98)) << x << "," << y;
      ASSERT_EQ(keptAt(x, y, 0, 31), TileColor(98)) << x << "," << y;
    }
  EXPECT_EQ(g.flags.mapAnimating, -1);
  EXPECT_TRUE(w["Timer1"].enabled);
  // The hero and the people keep still in the night.
  tick();
  EXPECT_EQ(g.map.eventStep[1], 1);
  EXPECT_EQ(screenAt(10, 10, 16, 16), TileColor(98));
  // The morning: the messages closed, the map comes back without the people until they are drawn.
  DrawMap(g);
  EXPECT_TRUE(groundOn(5, 3));
  EXPECT_TRUE(figureOn(10, 10, 1) || figureOn(10, 10, 2));
}

TEST_F(AnimationTest, ResetMapFiguresPutsTheAnimationBackToItsStart) {
  start(Path({{5, 3}, {6, 3}}));
  g.map.eventStep[1] = 5;
  g.map.footstepToggle = 2;
  g.map.bagAction = 0;
  ResetMapFigures(g);
  EXPECT_EQ(g.map.heroFrame, 1);
  EXPECT_EQ(g.map.footstepToggle, 1);
  EXPECT_EQ(g.map.bagAction, 1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(g.map.eventStep[n], 1);
    EXPECT_EQ(g.map.eventKind[n], "");
  }
}

}  // namespace
}  // namespace nomorika
