// Eating and drinking from the food window: HP restored up to the level's maximum, the page
// that says so, the food bag closing up, the status line, and where the window opens.
#include "places/food.h"

#include "places_fixture.h"

namespace nomorika {
namespace {

using namespace itemw;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class FoodTest : public test::BagWindowTest {
 protected:
  void SetUp() override {
    BagWindowTest::SetUp();
    g.hero.heroLevel = 3;
    g.tables.levelMaxHp[3] = 30;
  }
  std::string statusHp() const { return w[rpgw::Label2].caption; }
};

TEST_F(FoodTest, TheWindowOffersToEatTheFoodCarried) {
  fill(g.bag.foodBag, {13, 1, 26});
  g.tables.foodName[26].clear();  // a food without a name ends the list
  Form seen;
  inBag([&](Form& f) {
    seen = f;
    clickControl(f, Command5);
  });
  EXPECT_EQ(FoodMenu(g), 0);
  EXPECT_EQ(seen.caption, "鞄の中");
  EXPECT_EQ(seen[List1].items, (Strings{"食13", "食1"}));
  EXPECT_EQ(seen[Command1].caption, "食べる");
  EXPECT_EQ(seen[Command2].caption, "やめる");
  EXPECT_FALSE(seen[Command1].visible);
  EXPECT_FALSE(seen[Command2].visible);
  EXPECT_EQ(slots(g.bag.foodBag), (Ints{13, 1, 26, 0, 0, 0, 0, 0}));
}

struct MealCase {
  int hp, food, heal;
  std::string name;
  int hpAfter;
  std::string page;
};

// The page: the name, は, the food right-aligned in eight characters, 飲んだ for foods 1..12
// and 食べた after, eight blanks, and the gain right-aligned in three characters.
TEST_F(FoodTest, EatingRestoresHpUpToTheMaximumAndSaysHowMuch) {
  const MealCase cases[] = {
      {20, 1, 15, "水", 30, "ゆうと は       水を飲んだ        体力が 10P回復した！"},
      {26, 2, 5, "お茶", 30, "ゆうと は      お茶を飲んだ        体力が  4P回復した！"},
      {10, 12, 4, "オレンジジュース", 14, "ゆうと はオレンジジュースを飲んだ        体力が  4P回復した！"},
      {10, 13, 4, "おにぎり", 14, "ゆうと は    おにぎりを食べた        体力が  4P回復した！"},
      {1, 31, 29, "ミックスジュースだ", 30, "ゆうと はックスジュースだを食べた        体力が 29P回復した！"},
      {29, 20, 0, "ABC", 29, "ゆうと は     ABCを食べた        体力が  0P回復した！"},
  };
  for (const MealCase& c : cases) {
    SCOPED_TRACE(c.page);
    g.hero.heroHp = c.hp;
    g.tables.foodName[c.food] = c.name;
    g.tables.foodHeal[c.food] = c.heal;
    fill(g.bag.foodBag, {c.food});
    pages.clear();
    choose(0, Command1);
    readPage();
    EXPECT_EQ(FoodMenu(g), 1);
    EXPECT_EQ(g.hero.heroHp, c.hpAfter);
    EXPECT_EQ(pages, Strings{c.page});
    EXPECT_EQ(slots(g.bag.foodBag), (Ints{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.bag.foodBag[0], c.food);
    EXPECT_EQ(statusHp().rfind(" 体力 ：" + std::to_string(c.hpAfter) + "/30", 0), 0u) << statusHp();
  }
}

// At full HP the pupil is asked first, with the verb of a drink or of a food; はい eats all the
// same (a gain of 0), いいえ keeps the food.
TEST_F(FoodTest, AtFullHpThePupilIsAskedFirst) {
  const struct {
    int food;
    bool yes;
    const char* question;
    Strings after;  // the pages after the question: the reply, then the meal's page if any
  } cases[] = {
      {2, true, "HPは満タンです。     それでも飲みますか？",
       {"いただきます。", "ゆうと は      お茶を飲んだ        体力が  0P回復した！"}},
      {13, true, "HPは満タンです。     それでも食べますか？",
       {"いただきます。", "ゆうと は    おにぎりを食べた        体力が  0P回復した！"}},
      {2, false, "HPは満タンです。     それでも飲みますか？", {"それでは、とっておきましょう。"}},
      {13, false, "HPは満タンです。     それでも食べますか？", {"それでは、とっておきましょう。"}},
  };
  g.tables.foodName[2] = "お茶";
  g.tables.foodName[13] = "おにぎり";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.food) + (c.yes ? " はい" : " いいえ"));
    g.hero.heroHp = 30;
    g.tables.foodHeal[c.food] = 5;
    fill(g.bag.foodBag, {7, c.food});
    pages.clear();
    choose(1, Command1);
    answer(c.yes);
    if (c.yes) readPage();
    EXPECT_EQ(FoodMenu(g), c.yes ? 2 : 0);
    Strings seen = {c.question};
    seen.insert(seen.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(pages, seen);
    EXPECT_TRUE(host.script.empty());
    EXPECT_EQ(g.hero.heroHp, 30);
    EXPECT_EQ(slots(g.bag.foodBag), c.yes ? (Ints{7, 0, 0, 0, 0, 0, 0, 0}) : (Ints{7, c.food, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.bag.foodBag[0], c.yes ? c.food : 0);
    EXPECT_EQ(g.msg.yesNoAnswer, 0);  // the answer is not left behind for another question
  }
}

// Below full HP nothing is asked, even when the meal would fill HP up.
TEST_F(FoodTest, BelowFullHpNothingIsAsked) {
  g.hero.heroHp = 29;
  g.tables.foodHeal[13] = 50;
  fill(g.bag.foodBag, {13});
  choose(0, Command1);
  readPage();
  EXPECT_EQ(FoodMenu(g), 1);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], "ゆうと は     食13を食べた        体力が  1P回復した！");
  EXPECT_EQ(g.hero.heroHp, 30);
}

// The gain keeps its last three characters when it is longer.
TEST_F(FoodTest, LargeGainsAreShownInThreeCharacters) {
  const struct {
    int maxHp, hp, heal;
    const char* gain;
  } cases[] = {{500, 1, 99, " 99"}, {500, 1, 100, "100"}, {500, 100, 999, "400"}, {5000, 1, 1234, "234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gain);
    g.tables.levelMaxHp[3] = c.maxHp;
    g.hero.heroHp = c.hp;
    g.tables.foodHeal[20] = c.heal;
    fill(g.bag.foodBag, {20});
    pages.clear();
    choose(0, Command1);
    readPage();
    EXPECT_EQ(FoodMenu(g), 1);
    EXPECT_EQ(g.hero.heroHp, std::min(c.maxHp, c.hp + c.heal));
    EXPECT_EQ(pages, Strings{std::string("ゆうと は     食20を食べた        体力が") + c.gain + "P回復した！"});
  }
}

TEST_F(FoodTest, EatingFromTheMiddleClosesUpTheBag) {
  fill(g.bag.foodBag, {3, 14, 5});
  g.tables.foodHeal[14] = 6;
  g.hero.heroHp = 10;
  choose(1, Command1);
  readPage();
  EXPECT_EQ(FoodMenu(g), 2);
  EXPECT_EQ(slots(g.bag.foodBag), (Ints{3, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.bag.foodBag[0], 14);
  EXPECT_EQ(g.hero.heroHp, 16);
}

// Nothing eaten: the bag and HP stay, and the status line is brought up to date all the same.
TEST_F(FoodTest, NoMealLeavesEverythingButRefreshesTheStatus) {
  const struct {
    const char* what;
    std::function<void(Form&)> act;
  } cases[] = {
      {"やめる, OK", [](Form& f) {
         clickListLine(f, List1, 0);
         clickControl(f, Command2);
         clickControl(f, Command4);
       }},
      {"ｷｬﾝｾﾙ", [](Form& f) {
         clickListLine(f, List1, 0);
         clickControl(f, Command5);
       }},
      {"食べる, 選ぶ, ｷｬﾝｾﾙ", [](Form& f) {
         clickListLine(f, List1, 1);
         clickControl(f, Command1);
         clickControl(f, Command3);
         clickControl(f, Command5);
       }},
  };
  int hp = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fill(g.bag.foodBag, {1, 2});
    g.hero.heroHp = ++hp;
    inBag(c.act);
    EXPECT_EQ(FoodMenu(g), 0);
    EXPECT_EQ(g.hero.heroHp, hp);
    EXPECT_EQ(slots(g.bag.foodBag), (Ints{1, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.bag.foodBag[0], 0);
    EXPECT_TRUE(host.script.empty());
    EXPECT_EQ(statusHp().rfind(" 体力 ：" + std::to_string(hp) + "/30", 0), 0u) << statusHp();
  }
}

TEST_F(FoodTest, AnEmptyFoodBagEatsNothing) {
  fill(g.bag.foodBag, {});
  Strings rows{"not read"};
  std::string told;
  inBag([&](Form& f) {
    rows = f[List1].items;
    told = f[Label1].caption;
    clickControl(f, Command5);
  });
  EXPECT_EQ(FoodMenu(g), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(told, "何も持っていません");
  EXPECT_TRUE(pages.empty());
}

// From the map the window is centred over the main window; a caller (the battle) may put its
// lower right corner where it needs it.
TEST_F(FoodTest, TheWindowOpensWhereItsCallerWantsIt) {
  fill(g.bag.foodBag, {1});
  Twips centred, placed;
  inBag([&](Form& f) {
    centred = f.place;
    clickControl(f, Command5);
  });
  inBag([&](Form& f) {
    placed = f.place;
    clickControl(f, Command5);
  });
  FoodMenu(g);
  FoodMenu(g, Twips{7000, 6000});
  EXPECT_EQ(centred.left + centred.width / 2, w.place.left + w.place.width / 2);
  EXPECT_EQ(centred.top + centred.height / 2, w.place.top + w.place.height / 2);
  EXPECT_EQ(placed.width, centred.width);
  EXPECT_EQ(placed.height, centred.height);
  EXPECT_EQ(placed.left + placed.width, 7000);
  EXPECT_EQ(placed.top + placed.height, 6000);
}

}  // namespace
}  // namespace nomorika
