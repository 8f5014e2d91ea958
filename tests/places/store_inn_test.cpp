// The store (its rows, greeting, sale, refusals and the sale only of the row 買う accepted),
// the inn (price text, just enough and too little gold, the night), and the crest window.
#include "places/crests.h"
#include "places/inn.h"
#include "places/monw_design.h"
#include "places/store.h"
#include "places/convw_design.h"
#include "places/place_texts.h"
#include "places_fixture.h"
#include "base/text.h"

namespace nomorika {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;
using namespace convw;

// The store tests queue a set of clicks for the "convw" window and then call OpenStore, which runs
// them; the checks inside the clicks see the window while it is open, those after the call see the
// gold, the food and the status line. The inn and crest tests further down work the same way with
// their own windows. A buyer's clicks go in order: Command1, a row, ok, then push.
class StoreTest : public test::PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    // Index 0 holds no goods, so list row r shows storeStock[r + 1]: row 0 is food 1 at 50G, row 1
    // food 5 at 50G, row 2 food 12 at 12345G.
    g.map.storeStock = {0, 1, 5, 12, 3, 2, 4, 6, 7};
    g.tables.foodName[12] = "とても大きなおにぎり";
    g.tables.foodPrice[1] = 50;
    g.tables.foodPrice[12] = 12345;
  }
  // The bar after each row makes the line breaks part of the comparison, so a change in wrapping
  // fails the test too.
  static std::string said(const Form& f) {
    std::string s;
    for (const std::string& r : f[mado].picture->rows()) s += r + "|";
    return s;
  }
  void inStore(std::function<void(Form&)> act) { host.then("convw", std::move(act)); }
};

TEST_F(StoreTest, OpensWithTheGreetingAndTheEightRows) {
  Form seen;
  inStore([&](Form& f) {
    // The form is copied before the click, because the checks below need its state as it opened.
    seen = f;
    clickControl(f, kyan);
  });
  OpenStore(g);
  EXPECT_EQ(seen.caption, "コンビニエンスストアー");
  EXPECT_EQ(said(seen), "こんにちはコンビニで|す。何かお買いになり|ますか？|");
  ASSERT_EQ(seen[List1].items.size(), 8u);
  // The name fills the room of eight full-width characters (a half-width one takes half).
  EXPECT_EQ(seen[List1].items[0], "食1" + std::string(13, ' ') + "  50G");
  // The price keeps its last four digits, so 12345 is shown as 2345, though the sale compares the
  // gold with the full price.
  EXPECT_EQ(seen[List1].items[2], "とても大きなおに2345G");
  EXPECT_EQ(seen[List1].font.face, kGothic);
  EXPECT_FALSE(seen[List1].enabled);
  for (const char* hidden : {push, ok, Label1, erabu}) EXPECT_FALSE(seen[hidden].visible) << hidden;
  EXPECT_EQ(seen.place.left + seen.place.width / 2, w.place.left + w.place.width / 2);
  EXPECT_EQ(g.hero.heroGold, 100);
}

// Names of any mix of widths, cut where the next character would not fit: every price and
// its "G" stand in the same column of the monospaced list.
TEST_F(StoreTest, PricesStandInOneColumn) {
  // Each expected name is 16 cells wide, a full-width character counting two: パン is 4 cells and
  // gets 12 blanks.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"パン", "パン" + std::string(12, ' ')},
      {"ｺｰﾋｰ牛乳", "ｺｰﾋｰ牛乳" + std::string(8, ' ')},
      {"オレンジ果汁", "オレンジ果汁    "},
      {"とても大きなおにぎり", "とても大きなおに"},
      {"ﾊﾝﾊﾞｰｶﾞとポテトのセット", "ﾊﾝﾊﾞｰｶﾞとポテト "},  // 15 cells: the next would make 17
      {"abcdefghijklmnopqrs", "abcdefghijklmnop"},
  };
  for (std::size_t i = 0; i < names.size(); ++i) g.tables.foodName[std::size_t(20 + i)] = names[i].first;
  // Foods 20 to 25 take rows 0 to 5 in the order of names; the last two only fill the eight rows.
  g.map.storeStock = {0, 20, 21, 22, 23, 24, 25, 1, 2};
  Strings rows;
  inStore([&](Form& f) {
    rows = f[List1].items;
    clickControl(f, kyan);
  });
  OpenStore(g);
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].first);
    const std::string price = PadLeft(NumText(g.tables.foodPrice[std::size_t(20 + i)]), 4) + "G";
    EXPECT_EQ(rows[i], names[i].second + price);
  }
}

