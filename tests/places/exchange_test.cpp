// Exchanges in every branch: gold for an item, an item for gold, an item for an item or a
// crest, the gift already held, too little to pay, the full bag, and the travel items.
#include "places/exchange.h"

#include "places/itemw_design.h"
#include "places_fixture.h"

namespace nomorika {
namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Each test queues the pupil's moves for the windows to come, then calls TradeEvent on an event
// whose first text reads price/gift/refusal, with + between pages, and whose second text holds the
// thanks. Moves must be queued in the order the windows open. The outcome is judged by the pages
// read and by what is left in the bag and the purse.
class ExchangeTest : public test::PlacesTest {};

// Price and gift can each be an item number or an amount of gold: 50/27 gives item 27 for 50G,
// 7/200 gives 200G for item 7. The bag lists start at slot 1 and leave out the empty slots at the
// end.
struct TradeCase {
  const char* what;
  const char* line1;
  std::vector<int> bag;
  std::array<int, 5> crests;
  int gold, travel;
  Strings pages;
  Ints bagAfter;
  std::array<int, 5> crestsAfter;
  int goldAfter, travelAfter;
};

TEST_F(ExchangeTest, EveryBranchOfAnExchange) {
  const std::array<int, 5> none{};
  const Strings thanks = {"ありがとう", "どうぞ"};
  auto with = [&](std::string last) {
    Strings p = thanks;
    p.push_back(std::move(last));
    return p;
  };
  // Gold must exceed the price: 50 against 50 is refused, 51 leaves 1. A gift item takes the slot
  // of the item paid, so {5, 7, 8} becomes {5, 29, 8}; gold or a crest closes the gap instead.
  // Crest 24 goes to crests[2].
  const std::vector<TradeCase> cases = {
      {"50G with exactly 50", "50/27/足りない+ね", {}, none, 50, 0, {"足りない", "ね"}, {}, none, 50, 0},
      {"50G with 51", "50/27/足りない+ね", {}, none, 51, 0, with("ゆうとは、長ぐつ     を手に入れました"), {27}, none, 1, 1},
      {"lower travel item keeps the ability", "50/28/ない+ね", {}, none, 100, 3, with("ゆうとは、登山ぐつ    を手に入れました"), {28}, none, 50, 3},
      {"gift already held", "50/27/ない+ね", {27}, none, 100, 1, {"長ぐつ     はゆうとのものじゃ。さっ、先を急ぎなさい"}, {27}, none, 100, 1},
      {"item for gold", "7/200/ない+ね", {5, 7, 8}, none, 10, 0, with("ゆうとは、200Gを手に入れました"), {5, 8}, none, 210, 0},
      {"item missing", "7/200/ない+ね", {5}, none, 10, 0, {"ない", "ね"}, {5}, none, 10, 0},
      {"item for item", "7/29/ない+ね", {5, 7, 8}, none, 10, 0, with("ゆうとは、小舟      を手に入れました"), {5, 29, 8}, none, 10, 3},
      {"item for a crest", "7/24/ない+ね", {5, 7, 8}, none, 10, 0, with("ゆうとは、紋章24    を手に入れました"), {5, 8}, {0, 0, 24, 0, 0}, 10, 0},
      {"crest already in its slot", "7/24/ない+ね", {7}, {0, 0, 24, 0, 0}, 10, 0, {"紋章24    はゆうとのものじゃ。さっ、先を急ぎなさい"}, {7}, {0, 0, 24, 0, 0}, 10, 0},
      {"crest for gold stays in the bag", "60/25/ない+ね", {}, none, 100, 0, with("ゆうとは、紋章25    を手に入れました"), {25}, none, 40, 0},
      {"crest price counts in the bag only", "23/9/ない+ね", {}, {0, 23, 0, 0, 0}, 10, 0, {"ない", "ね"}, {}, {0, 23, 0, 0, 0}, 10, 0},
  };
  for (const TradeCase& c : cases) {
    pages.clear();
    g.bag = {};
    for (std::size_t i = 0; i < c.bag.size(); ++i) g.bag.itemBag[i + 1] = c.bag[i];
    g.bag.crests = c.crests;
    g.hero.heroGold = c.gold;
    g.hero.travelAbility = c.travel;
    event(2, "12", c.line1, "ありがとう+どうぞ");
    // Three pages mean two windows, the thanks and then the gift; a refusal or a gift already held
    // needs one.
    read(int(c.pages.size() == 3 ? 2 : 1));
    TradeEvent(g, 2);
    Ints after = c.bagAfter;
    after.resize(8, 0);
    EXPECT_EQ(pages, c.pages) << c.what;
    EXPECT_EQ(slots(g.bag.itemBag), after) << c.what;
    EXPECT_EQ(g.bag.crests, c.crestsAfter) << c.what;
    EXPECT_EQ(g.hero.heroGold, c.goldAfter) << c.what;
    EXPECT_EQ(g.hero.travelAbility, c.travelAfter) << c.what;
    EXPECT_TRUE(host.script.empty()) << c.what;
  }
}

// The three runs share one bag and purse, so the last sum is right only if the first two runs took
// nothing.
TEST_F(ExchangeTest, AFullBagAsksToThrowSomethingAwayAndPaysOnlyAfterAThrow) {
  fill(g.bag.itemBag, {5, 6, 7, 8, 9, 10, 11, 12});
  g.hero.heroGold = 100;
  event(3, "11", "60/27/ない+ね", "*くん、ありがとう+どうぞ");
  read();
  answer(false);
  TradeEvent(g, 3);
  EXPECT_EQ(pages, (Strings{"ゆうとくん、ありがとう", "どうぞ", "しかし、これ以上もてません、何か捨てますか？",
                            "ゆうとは長ぐつ     をあきらめました"}));
  EXPECT_EQ(g.hero.heroGold, 100);

  pages.clear();
  read();
  answer(true);
  // Closing the bag window without a throw gives the gift up, even after はい.
  host.then("itemw", [](Form& f) { clickControl(f, itemw::Command5); });
  read();
  TradeEvent(g, 3);
  EXPECT_EQ(pages.back(), "ゆうとは長ぐつ     をあきらめました");
  EXPECT_EQ(g.hero.heroGold, 100);

  pages.clear();
  read();
  answer(true);
  host.then("itemw", [](Form& f) {
    clickListLine(f, itemw::List1, 0);
    clickControl(f, itemw::Command2);
    clickControl(f, itemw::Command4);
  });
  read();  // the bag window says what was thrown away
  read();
  TradeEvent(g, 3);
  EXPECT_EQ(pages.back(), "ゆうとは道具5     を捨てて長ぐつ     を手に入れた");
  EXPECT_EQ(slots(g.bag.itemBag), (Ints{6, 7, 8, 9, 10, 11, 12, 27}));
  EXPECT_EQ(g.hero.heroGold, 40);
  EXPECT_EQ(g.hero.travelAbility, 1);
  EXPECT_NE(status().find("40G"), std::string::npos);
}

}  // namespace
}  // namespace nomorika
