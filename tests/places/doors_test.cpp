// Doors and the crest gate: which keys open which door, what the messages name, and where the
// hero stands afterwards.
#include "places/doors.h"

#include "places_fixture.h"

namespace nomorika {
namespace {

using Strings = std::vector<std::string>;

// stepOnto only prepares the state, the door code in the cell and the hero's old and new position;
// each test then calls DoorEvent itself.
class DoorsTest : public test::PlacesTest {
 protected:
  // The hero steps from (10, 6) onto a door at (11, 6).
  void stepOnto(const std::string& code) {
    g.map.mapCell[11][6] = code;
    g.pos.prevX = 10;
    g.pos.prevY = 6;
    g.pos.heroX = 11;
    g.pos.heroY = 6;
  }
};

// The bag is listed from slot 1, with 0 for an empty slot. passes settles both where the hero ends
// up and how many effects are counted.
struct DoorCase {
  const char* code;
  std::vector<int> bag;
  bool passes;
  const char* caption;
  const char* page;
};

// Keys 1, 2 and 3 open the doors "31", "32" and "33" and those below them. With {2, 1} at "31" the
// page names the gold key, the best carried, though silver would do. Key 4 opens none of these,
// and "34" refuses even all four keys.
TEST_F(DoorsTest, EachDoorOpensForAKeyAsGoodAsItsLockAndNamesTheBestKey) {
  const std::vector<DoorCase> cases = {
      {"31", {1}, true, "銀の鍵の扉", "ゆうとは、銀の鍵を使った"},
      {"31", {2, 1}, true, "銀の鍵の扉", "ゆうとは、金の鍵を使った"},
      {"31", {}, false, "銀の鍵の扉", "銀の鍵がなければ通れません"},
      {"32", {1}, false, "金の鍵の扉", "金の鍵がなければ通れません"},
      {"32", {3}, true, "金の鍵の扉", "ゆうとは、魔法の鍵を使った"},
      {"33", {1, 2}, false, "魔法の鍵の扉", "魔法の鍵がなければ通れません"},
      {"33", {3}, true, "魔法の鍵の扉", "ゆうとは、魔法の鍵を使った"},
      {"31", {4}, false, "銀の鍵の扉", "銀の鍵がなければ通れません"},
      {"34", {1, 2, 3, 4}, false, "鍵の扉", "鍵がなければ通れません"},
      {"32", {5, 0, 2}, false, "金の鍵の扉", "金の鍵がなければ通れません"},  // a key after a gap is not seen
  };
  for (const DoorCase& c : cases) {
    pages.clear();
    captions.clear();
    g.bag.itemBag.fill(0);
    for (std::size_t i = 0; i < c.bag.size(); ++i) g.bag.itemBag[i + 1] = c.bag[i];
    const auto bagBefore = g.bag.itemBag;
    const int effectsBefore = effects();
    stepOnto(c.code);
    read();
    DoorEvent(g);
    const std::string what = std::string(c.code) + " with " + std::to_string(c.bag.size()) + " items";
    EXPECT_EQ(pages, Strings{c.page}) << what;
    EXPECT_EQ(captions, Strings{c.caption}) << what;
    // A refused hero is put back on the previous cell, x = 10.
    EXPECT_EQ(g.pos.heroX, c.passes ? 11 : 10) << what;
    EXPECT_EQ(effects() - effectsBefore, c.passes ? 2 : 1) << what;  // the window's sound, and "22" on passing
    EXPECT_EQ(g.bag.itemBag, bagBefore) << what;
  }
}

TEST_F(DoorsTest, TheGateOpensForFourCrestsOnlyAndAsksAgainOnEveryStep) {
  // Crests are held in slots 1 to 4; here the fourth is still missing.
  g.bag.crests = {0, 23, 24, 25, 0};
  stepOnto("35");
  read();
  DoorEvent(g);
  EXPECT_EQ(g.pos.heroX, 10);
  EXPECT_EQ(pages, Strings{"ゆうとよ、４つの紋章を集めてくるのじゃ"});

  g.bag.crests[4] = 26;
  // Passing leaves no mark on the gate: the second step shows the same two pages again.
  for (int step = 0; step < 2; ++step) {
    pages.clear();
    stepOnto("35");
    read();
    DoorEvent(g);
    EXPECT_EQ(g.pos.heroX, 11);
    EXPECT_EQ(pages, (Strings{"ゆうとよ、よくぞ４つの紋章を集めたな", "ここを通り、最後の導師のもとへ行くのじゃ"}));
  }
  // Unlike pages, captions is not cleared between steps, so it holds one refusal and two passes.
  EXPECT_EQ(captions, (Strings{"冒険の扉", "冒険の扉", "冒険の扉"}));
}

}  // namespace
}  // namespace nomorika