struct SaleCase {
  const char* what;
  int gold;
  std::vector<int> food;
  int row;
  const char* answer;
  int goldAfter;
  Ints foodAfter;
};

TEST_F(StoreTest, ASaleAndBothRefusals) {
  // Here gold equal to the price is enough: 50 - 50 leaves 0, and 49 is refused. The full bag
  // comes with 1000G so that the price of 50 cannot be the reason for that refusal.
  const std::vector<SaleCase> cases = {
      {"gold equal to the price", 50, {3}, 0, "      食1です|ね。ありがとうございま|す。|", 0, {3, 1}},
      {"too little gold", 49, {}, 0, "残念ですが、お金が足り|ません。またのおこしを|お待ちしています|", 49, {}},
      {"eight foods", 1000, {2, 2, 2, 2, 2, 2, 2, 2}, 1, "残念ですがこれ以上もて|ませんね、またのおこし|をお待ちしています|", 1000,
       {2, 2, 2, 2, 2, 2, 2, 2}},
  };
  for (const SaleCase& c : cases) {
    g.hero.heroGold = c.gold;
    fill(g.bag.foodBag, {});
    for (std::size_t i = 0; i < c.food.size(); ++i) g.bag.foodBag[i + 1] = c.food[i];
    std::string answer;
    inStore([&](Form& f) {
      clickControl(f, Command1);
      EXPECT_TRUE(f[List1].enabled);
      clickListLine(f, List1, c.row);
      clickControl(f, ok);
      answer = said(f);
      EXPECT_EQ(f[push].caption, "OK");
      clickControl(f, ok);  // a second 買う after a refusal does nothing
      EXPECT_EQ(said(f), answer);
      clickControl(f, push);
    });
    OpenStore(g);
    // Pads the expected food to the eight slots that slots() returns.
    Ints after = c.foodAfter;
    after.resize(8, 0);
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(g.hero.heroGold, c.goldAfter) << c.what;
    EXPECT_EQ(slots(g.bag.foodBag), after) << c.what;
    EXPECT_NE(status().find(std::to_string(c.goldAfter) + "G"), std::string::npos) << c.what;
  }
}

