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
      {30, 2, 5, "お茶", 30, "ゆうと は      お茶を飲んだ        体力が  0P回復した！"},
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
  inBag([&](Form& f) {
    rows = f[List1].items;
    clickControl(f, Command5);
  });
  EXPECT_EQ(FoodMenu(g), 0);
  EXPECT_TRUE(rows.empty());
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
