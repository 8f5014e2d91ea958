// The bag window: what it shows, how its buttons answer, using and throwing away items (the
// keys that are still needed stay), and the map's commands and keys that open it.
#include "places/bag.h"

#include "places_fixture.h"
#include "flow/main_window.h"
#include "places/food.h"

namespace nomorika {
namespace {

using namespace itemw;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class BagTest : public test::BagWindowTest {};

TEST_F(BagTest, OpensCentredWithTheBagListedUpToTheFirstSlotWithoutAName) {
  fill(g.bag.itemBag, {1, 12, 5, 30, 6});
  g.tables.itemName[30].clear();  // a slot whose item has no name ends the list
  Form seen;
  inBag([&](Form& f) {
    seen = f;
    clickControl(f, Command5);
  });
  EXPECT_EQ(ItemMenu(g), -1);
  EXPECT_EQ(seen.caption, "鞄の中");
  EXPECT_EQ(seen[List1].items, (Strings{"道具1", "道具12", "道具5"}));
  EXPECT_EQ(seen[List1].listIndex, -1);
  EXPECT_EQ(seen[Label1].caption, "");
  EXPECT_EQ(seen[Command1].caption, "使う");
  EXPECT_EQ(seen[Command2].caption, "捨てる");
  EXPECT_EQ(seen[Command3].caption, "選ぶ");
  EXPECT_EQ(seen[Command4].caption, "OK");
  EXPECT_EQ(seen[Command5].caption, "ｷｬﾝｾﾙ");
  for (const char* hidden : {Command1, Command2, Command4}) EXPECT_FALSE(seen[hidden].visible) << hidden;
  for (const char* shown : {List1, Label1, Command3, Command5}) EXPECT_TRUE(seen[shown].visible) << shown;
  EXPECT_EQ(seen.place.left + seen.place.width / 2, w.place.left + w.place.width / 2);
  EXPECT_EQ(seen.place.top + seen.place.height / 2, w.place.top + w.place.height / 2);
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{1, 12, 5, 30, 6, 0, 0, 0}));
  EXPECT_TRUE(pages.empty());
}

TEST_F(BagTest, AnEmptyBagOpensAnEmptyListAndCancelThrowsNothing) {
  fill(g.bag.itemBag, {});
  Strings rows{"not read"};
  std::string told, toldAfterPickingAgain;
  inBag([&](Form& f) {
    rows = f[List1].items;
    told = f[Label1].caption;
    clickListLine(f, List1, 0);  // there is no row to pick
    EXPECT_FALSE(f[Command1].visible);
    clickControl(f, Command3);  // 選ぶ
    toldAfterPickingAgain = f[Label1].caption;
    clickControl(f, Command5);
  });
  EXPECT_EQ(ItemMenu(g), -1);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(told, "何も持っていません");
  EXPECT_EQ(toldAfterPickingAgain, "何も持っていません");
  EXPECT_TRUE(host.script.empty());
}

