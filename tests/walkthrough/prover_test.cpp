// The completability prover on small worlds written by the test: a world that can be finished
// gives a plan in a sound order; worlds broken in one way each give the fault that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixture_world.h"
#include "prover.h"

namespace nomorika {
namespace {

using datacheck::Abilities;
using datacheck::Place;
using datacheck::PlanStep;
using test::Exchange;
using test::FixtureWorld;
using test::Grid;
using test::MapPlan;
using test::Stand;

// Writes the world into a fixture directory and runs the prover on it. The proof comes back by
// value, so it can be used after `dir` has gone.
datacheck::Proof Prove(const FixtureWorld& f) {
  test::GameDirFixture dir;
  f.write(dir);
  return datacheck::proveGameDir(dir.dir());
}

std::string Faults(const datacheck::Proof& p) {
  std::string s;
  for (const auto& f : p.faults) s += f.file + ", line " + std::to_string(f.line) + ": " + f.what + "\n";
  return s;
}

TEST(Prover, AWorldThatCanBeFinishedGivesAPlanInAnOrderThatWorks) {
  const datacheck::Proof p = Prove(FixtureWorld{});
  EXPECT_TRUE(p.faults.empty()) << Faults(p);
  EXPECT_EQ(p.reachedMaps, (std::set<int>{1, 101, 201}));
  ASSERT_FALSE(p.plan.empty());
  EXPECT_EQ(p.plan.back().kind, PlanStep::MeetMaster);
  // The master stands on (10, 3) of the cave, so he is met from the cell below, facing north.
  EXPECT_EQ(p.plan.back().at, (Place{201, 10, 4}));
  EXPECT_EQ(p.plan.back().towards, datacheck::kNorth);
  // Position of the first step that fits, or -1 for none. As -1 would pass as "earlier", the left
  // side of a comparison is asserted to be 0 or more first; a -1 on the right fails by itself.
  auto index = [&](std::function<bool(const PlanStep&)> is) {
    auto it = std::find_if(p.plan.begin(), p.plan.end(), is);
    return it == p.plan.end() ? -1 : int(it - p.plan.begin());
  };
  const int key = index([](const PlanStep& s) { return s.kind == PlanStep::OpenChest && s.chest == 1; });
  const int boots = index([](const PlanStep& s) { return s.kind == PlanStep::Trade && s.gives == 27; });
  // The wall of the field fills column 10 and its one opening is the door, so x > 10 means the
  // door has been passed.
  const int beyondDoor = index([](const PlanStep& s) { return s.at.map == 1 && s.at.x > 10; });
  const int inCave = index([](const PlanStep& s) { return s.at.map == 201; });
  const int crest26 = index([](const PlanStep& s) { return s.kind == PlanStep::Trade && s.gives == 26; });
  // Chest 3 holds item 19, which the person in the cave takes for crest 26, so it has to be opened
  // before that trade.
  const int star = index([](const PlanStep& s) { return s.kind == PlanStep::OpenChest && s.chest == 3; });
  ASSERT_GE(key, 0);
  EXPECT_LT(key, beyondDoor);
  ASSERT_GE(boots, 0);
  EXPECT_LT(boots, inCave);
  ASSERT_GE(star, 0);
  EXPECT_LT(star, crest26);
  EXPECT_EQ(p.plan[std::size_t(boots)].asks, 60);
  EXPECT_EQ(p.plan[std::size_t(boots)].at.map, 1);
  // Every chest that gives something is opened on the way.
  for (int c = 1; c <= 5; ++c)
    EXPECT_GE(index([c](const PlanStep& s) { return s.kind == PlanStep::OpenChest && s.chest == c; }), 0) << c;
}

// One way to spoil a good world. Faults beyond the words listed do not fail a case, since one
// break often has several consequences.
struct BrokenWorld {
  const char* what;
  std::function<void(FixtureWorld&)> breakIt;
  std::vector<std::string> faults;  // words each found in the faults
};

TEST(Prover, BrokenWorldsNameWhatCannotBeReachedAndWhy) {
  const std::vector<BrokenWorld> cases = {
      {"a key behind its own door",
       [](FixtureWorld& f) {
         // Chest 1 holds the key. At (13, 5) it lies east of the wall in column 10, whose door
         // needs that key, so the cave, its gate and crest 23 in chest 2 at (13, 3) are lost with
         // it.
         f.town.chests.clear();
         f.field.chests.push_back("13,5,1");
       },
       {"MAP1.DAT, line 10: the door of key level 1 on map 1 (10, 6) is never opened",
        "chest 1 (MAP2/MAP1.DAT, line 22) on map 1 (13, 5) is never reached", "map 201 can never be reached",
        "the crest gate (tile 35) is never passed", "crest item 23 (道具23) can never be won"}},
      {"a map nothing leads to",
       [](FixtureWorld& f) { f.extra.push_back({"7", MapPlan{}}); },
       {"MAP7.DAT, line 0: map 7 can never be reached: no edge or entry of another map leads there"}},
      {"a map behind an entry on a map never reached",
       [](FixtureWorld& f) {
         // Map 7 has a working doorway on (3, 3) to map 8, but nothing leads to map 7 itself. The
         // fault of map 8 has to point back to that doorway.
         MapPlan lost;
         std::vector<std::string> rows(12, "");
         rows[2] = "..E";
         lost.grid = Grid(rows);
         lost.entries = {"3,3,8,5,5"};
         f.extra.push_back({"7", lost});
         f.extra.push_back({"8", MapPlan{}});
       },
       {"map 8 can never be reached: the entry on map 7 (3, 3) (MAP2/MAP7.DAT, line 17) lies on a map never reached"}},
      {"boots sold beyond the shallows they cross",
       [](FixtureWorld& f) { f.field.events = {{Exchange(11, "60/27"), Stand(19, 9)}}; },
       {"the ground 74 on map 1 (17, 1) is never crossed: item 27 (道具27): event 1 (MAP2/MAP1.DAT, line 31) on map 1 (19, 9) "
        "is never reached"}},
      {"a crest sold for gold",
       [](FixtureWorld& f) { f.cave.events[0].first = Exchange(12, "60/26"); },
       {"crest item 26 (道具26) can never be won: event 1 (MAP2/MAP201.DAT, line 31) on map 201 (15, 10) sells it for gold"}},
      {"a crest locked above every key",
       [](FixtureWorld& f) { f.chests = "2,1,0\n2,23,0\n2,19,0\n2,24,2\n2,25,0\n"; },
       {"chest 4 (MAP2/MAP201.DAT, line 22) on map 201 (5, 10) is locked at level 2, but the best key to be had is level 1"}},
      {"no master", [](FixtureWorld& f) { f.cave.events.pop_back(); }, {"no map holds the master (an event of kind 8)"}},
      {"no gate",
       [](FixtureWorld& f) { f.cave.grid = Grid({}); },
       {"no map holds the crest gate (tile 35)"}},
  };
  for (const BrokenWorld& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case, so that one break does not carry over into the next.
    FixtureWorld f;
    c.breakIt(f);
    const std::string faults = Faults(Prove(f));
    for (const std::string& want : c.faults) EXPECT_NE(faults.find(want), std::string::npos) << want << "\n" << faults;
  }
}

// Chests of items that stay in the bag: with the best key and the boots, six of them fill it for
// good, unless a person takes one of them back (for gold, or for a crest) or one of them is an
// item that may be thrown away.
TEST(Prover, TheBagCannotBeFilledWithItemsThatNeverLeaveIt) {
  const struct {
    const char* what;
    std::vector<int> items;  // in chests 6.. on the town and the field
    std::string buyer;       // an exchange on the field, "" for none
    std::string sage;        // what the person of the cave trades for crest 26
    int star;                // what chest 3 of the cave holds
    // Whether the fault is expected. The bag has eight places: six items, the key and the boots
    // make 8. In the fifth case 16 is traded away, but the star 19 stays: 5 + 1 + 1 + 1 = 8.
    bool stuck;
  } cases[] = {
      {"six items above 9", {10, 11, 13, 14, 15, 16}, "", "19/26", 19, true},
      {"the chest key counts as one that stays", {4, 11, 13, 14, 15, 16}, "", "19/26", 19, true},
      {"one of them is bought back for gold", {10, 11, 13, 14, 15, 16}, "16/500", "19/26", 19, false},
      {"one of them is traded for a crest", {10, 11, 13, 14, 15, 16}, "", "16/26", 5, false},
      {"one is traded for a crest, but the star nobody wants stays too", {10, 11, 13, 14, 15, 16}, "", "16/26", 19, true},
      {"one of them may be thrown away", {10, 11, 13, 14, 15, 7}, "", "19/26", 19, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureWorld f;
    // The line number in this table is the chest number, so the lines added below become chests 6
    // to 11. Their last value 0 means no key is needed.
    f.chests = "2,1,0\n2,23,0\n2," + std::to_string(c.star) + ",0\n2,24,1\n2,25,0\n";
    int chest = 6;
    for (int item : c.items) {
      f.chests += "2," + std::to_string(item) + ",0\n";
      // The town starts with one chest and takes five more, 6 to 10; chest 11 goes to the field.
      // They lie along row 1 with x equal to the chest number, so chest 11 is just past the wall.
      MapPlan& m = f.town.chests.size() < 6 ? f.town : f.field;
      m.chests.push_back(std::to_string(chest) + ",1," + std::to_string(chest));
      ++chest;
    }
    if (!c.buyer.empty()) f.field.events.push_back({Exchange(13, c.buyer), Stand(14, 11)});
    f.cave.events[0].first = Exchange(12, c.sage);
    const std::string faults = Faults(Prove(f));
    // Compared with `stuck` both ways: a missing fault and a false alarm each fail.
    EXPECT_EQ(faults.find("the bag can be filled with eight items that can never leave it") != std::string::npos, c.stuck)
        << faults;
  }
}

TEST(Prover, AMapFileThatCannotBeReadIsOneFaultNamingIt) {
  test::GameDirFixture dir;
  FixtureWorld{}.write(dir);
  // Replaces the field of a good world by a file that ends before its grid.
  dir.write("MAP2/MAP1.DAT", "0,101,0,0\n\"野原\"\n0,0\n");
  const datacheck::Proof p = datacheck::proveGameDir(dir.dir());
  // The cave is reached through this map, yet no fault about unreachable places may be added to
  // the one about the file.
  ASSERT_EQ(p.faults.size(), 1u);
  EXPECT_EQ(p.faults[0].file, "MAP2/MAP1.DAT");
  EXPECT_TRUE(p.plan.empty());
}

// One step of the path finder from a cell, with what the hero carries.
TEST(Prover, StepsFollowTheWalkingRules) {
  test::GameDirFixture dir;
  FixtureWorld{}.write(dir);
  datacheck::World w = datacheck::readWorld(dir.dir());
  const datacheck::PathFinder paths(w);
  // In order: the key level for doors, the boots for shallows, the crests for the gate. Each set
  // has one of them, so a case shows which one matters.
  const Abilities none, silver{1, 0, false, false}, boots{0, 1, false, false}, crests{0, 0, true, false};
  const struct {
    const char* what;
    Place from;
    int dir;
    Abilities a;
    std::optional<Place> to;
  } cases[] = {
      {"grass", {101, 5, 5}, datacheck::kEast, none, Place{101, 6, 5}},
      {"off the east edge onto the neighbour's west edge", {101, 20, 7}, datacheck::kEast, none, Place{1, 1, 7}},
      {"off an edge that names no neighbour", {101, 10, 1}, datacheck::kNorth, none, std::nullopt},
      {"a wall", {1, 9, 5}, datacheck::kEast, silver, std::nullopt},
      {"the silver door without a key", {1, 9, 6}, datacheck::kEast, none, std::nullopt},
      {"the silver door with it", {1, 9, 6}, datacheck::kEast, silver, Place{1, 10, 6}},
      {"shallows on foot", {1, 16, 3}, datacheck::kEast, silver, std::nullopt},
      {"shallows in boots", {1, 16, 3}, datacheck::kEast, boots, Place{1, 17, 3}},
      {"a doorway into the cave", {1, 18, 6}, datacheck::kEast, none, Place{201, 10, 11}},
      {"the gate without the crests", {201, 10, 9}, datacheck::kNorth, silver, std::nullopt},
      {"the gate with all four", {201, 10, 9}, datacheck::kNorth, crests, Place{201, 10, 8}},
      {"a person in the way", {201, 10, 4}, datacheck::kNorth, crests, std::nullopt},
  };
  // The cells where people stand. They stop a step even for a hero whose abilities would let him
  // pass.
  const datacheck::Blocked blocked = datacheck::figuresOf(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(paths.step(c.from, c.dir, c.a, blocked), c.to);
  }
  // The arrival cell of the map left, whichever edge the hero walks off.
  w.maps.at(101).exitX = 4;
  w.maps.at(101).exitY = 9;
  // Without the exit cell this step would end on (1, 2). The finder was built before the change
  // and has to see it, so it must read `w` itself and not an earlier copy.
  EXPECT_EQ(paths.step({101, 20, 2}, datacheck::kEast, none, blocked), (Place{1, 4, 9}));
  // A way around the wall through the door, counted in steps.
  const auto way = paths.path({1, 2, 6}, {1, 12, 6}, silver, blocked);
  ASSERT_TRUE(way.has_value());
  // From x = 2 to x = 12 straight through the door on (10, 6) is 10 steps. The wall fills the rest
  // of that column, so without the key there is no path.
  EXPECT_EQ(way->size(), 10u);
  EXPECT_FALSE(paths.path({1, 2, 6}, {1, 12, 6}, none, blocked).has_value());
}

}  // namespace
}  // namespace nomorika