// A sale needs 買う to have accepted a row and that same row to be still selected at push. The first
// visit breaks the second condition, the other the first; row 0 costs 50 of the 60G, so lack of
// gold does not explain why it is not sold.
TEST_F(StoreTest, PushSellsOnlyTheRowThatBuyAccepted) {
  g.hero.heroGold = 60;
  inStore([&](Form& f) {
    clickControl(f, Command1);
    clickListLine(f, List1, 1);  // 食5 for 50 is accepted
    clickControl(f, ok);
    clickListLine(f, List1, 2);  // then a row beyond the gold is picked, without 買う
    clickControl(f, push);
  });
  OpenStore(g);
  EXPECT_EQ(g.hero.heroGold, 60);
  EXPECT_EQ(slots(g.bag.foodBag), (Ints{0, 0, 0, 0, 0, 0, 0, 0}));

  inStore([&](Form& f) {
    clickControl(f, Command1);
    clickListLine(f, List1, 2);  // refused: too little gold
    clickControl(f, ok);
    clickListLine(f, List1, 0);  // a row picked after the refusal is not accepted
    clickControl(f, push);
  });
  OpenStore(g);
  EXPECT_EQ(g.hero.heroGold, 60);
  EXPECT_EQ(slots(g.bag.foodBag), (Ints{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(StoreTest, NoThenPushClosesWithoutASale) {
  std::string words;
  inStore([&](Form& f) {
    clickControl(f, Command2);
    words = said(f);
    EXPECT_TRUE(f[push].visible);
    EXPECT_EQ(f[push].caption, "Push");
    EXPECT_FALSE(f[Command1].visible);
    clickControl(f, push);
  });
  // With the caption emptied first, the 100G found below must have been written during OpenStore,
  // even though nothing was bought.
  w[rpgw::Label2].caption.clear();
  OpenStore(g);
  EXPECT_EQ(words, "それではまたのお越し|をお待ちしています。|");
  EXPECT_EQ(g.hero.heroGold, 100);
  EXPECT_NE(status().find("100G"), std::string::npos);
}

class InnTest : public test::PlacesTest {};

// pages holds the question, its reply and then whatever a further window says; hpAfter is 36, the
// maximum of level 3, only when the night is paid for.
struct InnCase {
  const char* price;
  int gold;
  bool stays;
  Strings pages;
  int hpAfter, goldAfter;
};

TEST_F(InnTest, ANightForJustEnoughGoldTooLittleGoldAndNo) {
  const std::string ask = "ですが、お泊まりになりますか？";
  const std::string yes = "ありがとうございます。失礼ですが、料金先払いでお願いします。";
  // The price is shown in three characters, " 30G" for 30 and "000G" for 1000. With 29G the guest
  // who says はい is thanked first and then turned away, with HP and gold unchanged.
  const std::vector<InnCase> cases = {
      {"30", 30, true, {"こんにちは山の宿です。一泊 30G" + ask, yes, "では、ごゆっくりおくつろぎ下さい。", "夜が更けていきます。",
                        "おはようございます。それではお気をつけてお出かけ下さい。"}, 36, 0},
      {"30", 29, true, {"こんにちは山の宿です。一泊 30G" + ask, yes, "残念ですが、お金が足りません。またのおこしをお待ちしています"}, 5, 29},
      {"1000", 5000, false, {"こんにちは山の宿です。一泊000G" + ask, "そうですか、それではお体を大切にして下さい"}, 5, 5000},
  };
  for (const InnCase& c : cases) {
    pages.clear();
    g.hero.heroHp = 5;
    g.hero.heroGold = c.gold;
    event(1, "1", "山の宿", c.price);
    // A second inn with another name and price: if its text were used, both the greeting and the
    // sum paid would differ.
    event(3, "1", "ちがう宿", "1");
    answer(c.stays);
    // answer() already accounts for two pages, the question and its reply, so another window is
    // queued only when more are expected.
    if (c.pages.size() > 2) read();
    InnVisit(g);  // met at event 3, spoken with event 1
    EXPECT_EQ(pages, c.pages) << c.price << " " << c.gold;
    EXPECT_EQ(g.hero.heroHp, c.hpAfter);
    EXPECT_EQ(g.hero.heroGold, c.goldAfter);
    EXPECT_EQ(g.msg.yesNoAnswer, 0);
  }
  EXPECT_EQ(g.flags.mapAnimating, 1);
}

class CrestTest : public test::PlacesTest {};

// Without any crest the window says so; a crest whose number has no name counts as none.
TEST_F(CrestTest, EachCrestStandsOnTheLineOfItsSlot) {
  // Takes the name away from item 5 for the second case below, where it lies in a crest slot.
  g.tables.itemName[5] = "";
  // Slot s is shown on row s - 1, and empty slots keep their blank row: 23 in slot 1 and 25 in
  // slot 3 give rows 0 and 2.
  const std::vector<std::pair<std::array<int, 5>, Strings>> cases = {
      {{0, 0, 0, 0, 0}, {"紋章は", "まだ", "ありません"}},
      {{0, 0, 0, 5, 0}, {"紋章は", "まだ", "ありません"}},
      {{0, 0, 0, 0, 26}, {"", "", "", "紋章26"}},
      {{0, 23, 0, 25, 0}, {"紋章23", "", "紋章25", ""}},
      {{0, 23, 24, 25, 26}, {"紋章23", "紋章24", "紋章25", "紋章26"}},
  };
  for (const auto& [crests, lines] : cases) {
    g.bag.crests = crests;
    Form seen;
    host.then("monw", [&](Form& f) {
      seen = f;
      clickControl(f, monw::Command1);
    });
    CrestWindow(g);
    EXPECT_EQ(seen[monw::mado].picture->rows(), lines);
    EXPECT_EQ(seen.caption, "紋章");
    EXPECT_TRUE(seen[monw::Command1].visible);
    // The window is centred over the main one, half of the spare width and height going to its
    // left and top.
    EXPECT_EQ(seen.place.left, w.place.left + (w.place.width - 1305) / 2);
    EXPECT_EQ(seen.place.top, w.place.top + (w.place.height - 2450) / 2);
  }
  EXPECT_TRUE(host.script.empty());
}

}  // namespace
}  // namespace nomorika