// The buttons appear and go as the pupil picks a row and an action.
TEST_F(BagTest, TheButtonsFollowThePicksAndChoices) {
  fill(g.bag.itemBag, {5, 6});
  inBag([](Form& f) {
    clickListLine(f, List1, 1);
    EXPECT_EQ(f[Label1].caption, "道具6");
    EXPECT_TRUE(f[Command1].visible);
    EXPECT_TRUE(f[Command2].visible);
    EXPECT_FALSE(f[Command4].visible);
    EXPECT_EQ(f.focus, Command1);

    clickControl(f, Command2);
    EXPECT_FALSE(f[Command1].visible);
    EXPECT_TRUE(f[Command2].visible);
    EXPECT_TRUE(f[Command4].visible);
    EXPECT_EQ(f.focus, Command4);

    clickListLine(f, List1, 0);  // the list stays usable: both actions come back
    EXPECT_EQ(f[Label1].caption, "道具5");
    EXPECT_TRUE(f[Command1].visible);
    EXPECT_TRUE(f[Command2].visible);
    clickControl(f, Command1);
    EXPECT_FALSE(f[Command2].visible);
    EXPECT_TRUE(f[Command4].visible);

    clickControl(f, Command3);  // 選ぶ: everything picked is forgotten
    EXPECT_EQ(f[Label1].caption, "");
    for (const char* b : {Command1, Command2, Command4}) EXPECT_FALSE(f[b].visible) << b;
    EXPECT_TRUE(f.shown);
    clickControl(f, Command4);  // hidden: does nothing
    EXPECT_TRUE(f.shown);
    clickControl(f, Command5);
  });
  EXPECT_EQ(ItemMenu(g), -1);
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{5, 6, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(pages.empty());
}

struct PickCase {
  const char* what;
  std::function<void(Form&)> act;
  int result;
  Ints bag;
  Strings pages;
};

// OK applies the action chosen last to the row picked last; 選ぶ and ｷｬﾝｾﾙ undo the picks.
TEST_F(BagTest, OkActsOnTheLastRowAndTheLastAction) {
  const PickCase cases[] = {
      {"捨てる, another row, OK",
       [](Form& f) {
         clickListLine(f, List1, 0);
         clickControl(f, Command2);
         clickListLine(f, List1, 2);
         clickControl(f, Command4);
       },
       3, {5, 6, 8, 0, 0, 0, 0, 0}, {"ゆうと は道具7を捨てしまいました。"}},
      {"捨てる, another row, 使う, OK",
       [](Form& f) {
         clickListLine(f, List1, 0);
         clickControl(f, Command2);
         clickListLine(f, List1, 1);
         clickControl(f, Command1);
         clickControl(f, Command4);
       },
       0, {5, 6, 7, 8, 0, 0, 0, 0}, {"しかし、何も起こりません。"}},
      {"使う, 選ぶ, then ｷｬﾝｾﾙ",
       [](Form& f) {
         clickListLine(f, List1, 0);
         clickControl(f, Command1);
         clickControl(f, Command3);
         clickControl(f, Command5);
       },
       -1, {5, 6, 7, 8, 0, 0, 0, 0}, {}},
      {"使う, 選ぶ, another row, 捨てる, OK",
       [](Form& f) {
         clickListLine(f, List1, 0);
         clickControl(f, Command1);
         clickControl(f, Command3);
         clickListLine(f, List1, 3);
         clickControl(f, Command2);
         clickControl(f, Command4);
       },
       4, {5, 6, 7, 0, 0, 0, 0, 0}, {"ゆうと は道具8を捨てしまいました。"}},
      {"a row picked, then ｷｬﾝｾﾙ",
       [](Form& f) {
         clickListLine(f, List1, 1);
         clickControl(f, Command2);
         clickControl(f, Command5);
       },
       -1, {5, 6, 7, 8, 0, 0, 0, 0}, {}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    fill(g.bag.itemBag, {5, 6, 7, 8});
    pages.clear();
    inBag(c.act);
    for (std::size_t i = 0; i < c.pages.size(); ++i) readPage();
    EXPECT_EQ(ItemMenu(g), c.result);
    EXPECT_EQ(slots(g.bag.itemBag), c.bag);
    EXPECT_EQ(pages, c.pages);
    EXPECT_TRUE(host.script.empty());
  }
}

struct ThrowCase {
  Ints bag;
  int row;  // from 0
  bool thrown;
};

// Keys: a better key opens every door a lesser one opens, so only the best door key carried
// (of the silver 1, gold 2 and magic 3 keys) must stay; the chest key 4 always stays, and it
// does not make the door keys worthless. Items 5..9 may go, 10 and above may not.
TEST_F(BagTest, ThrowingAwayKeepsTheKeysStillNeededAndTheItemsAboveNine) {
  const ThrowCase cases[] = {
      {{1, 2}, 0, true},        {{1, 2}, 1, false},       {{1, 2, 3}, 0, true},     {{1, 2, 3}, 1, true},
      {{1, 2, 3}, 2, false},    {{3}, 0, false},          {{2, 1}, 1, true},        {{2, 1}, 0, false},
      {{4}, 0, false},          {{1, 4}, 1, false},       {{1, 4}, 0, false},       {{1, 2, 3, 4}, 2, false},
      {{1, 2, 3, 4}, 3, false}, {{1, 2, 3, 4}, 1, true},  {{5}, 0, true},           {{9, 1}, 0, true},
      {{10}, 0, false},         {{12}, 0, false},         {{31, 5}, 0, false},      {{5, 6, 7, 8, 9, 5, 6, 7}, 7, true},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bag) + " row " + std::to_string(c.row));
    std::array<int, 9> bag{};
    for (std::size_t i = 0; i < c.bag.size(); ++i) bag[i + 1] = c.bag[i];
    bag[0] = 99;
    g.bag.itemBag = bag;
    pages.clear();
    choose(c.row, Command2);
    readPage();
    const int n = c.bag[c.row];
    const int result = ItemMenu(g);
    if (c.thrown) {
      EXPECT_EQ(result, c.row + 1);
      EXPECT_EQ(pages, Strings{"ゆうと は道具" + NumText(n) + "を捨てしまいました。"});
      Ints left = c.bag;
      left.erase(left.begin() + c.row);
      left.resize(8, 0);
      EXPECT_EQ(slots(g.bag.itemBag), left);
      EXPECT_EQ(g.bag.itemBag[0], n);
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(pages, Strings{"それは捨てられません。"});
      EXPECT_EQ(g.bag.itemBag, bag);
    }
  }
}

TEST_F(BagTest, ThrowingAwaySlotThreeOfFiveClosesUpTheBag) {
  fill(g.bag.itemBag, {1, 5, 7, 12, 9});
  choose(2, Command2);
  readPage();
  EXPECT_EQ(ItemMenu(g), 3);
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{1, 5, 12, 9, 0, 0, 0, 0}));
  EXPECT_EQ(g.bag.itemBag[0], 7);
}

