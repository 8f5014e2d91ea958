// Investigating: chests of every kind and lock, the full bag answered both ways, the empty
// chest, the chest key through the button only, and chest states kept by a recording.
#include "places/treasure.h"

#include "base/datafile.h"
#include "battle/battle.h"
#include "places/itemw_design.h"
#include "places_fixture.h"
#include "state/books.h"

namespace nomorika {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Puts a chest under the hero, runs Investigate and compares the pages, the bag, the gold and the
// state the chest is left in. State 0 is closed without a lock, a positive number is the lock and
// -1 is empty; a chest turns to -1 when its content is taken or its monster springs, while a
// locked or declined one keeps its state. Clicks, answers and window actions are queued before
// Investigate, in the order the windows appear. The last test carries the result through SaveBook
// and ReadBook into a second game.
class TreasureTest : public test::PlacesTest {
 protected:
  // Chest 5 of the given kind, content and state lies under the hero.
  void chest(int kind, int content, int state) {
    g.chests.chestCount = 5;
    g.chests.chestKind[5] = kind;
    g.chests.chestContent[5] = content;
    g.chests.chestState[5] = state;
    // The cell holds the chest's number, which picks entry 5 of the three arrays above.
    g.map.chestAt[10][6] = 5;
  }
};

TEST_F(TreasureTest, NothingLiesOnACellWithoutAChest) {
  read();
  Investigate(g, false);
  EXPECT_EQ(pages, Strings{"ここには何もありません。"});
}

// Kind 1 holds an amount of gold, 2 an item or crest number, 3 a food number. byKey goes to
// Investigate as its second argument, and goldAfter counts from the 100 set before each case.
struct ChestCase {
  const char* what;
  int kind, content, state;
  std::vector<int> bag;
  bool byKey;
  Strings pages;
  int stateAfter;
  int goldAfter;
};

TEST_F(TreasureTest, ChestsOfEachKindAndLock) {
  const std::string found = "ゆうとは何かを見つけました！";
  // Lock 2 stays shut for item 1 but opens for item 2 or 3, and item 4 opens lock 4 when byKey is
  // false but not when it is true. Gold amounts are set to eleven places, so 100 has eight blanks
  // before it and 30 has nine.
  const std::vector<ChestCase> cases = {
      {"gold", 1, 100, 0, {}, false, {found, "ゆうとは        100Gを手に入れました。"}, -1, 200},
      {"gold locked 2, silver key", 1, 30, 2, {1}, false, {found, "しかし、鍵がかかっています。"}, 2, 100},
      {"gold locked 2, gold key", 1, 30, 2, {1, 2}, false, {found, "ゆうとは         30Gを手に入れました。"}, -1, 130},
      {"gold locked 2, magic key", 1, 30, 2, {3}, true, {found, "ゆうとは         30Gを手に入れました。"}, -1, 130},
      {"item", 2, 7, 0, {1}, false, {found, "ゆうとは道具7を手に入れました。"}, -1, 100},
      {"item locked 4, button", 2, 7, 4, {4}, false, {found, "ゆうとは道具7を手に入れました。"}, -1, 100},
      {"item locked 4, key S", 2, 7, 4, {4, 3}, true, {found, "しかし、鍵がかかっています。"}, 4, 100},
      {"food locked 1", 3, 2, 1, {}, false, {found, "しかし、鍵がかかっています"}, 1, 100},
      {"food", 3, 2, 0, {}, false, {found, "ゆうとは食2を手に入れました。"}, -1, 100},
      {"opened", 1, 100, -1, {}, false, {"これは、もうからっぽです。"}, -1, 100},
      {"crest into a full bag", 2, 25, 0, {5, 6, 7, 8, 9, 10, 11, 12}, false, {found, "ゆうとは、紋章25を手に入れました"}, -1, 100},
  };
  for (const ChestCase& c : cases) {
    pages.clear();
    g.hero.heroGold = 100;
    g.bag = {};
    for (std::size_t i = 0; i < c.bag.size(); ++i) g.bag.itemBag[i + 1] = c.bag[i];
    chest(c.kind, c.content, c.state);
    read();
    Investigate(g, c.byKey);
    EXPECT_EQ(pages, c.pages) << c.what;
    EXPECT_EQ(g.chests.chestState[5], c.stateAfter) << c.what;
    EXPECT_EQ(g.hero.heroGold, c.goldAfter) << c.what;
    if (c.goldAfter != 100) EXPECT_NE(status().find(std::to_string(c.goldAfter) + "G"), std::string::npos) << c.what;
  }
  // The bag is emptied for each case, so these two checks look at the last one: the full bag stays
  // as it was, because crest 25 goes to a crest slot, 25 - 22 = 3.
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(g.bag.crests[3], 25);
}

TEST_F(TreasureTest, AnItemGoesIntoTheFirstFreeSlotAndAFoodIntoTheFirstFreeFoodSlot) {
  fill(g.bag.itemBag, {1, 2});
  fill(g.bag.foodBag, {3});
  chest(2, 9, 0);
  read();
  Investigate(g, false);
  // chest() reuses number 5 and sets its state back to 0; the first call had left it empty.
  chest(3, 6, 0);
  read();
  Investigate(g, false);
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{1, 2, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(slots(g.bag.foodBag), (Ints{3, 6, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TreasureTest, AFullBagDeclinedKeepsTheChestClosedAndAThrowTakesTheItem) {
  fill(g.bag.itemBag, {5, 6, 7, 8, 9, 10, 11, 12});
  chest(2, 13, 0);
  read();
  // The queue follows the windows: the pages up to the question, the answer, then the pages after
  // it.
  answer(false);
  read();
  Investigate(g, false);
  EXPECT_EQ(pages, (Strings{"ゆうとは何かを見つけました！", "ゆうとは道具13をみつけました！", "しかし、これ以上もてません、何か捨てますか？",
                            "そうですね。もったいないですよね。", "ゆうとは道具13をあきらめました。"}));
  EXPECT_EQ(g.chests.chestState[5], 0);

  pages.clear();
  read();
  answer(true);
  host.then("itemw", [](Form& f) {
    clickListLine(f, itemw::List1, 1);
    clickControl(f, itemw::Command2);
    clickControl(f, itemw::Command4);
  });
  read();  // the bag window says what was thrown away
  read();
  Investigate(g, false);
  EXPECT_EQ(pages.back(), "ゆうとは道具6を捨てて道具13を手に入れた");
  // The items behind the gap move up one slot and the new one takes the last.
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{5, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(g.chests.chestState[5], -1);
  EXPECT_EQ(g.msg.yesNoAnswer, 0);
}

TEST_F(TreasureTest, AFullFoodBagDeclinedOrNothingEatenKeepsTheChestClosed) {
  fill(g.bag.foodBag, {1, 1, 1, 1, 1, 1, 1, 1});
  chest(3, 2, 0);
  read();
  answer(false);
  read();
  Investigate(g, false);
  EXPECT_EQ(pages, (Strings{"ゆうとは何かを見つけました！", "ゆうとは食2をみつけました。", "しかし、これ以上食べ物をもてません、何か食べますか？",
                            "そうですね。おなかいっぱいですものね。", "ゆうとは食2をあきらめました。"}));
  EXPECT_EQ(g.chests.chestState[5], 0);
  EXPECT_EQ(slots(g.bag.foodBag), (Ints{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(TreasureTest, ATrappedChestLockedOrNotSpringsItsMonsterAndIsEmptyAfterwards) {
  g.map.areaMonsters = {"", "1", "2", "3", "4"};
  g.dirs.monDir = dir.dir() + "MON21/";
  chest(9, 0, 3);
  Ints fights;
  // 0.6 of four slots is 2.4, which falls in the third.
  host.randomImpl.values = {0.6};  // slot 3
  read();
  host.then("pracw", [this, &fights](Form& f) {
    (void)f;
    // Packs slot and problem into one number: slot 3 with problem 1 gives 301.
    fights.push_back(g.battle.monsterSlot * 100 + g.battle.problemNo);
    EndBattle(g, 0);  // the hero gets away
  });
  Investigate(g, false);
  EXPECT_EQ(fights, Ints{301});
  EXPECT_EQ(pages, Strings{"宝箱は問題モンスターだった！"});
  EXPECT_EQ(g.chests.chestState[5], -1);
  EXPECT_EQ(g.pacing.nextProblem[3], 1);
  pages.clear();
  // Anything still queued from the fight would otherwise come before the next read().
  host.script.clear();
  read();
  Investigate(g, false);
  EXPECT_EQ(pages, Strings{"これは、もうからっぽです。"});
}

TEST_F(TreasureTest, ABookKindOutsideTheChestKindsIsADataErrorNamingTheChest) {
  chest(4, 1, 0);
  try {
    Investigate(g, false);
    FAIL() << "no data error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.line, 5);
    EXPECT_NE(e.expected.find("宝箱 5"), std::string::npos);
  }
  // The kind is refused before the first page is shown.
  EXPECT_TRUE(pages.empty());
}

TEST_F(TreasureTest, ChestStatesBagAndCrestsSurviveARecordingAndARestart) {
  g.books.slotIndex = 2;
  g.pos.mapName = "101";
  g.pos.townMap = "101";
  g.chests.chestCount = 3;
  for (int c = 1; c <= 3; ++c) {
    g.chests.chestKind[c] = 1;
    g.chests.chestContent[c] = 10 * c;
    // Chest 1 gets opened, 2 is locked and 3 stays closed, so entries written or read in the wrong
    // order would show.
    g.chests.chestState[c] = c == 2 ? 1 : 0;
  }
  g.map.chestAt[10][6] = 1;
  read();
  Investigate(g, false);
  fill(g.bag.itemBag, {1, 7});
  g.bag.crests = {0, 23, 0, 25, 0};
  ASSERT_TRUE(SaveBook(g, "2"));

  test::ScriptedHost other;
  // This game has its own host and shares only the folder, so the values checked below come from
  // the book.
  Game again{other};
  StartUp(again, dir.dir());
  ReadBook(again, "2");
  EXPECT_EQ(again.chests.chestState[1], -1);
  EXPECT_EQ(again.chests.chestState[2], 1);
  EXPECT_EQ(again.chests.chestState[3], 0);
  EXPECT_EQ(again.hero.heroGold, 110);
  EXPECT_EQ(slots(again.bag.itemBag), (Ints{1, 7, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(again.bag.crests, (std::array<int, 5>{0, 23, 0, 25, 0}));
}

}  // namespace
}  // namespace nomorika
