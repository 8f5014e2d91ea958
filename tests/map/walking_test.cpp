#include <gtest/gtest.h>

#include "battle/pracw_design.h"
#include "flow/walking.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/map_file.h"
#include "fixtures_monsters.h"
#include "map_world_fixture.h"
#include "places_fixture.h"

namespace nomorika {
namespace {

using test::MapPlan;
using test::Stand;

// Map 50 is the map walked on; 51 to 54 are its neighbours east, west, north and south, 201
// lies behind its entries and 101 is the town.
class WalkingTest : public test::MapWorldTest {
 protected:
  WalkingTest() {
    for (const char* n : {"51", "52", "53", "54", "201", "101"}) writeMap(n, MapPlan{});
    // What the master needs: his words, the people's lines of the ending and his monster.
    g.dirs.tableDir = g.dirs.dataDir = dir.dir() + "DATA2/";
    g.dirs.monDir = dir.dir() + "MON21/";
    g.pos.townMap = "101";
    test::WriteMasterFiles(dir);
    test::WriteFixtureMonsters(dir);
    g.hero.heroHp = 3;  // one wrong answer (5 HP) is a defeat
  }
  int framesBefore = 0;
  void begin(const MapPlan& s, int x, int y) {
    writeMap("50", s);
    startOn("50", x, y);
    host.soundImpl.calls.clear();
    framesBefore = host.frames;
  }
  int frames() const { return host.frames - framesBefore; }
};

// Puts `c` into row `y` (1..12), column `x` (1..20) of a grass grid.
std::vector<std::string> Grid(std::initializer_list<std::tuple<int, int, char>> cells) {
  std::vector<std::string> grid(12, std::string(20, '.'));
  for (auto [x, y, c] : cells) grid[y - 1][x - 1] = c;
  return grid;
}

struct StepCase {
  const char* name;
  MapPlan map;
  int startX, startY, button;
  int travelAbility, travelMode;
  // What the step leaves.
  const char* mapName;
  int x, y;
  int frames;
  // The message window chimes ("16") as it opens and with each further page or reply.
  std::vector<std::string> effects;
  int travelModeAfter;
  // The windows the step opened, as "name caption", and what the hero carries.
  std::vector<std::string> windows = {};
  std::vector<int> items = {};
};

MapPlan With(std::vector<std::string> grid, std::vector<std::string> entries = {}, std::string neighbours = "51,52,53,54",
             std::string exit = "0,0") {
  MapPlan s;
  s.grid = std::move(grid);
  s.entries = std::move(entries);
  s.neighbours = std::move(neighbours);
  s.exit = std::move(exit);
  return s;
}

MapPlan WithPerson(const char* kind, int x, int y) {
  MapPlan s = With({});
  s.firstEvent = std::string(kind) + ",\"a\",\"b\"";
  s.firstPath = Stand(x, y);
  return s;
}

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// What the pupil does in each window a place opens, by the window's name: a message is read
// to its end ("いいえ" to a question), the store is left with its cancel button, the battle
// answered wrongly, the OK window and the defeat notice pushed away. Each window leaves
// "name caption" in `seen`.
void Leave(test::ScriptedHost& host, const std::string& form, std::vector<std::string>& seen) {
  host.then(form, [form, &seen](Form& f) {
    seen.push_back(form + " " + f.caption);
    if (form == "textw") {
      if (f["iie"].visible) clickControl(f, "iie");
      while (f.shown) clickControl(f, "push");
    } else if (form == "convw") {
      clickControl(f, "kyan");
    } else if (form == "pracw") {
      clickControl(f, pracw::Command1);  // fight
      typeChar(f, U'9');
      clickControl(f, pracw::enter);
    } else {
      clickControl(f, "Command1");
    }
  });
}

class StepHeroTest : public WalkingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepHeroTest, Step) {
  const StepCase& c = GetParam();
  g.hero.travelAbility = c.travelAbility;
  g.hero.travelMode = c.travelMode;
  for (std::size_t i = 0; i < c.items.size(); ++i) g.bag.itemBag[i + 1] = c.items[i];
  begin(c.map, c.startX, c.startY);
  std::vector<std::string> seen;
  for (const std::string& form : c.windows) Leave(host, form.substr(0, form.find(' ')), seen);
  DirectionButton(g, c.button);
  EXPECT_TRUE(host.script.empty());
  EXPECT_EQ(seen, c.windows);
  EXPECT_EQ(g.pos.mapName, c.mapName);
  EXPECT_EQ(g.pos.heroX, c.x);
  EXPECT_EQ(g.pos.heroY, c.y);
  EXPECT_EQ(frames(), c.frames);
  EXPECT_EQ(effects(), c.effects);
  EXPECT_EQ(g.hero.travelMode, c.travelModeAfter);
  EXPECT_LT(g.flags.mapChange, 1);
  EXPECT_EQ(g.map.heroMark[c.x][c.y], 1);
}

using V = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, StepHeroTest,
    ::testing::Values(
        StepCase{"open_ground", With({}), 10, 6, 2, 0, 1, "50", 11, 6, 4, {"18"}, 1},
        StepCase{"wall", With(Grid({{11, 6, '#'}})), 10, 6, 2, 0, 1, "50", 10, 6, 0, {}, 1},
        StepCase{"person", WithPerson("3", 11, 6), 10, 6, 2, 0, 1, "50", 10, 6, 0, {"16", "16"}, 1, {"textw 会話"}},
        StepCase{"sign", WithPerson("6", 10, 5), 10, 6, 3, 0, 1, "50", 10, 6, 0, {"16", "16"}, 1, {"textw 看板"}},
        StepCase{"inn", WithPerson("1", 9, 6), 10, 6, 1, 0, 1, "50", 10, 6, 0, {"16", "16"}, 1, {"textw メッセージ"}},
        StepCase{"store", WithPerson("2", 10, 7), 10, 6, 4, 0, 1, "50", 10, 6, 0, {"16", "16"}, 1,
                 {"convw コンビニエンスストアー"}},
        StepCase{"exchange", WithPerson("12", 11, 6), 10, 6, 2, 0, 1, "50", 10, 6, 0, {"16", "16"}, 1,
                 {"textw メッセージ"}},
        // The master's first problem lost: the hero wakes in town and the sequence ends there.
        StepCase{"master", WithPerson("8", 11, 6), 10, 6, 2, 0, 1, "101", 19, 6, 0, {"16", "6", "24", "12"}, 1,
                 {"textw メッセージ", "pracw モンスターが現れた！", "clickw 確認", "deadw やられたー"}},
        StepCase{"entry", With(Grid({{11, 6, 'E'}}), {"11,6,201,3,4"}), 10, 6, 2, 0, 1, "201", 3, 4, 4, {"7", "18"}, 1},
        StepCase{"entry_in_the_upper_range", With(Grid({{11, 6, 'T'}}), {"0,0,0,0,0", "11,6,201,3,4"}), 10, 6, 2, 0, 1,
                 "201", 3, 4, 4, {"7", "18"}, 1},
        StepCase{"entry_to_cell_0_0_keeps_the_coordinates", With(Grid({{11, 6, 'E'}}), {"11,6,201,0,0"}), 10, 6, 2, 0, 1,
                 "201", 11, 6, 4, {"7", "18"}, 1},
        StepCase{"entry_code_without_a_record", With(Grid({{11, 6, 'E'}})), 10, 6, 2, 0, 1, "50", 11, 6, 4, {"18"}, 1},
        StepCase{"shallows_without_the_ability", With(Grid({{11, 6, '~'}})), 10, 6, 2, 0, 1, "50", 10, 6, 0, {}, 1},
        StepCase{"shallows_with_the_ability", With(Grid({{11, 6, '~'}})), 10, 6, 2, 1, 1, "50", 11, 6, 4, {"9"}, 2},
        StepCase{"off_the_shallows_on_foot_again", With(Grid({{10, 6, '~'}})), 10, 6, 2, 1, 2, "50", 11, 6, 4, {"18"}, 1},
        StepCase{"hill_needs_ability_2", With(Grid({{11, 6, '^'}})), 10, 6, 2, 1, 1, "50", 10, 6, 0, {}, 1},
        StepCase{"hill_with_ability_2", With(Grid({{11, 6, '^'}})), 10, 6, 2, 2, 1, "50", 11, 6, 4, {"9"}, 3},
        StepCase{"sea_needs_ability_3", With(Grid({{11, 6, 's'}})), 10, 6, 2, 2, 1, "50", 10, 6, 0, {}, 1},
        StepCase{"sea_with_ability_3", With(Grid({{11, 6, 's'}})), 10, 6, 2, 3, 1, "50", 11, 6, 4, {"9"}, 4},
        StepCase{"onto_a_door", With(Grid({{11, 6, 'D'}})), 10, 6, 2, 0, 1, "50", 11, 6, 4, {"16", "22", "18"}, 1,
                 {"textw 銀の鍵の扉"}, {1}},
        StepCase{"door_without_its_key", With(Grid({{11, 6, 'D'}})), 10, 6, 2, 0, 1, "50", 10, 6, 0, {"16"}, 1,
                 {"textw 銀の鍵の扉"}},
        StepCase{"door_check_after_a_wall", With(Grid({{10, 6, 'D'}, {11, 6, '#'}})), 10, 6, 2, 0, 1, "50", 10, 6, 0,
                 {"16"}, 1, {"textw 銀の鍵の扉"}},
        StepCase{"west_edge", With({}), 1, 6, 1, 0, 1, "52", 20, 6, 0, {}, 1},
        StepCase{"east_edge", With({}), 20, 7, 2, 0, 1, "51", 1, 7, 0, {}, 1},
        StepCase{"north_edge", With({}), 4, 1, 3, 0, 1, "53", 4, 12, 0, {}, 1},
        StepCase{"south_edge", With({}), 4, 12, 4, 0, 1, "54", 4, 1, 0, {}, 1},
        StepCase{"west_edge_to_the_arrival_cell", With({}, {}, "51,52,53,54", "7,8"), 1, 6, 1, 0, 1, "52", 7, 8, 0, {}, 1},
        StepCase{"east_edge_to_the_arrival_cell", With({}, {}, "51,52,53,54", "7,8"), 20, 6, 2, 0, 1, "51", 7, 8, 0, {}, 1},
        StepCase{"north_edge_to_the_arrival_cell", With({}, {}, "51,52,53,54", "7,8"), 4, 1, 3, 0, 1, "53", 7, 8, 0, {}, 1},
        StepCase{"south_edge_to_the_arrival_cell", With({}, {}, "51,52,53,54", "7,8"), 4, 12, 4, 0, 1, "54", 7, 8, 0, {}, 1},
        StepCase{"edge_without_a_neighbour_is_a_wall", With({}, {}, "51,0,53,54"), 1, 6, 1, 0, 1, "50", 1, 6, 0, {}, 1},
        StepCase{"door_by_an_edge_without_a_neighbour", With(Grid({{4, 1, 'D'}}), {}, "51,52,0,54"), 4, 1, 3, 0, 1, "50",
                 4, 1, 0, {"16"}, 1, {"textw 銀の鍵の扉"}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(WalkingTest, EveryStepPastTheEncounterStepsTestsForAMonster) {
  g.pacing.encounterSteps = 2;
  begin(With(Grid({{10, 5, '#'}})), 10, 6);
  DirectionButton(g, 3);  // the wall does not count
  DirectionButton(g, 2);
  DirectionButton(g, 1);
  EXPECT_EQ(g.map.stepCount, 2);
  DirectionButton(g, 2);  // the third step counted: the count starts again
  EXPECT_EQ(g.map.stepCount, 0);
}

TEST_F(WalkingTest, LevelCheckOnEveryStepButNotOffTheMap) {
  g.tables.levelExp[2] = 10;
  g.tables.levelExp[3] = 10;
  g.tables.levelMaxHp[2] = 45;
  g.hero.heroExp = 11;
  begin(With(Grid({{11, 6, '#'}})), 10, 6);
  std::vector<std::string> told;
  host.then("textw", [&](Form& f) {
    told = f["mado"].picture->rows();
    for (int i = 0; i < 4; ++i) clickControl(f, "push");
  });
  DirectionButton(g, 2);  // refused by the wall, still checked
  EXPECT_EQ(g.hero.heroLevel, 2);
  EXPECT_EQ(g.hero.heroHp, 45);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told[0], g.hero.heroName + "のレベルが１つ上がった！");
  g.pos.heroX = 1;
  g.pos.heroY = 6;
  DirectionButton(g, 1);  // off the map to the west: no check, though level 3 is due
  EXPECT_EQ(g.hero.heroLevel, 2);
  EXPECT_EQ(g.pos.mapName, "52");
  EXPECT_TRUE(host.script.empty());
}

TEST_F(WalkingTest, TheWonFinaleCarriesTheHeroToTheFirstTown) {
  g.hero.heroHp = 40;
  begin(WithPerson("8", 11, 6), 10, 6);
  // The pupil reads every page of the master's words and answers his five problems rightly.
  test::PageReader pupil(host);
  const V& pages = pupil.pages;
  V problems;
  auto read = [&] { pupil.read(); };
  read();
  for (int p = 6; p <= 10; ++p) {
    host.then("pracw", [&](Form& f) {
      problems.push_back(f[pracw::pract1].caption);
      clickControl(f, pracw::Command1);
      typeChar(f, U'2');
      clickControl(f, pracw::enter);
    });
    host.then("clickw", [](Form& f) { clickControl(f, "Command1"); });
    read();
  }
  for (int i = 0; i < 3; ++i) read();
  DirectionButton(g, 2);
  EXPECT_TRUE(host.script.empty());
  EXPECT_EQ(problems, (V{"もんだい 6", "もんだい 7", "もんだい 8", "もんだい 9", "もんだい 10"}));
  V said;
  for (int i = 0; i < 10; ++i) said.push_back(test::MasterWords(i));
  EXPECT_EQ(pages, said);
  // Each of the five battles opens ("6") and is won ("3") between his words; the fanfare
  // comes before his last page.
  V sounds{"16"};
  for (int p = 6; p <= 10; ++p) sounds.insert(sounds.end(), {"6", "3", "16"});
  sounds.insert(sounds.end(), {"16", "16", "16", "5", "16"});
  EXPECT_EQ(effects(), sounds);
  EXPECT_EQ(g.map.finaleDone, 1);
  EXPECT_EQ(g.places.endingTalk[1][2], "町の人2");
  EXPECT_EQ(g.places.endingTalk[2][2], "おめでとう");
  EXPECT_EQ(g.flags.endingMode, 1);
  EXPECT_EQ(g.pos.mapName, "101");
  EXPECT_EQ(g.pos.heroX, 19);
  EXPECT_EQ(g.pos.heroY, 6);
  EXPECT_EQ(g.pos.townMap, "101");
}

// The pupil answers problem after problem, "2" being right and "9" wrong; the master's words
// are read between the battles. A defeat ends the sequence where it falls.
TEST_F(WalkingTest, TheFinaleLostInItsThirdBattleStartsOverAtTheMastersFirstWords) {
  struct Visit {
    std::vector<char32_t> answers;  // one a battle
    bool won;
  };
  for (const Visit& visit : {Visit{{U'2', U'2', U'9'}, false}, Visit{{U'9'}, false}}) {
    SCOPED_TRACE(std::string(visit.answers.size(), '*'));
    g.hero.heroHp = 3;  // a wrong answer (5 HP) is a defeat; right ones cost nothing
    g.hero.heroGold = 70;
    g.hero.savedGold = 40;
    g.map.finaleDone = 0;
    begin(WithPerson("8", 11, 6), 10, 6);
    test::PageReader pupil(host);
    V problems;
    pupil.read();
    for (std::size_t b = 0; b < visit.answers.size(); ++b) {
      const char32_t answer = visit.answers[b];
      host.then("pracw", [&problems, answer](Form& f) {
        problems.push_back(f[pracw::pract1].caption);
        clickControl(f, pracw::Command1);
        typeChar(f, answer);
        clickControl(f, pracw::enter);
      });
      host.then("clickw", [](Form& f) { clickControl(f, "Command1"); });
      if (answer == U'9') {
        host.then("deadw", [](Form& f) { clickControl(f, "Command1"); });
      } else {
        pupil.read();
      }
    }
    g.msg.yesNoAnswer = 1;
    DirectionButton(g, 2);
    EXPECT_TRUE(host.script.empty());
    // His words up to the last battle won, and no further; his problems from the sixth on.
    V said, posed;
    for (std::size_t i = 0; i < visit.answers.size(); ++i) {
      said.push_back(test::MasterWords(int(i)));
      posed.push_back("もんだい " + std::to_string(6 + i));
    }
    EXPECT_EQ(pupil.pages, said);
    EXPECT_EQ(problems, posed);
    EXPECT_EQ(g.map.finaleDone, 0);
    EXPECT_EQ(g.flags.endingMode, 0);
    EXPECT_EQ(g.msg.yesNoAnswer, 0);
    // Back in town with 1 HP and the recorded gold, standing on (19, 6): no slide followed.
    EXPECT_EQ(g.pos.mapName, "101");
    EXPECT_EQ(g.pos.heroX, 19);
    EXPECT_EQ(g.pos.heroY, 6);
    EXPECT_EQ(g.pos.prevX, 19);
    EXPECT_EQ(g.pos.prevY, 6);
    EXPECT_EQ(frames(), 0);
    EXPECT_EQ(g.hero.heroHp, 1);
    EXPECT_EQ(g.hero.heroGold, 40);
    EXPECT_LT(g.flags.mapChange, 1);
    // The bag of the ending was not given.
    EXPECT_NE(g.bag.itemBag[2], 27);
  }
}

TEST_F(WalkingTest, SpecialGroundSoundsAlternateAndOnFootAlwaysTheSame) {
  g.hero.travelAbility = 1;
  begin(With(Grid({{11, 6, '~'}, {12, 6, '~'}, {13, 6, '~'}})), 10, 6);
  for (int i = 0; i < 4; ++i) DirectionButton(g, 2);
  EXPECT_EQ(effects(), (V{"9", "11", "9", "18"}));
}

TEST_F(WalkingTest, TheDirectionButtonsStepTheHero) {
  begin(With({}), 10, 6);
  mapMode();
  clickControl(w, "button3");
  EXPECT_EQ(g.pos.heroY, 5);
  EXPECT_EQ(g.pos.heroDir, 3);
  clickControl(w, "button4");
  EXPECT_EQ(g.pos.heroDir, 0);
  EXPECT_EQ(g.pos.heroY, 6);
  EXPECT_EQ(g.pos.prevY, 5);
}

TEST_F(WalkingTest, AMissingNeighbourMapEndsTheGameWithItsName) {
  begin(With({}, {}, "51,77,53,54"), 1, 6);
  mapMode();
  EXPECT_THROW(clickControl(w, "button1"), ProgramEnded);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("MAP77.DAT"), std::string::npos);
}

TEST_F(WalkingTest, TheMapCommandOpensTheWorldMapAndDoesNotCountAStep) {
  begin(With({}), 10, 6);
  mapMode();
  clickControl(w, "Command1");
  clickControl(w, "Command1");
  ASSERT_EQ(host.helpCalls.size(), 2u);
  EXPECT_EQ(host.helpCalls[1], std::make_pair(HelpCommand::Context, 1002));
  EXPECT_EQ(g.flags.mapPaused, kTrue);
  EXPECT_EQ(w.focus, "button1");
  EXPECT_EQ(g.map.stepCount, 0);
  EXPECT_EQ(g.pos.heroX, 10);
}

}  // namespace
}  // namespace nomorika