struct UseCase {
  int item;
  Strings pages;  // none: the help opened at topic 2000
};

TEST_F(BagTest, UsingItemTwelveOpensTheHelpAtItsTopicAndAnythingElseDoesNothing) {
  const UseCase cases[] = {{12, {}}, {1, {"しかし、何も起こりません。"}}, {4, {"しかし、何も起こりません。"}},
                           {5, {"しかし、何も起こりません。"}}, {11, {"しかし、何も起こりません。"}},
                           {31, {"しかし、何も起こりません。"}}};
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.item);
    fill(g.bag.itemBag, {6, c.item});
    host.helpCalls.clear();
    host.helpFiles.clear();
    pages.clear();
    w.setFocus(rpgw::Command7);
    choose(1, Command1);
    for (std::size_t i = 0; i < c.pages.size(); ++i) readPage();
    EXPECT_EQ(ItemMenu(g), 0);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(slots(g.bag.itemBag), (Ints{6, c.item, 0, 0, 0, 0, 0, 0}));  // nothing is used up
    EXPECT_TRUE(host.script.empty());
    if (c.pages.empty()) {
      ASSERT_EQ(host.helpCalls.size(), 1u);
      EXPECT_EQ(host.helpCalls[0], std::make_pair(HelpCommand::Context, 2000));
      EXPECT_EQ(host.helpFiles[0], g.dirs.helpFile);
      EXPECT_EQ(w.focus, rpgw::button1);
    } else {
      EXPECT_TRUE(host.helpCalls.empty());
    }
  }
}

// The map screen's bag and food commands, by button and by key: no monster may come and the
// people stop while the window is open; the buttons give the focus back to the first direction
// button, the keys leave it where it was.
struct CommandCase {
  const char* what;
  std::function<void(Form&)> start;
  const char* firstAction;
  bool focusBack;
};

class MapCommandTest : public test::BagWindowTest {
 protected:
  void SetUp() override {
    beginAdventure(0, "ゆうと");
    g.hero.heroName = "ゆうと ";
    for (int n = 1; n < int(g.tables.itemName.size()); ++n) g.tables.itemName[n] = "道具" + NumText(n);
    for (int n = 1; n < int(g.tables.foodName.size()); ++n) g.tables.foodName[n] = "食" + NumText(n);
  }
};

TEST_F(MapCommandTest, TheButtonsAndKeysOpenTheWindowWithTheMapHeld) {
  auto key = [](int code) {
    return [code](Form& m) {
      pressKey(m, code);
      releaseKey(m, code);
    };
  };
  auto button = [](const char* b) { return [b](Form& m) { clickControl(m, b); }; };
  const CommandCase cases[] = {
      {"持ち物", button(rpgw::Command3), "使う", true}, {"食べ物", button(rpgw::Command2), "食べる", true},
      {"I", key('I'), "使う", false},                  {"i", key('i'), "使う", false},
      {"ﾆ", key(198), "使う", false},                  {"F", key('F'), "食べる", false},
      {"f", key('f'), "食べる", false},                {"ﾊ", key(202), "食べる", false},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    fill(g.bag.itemBag, {5});
    fill(g.bag.foodBag, {3});
    g.flags.mapPaused = kFalse;
    g.flags.keyArmed = kTrue;
    host.modalShown.clear();
    w.setFocus(rpgw::Command5);
    std::string caption;
    int busy = 0, paused = 0;
    inBag([&](Form& f) {
      caption = f[Command1].caption;
      busy = g.flags.commandBusy;
      paused = g.flags.mapPaused;
      clickControl(f, Command5);
    });
    c.start(w);
    EXPECT_EQ(host.modalShown, Strings{"itemw"});
    EXPECT_EQ(caption, c.firstAction);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(paused, kTrue);
    EXPECT_EQ(g.flags.commandBusy, 0);
    EXPECT_EQ(w.focus, c.focusBack ? rpgw::button1 : rpgw::Command5);
    EXPECT_EQ(slots(g.bag.itemBag), (Ints{5, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slots(g.bag.foodBag), (Ints{3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(host.script.empty());
  }
}

// From the map the whole way: the key opens the bag, the item goes, the page is read, and the
// next key acts at once although its release went to the dialogs.
TEST_F(MapCommandTest, AThrowFromTheMapByKey) {
  fill(g.bag.itemBag, {1, 2, 6});
  g.flags.keyArmed = kTrue;
  choose(2, Command2);
  readPage();
  EXPECT_TRUE(pressKey(w, 'I'));
  EXPECT_EQ(pages, Strings{"ゆうと は道具6を捨てしまいました。"});
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{1, 2, 0, 0, 0, 0, 0, 0}));
  cancel();
  EXPECT_TRUE(pressKey(w, 'i'));
  EXPECT_TRUE(host.script.empty());
}

}  // namespace
}  // namespace nomorika
