// Exchanges: a person asks for gold or an item and gives an item, a crest or gold.
#include "places/exchange.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "map/status_line.h"
#include "places/bag.h"
#include "places/place_texts.h"
#include "state/game.h"

namespace nomorika {

namespace {

// Travel items let the hero cross shallows, hills and the sea; a later, lower one never takes
// an ability away.
void TravelRule(Game& g, int b) {
  if (b >= 27 && b <= 29) g.hero.travelAbility = std::max(g.hero.travelAbility, b - 26);
}

// The slot of the last copy of item n in the bag, 0 for none.
int LastSlotOf(const Game& g, int n) {
  int slot = 0;
  const int count = BagCount(g.bag.itemBag);
  for (int i = 1; i <= count; ++i)
    if (g.bag.itemBag[i] == n) slot = i;
  return slot;
}

// Item n leaves slot `slot`: the later items move up and slot 8 becomes free.
void TakeOut(std::array<int, 9>& bag, int slot) {
  const int n = bag[slot];
  for (int i = slot; i < 8; ++i) bag[i] = bag[i + 1];
  bag[8] = 0;
  bag[0] = n;
}

}  // namespace

void TradeEvent(Game& g, int e) {
  if (e < 1 || e > kMapEvents) return;
  const std::string l1 = WithHeroName(g, g.map.eventText[1][e]);
  const std::string l2 = WithHeroName(g, g.map.eventText[2][e]);
  const std::string& name = g.hero.heroName;

  auto p1 = l1.find('/');
  auto p2 = p1 == std::string::npos ? p1 : l1.find('/', p1 + 1);
  if (p2 == std::string::npos) {
    ShowPages(g, {l1, l2});  // not an exchange line: the person only speaks
    return;
  }
  const long long a = leadingNumber(l1.substr(0, p1));
  const long long b = leadingNumber(l1.substr(p1 + 1, p2 - p1 - 1));
  const std::string t = l1.substr(p2 + 1);
  // Nothing for nothing, and gold for gold, is no exchange.
  if (a <= 0 || b <= 0 || (a > 30 && b > 30)) {
    auto [q1, q2] = SplitPages(t);
    ShowPages(g, {q1, q2});
    return;
  }

  const std::string gift = b < 30 ? PadRight(ItemNameOf(g, int(b)), 8) : b > 30 ? NumText(b) + "G" : "";
  const bool holdsB = b <= 30 && (HoldsInBag(g, int(b)) || (IsCrest(int(b)) && g.bag.crests[b - 22] == b));
  if (holdsB) {
    ShowPages(g, {gift + "は" + name + "のものじゃ。さっ、先を急ぎなさい"});
    return;
  }
  const int slotA = a <= 30 ? LastSlotOf(g, int(a)) : 0;
  const bool canPay = a > 30 ? g.hero.heroGold > a : slotA > 0;
  if (!canPay) {
    auto [q1, q2] = SplitPages(t);
    ShowPages(g, {q1, q2});
    return;
  }
  auto [r1, r2] = SplitPages(l2);
  ShowPages(g, {r1, r2});

  std::array<int, 9>& bag = g.bag.itemBag;
  if (a > 30) {  // gold for an item
    if (int count = BagCount(bag); count < 8) {
      g.hero.heroGold -= std::int32_t(a);
      ShowPages(g, {name + "は、" + gift + "を手に入れました"});
      bag[count + 1] = int(b);
      TravelRule(g, int(b));
      ShowStatus(g);
      return;
    }
    if (!AskPlace(g, "しかし、これ以上もてません、何か捨てますか？", "持ち物を調べましょう。",
                  name + "は" + gift + "をあきらめました"))
      return;
    if (ItemMenu(g) > 0) {
      ShowPages(g, {name + "は" + PadRight(ItemNameOf(g, bag[0]), 8) + "を捨てて" + gift + "を手に入れた"});
      bag[8] = int(b);
      g.hero.heroGold -= std::int32_t(a);
      TravelRule(g, int(b));
      ShowStatus(g);
    } else {
      ShowPages(g, {name + "は" + gift + "をあきらめました"});
    }
  } else if (b > 30) {  // an item for gold
    TakeOut(bag, slotA);
    g.hero.heroGold += std::int32_t(b);
    ShowPages(g, {name + "は、" + gift + "を手に入れました"});
    ShowStatus(g);
  } else {  // an item for an item
    bag[slotA] = int(b);
    TravelRule(g, int(b));
    if (IsCrest(int(b))) {
      g.bag.crests[b - 22] = int(b);
      TakeOut(bag, slotA);
    }
    ShowPages(g, {name + "は、" + gift + "を手に入れました"});
  }
}

}  // namespace nomorika
