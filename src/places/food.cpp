#include "places/food.h"

#include <algorithm>

#include "base/text.h"
#include "dialogs/message_window.h"
#include "map/status_line.h"
#include "places/bag_window.h"
#include "places/place_texts.h"
#include "state/game.h"

namespace nomorika {

namespace {

constexpr int kLastDrink = 12;  // foods 1..12 are drunk, the rest eaten

// `text` right-aligned in `width` characters: blanks in front, or only its last characters.
std::string RightAligned(const std::string& text, std::size_t width) {
  const std::size_t n = charCount(text);
  if (n >= width) return charSub(text, n - width);
  return std::string(width - n, ' ') + text;
}

int LevelMaxHp(const Game& g) {
  const auto& table = g.tables.levelMaxHp;
  const int level = std::clamp(g.hero.heroLevel, 0, int(table.size()) - 1);
  return table[level];
}

// With HP already at the maximum a meal would be wasted, so the pupil is asked first; the
// question's first sentence fills a row of the message window, the second stands below it.
bool WantsToEatAtFullHp(Game& g, int n) {
  if (g.hero.heroHp < LevelMaxHp(g)) return true;
  const std::string verb = n <= kLastDrink ? "飲みますか？" : "食べますか？";
  return AskPlace(g, PadRight("HPは満タンです。", 14) + "それでも" + verb, "いただきます。", "それでは、とっておきましょう。");
}

// Eats food `n`: HP grows by its heal, up to the level's maximum; the page says how much.
void Eat(Game& g, int n) {
  const int old = g.hero.heroHp;
  const int maxHp = LevelMaxHp(g);
  const long long grown = (long long)old + g.tables.foodHeal[n];
  int gain = g.tables.foodHeal[n];
  if (grown > maxHp) {
    g.hero.heroHp = maxHp;
    gain = maxHp - old;
  } else {
    g.hero.heroHp = int(std::max(0LL, grown));
  }
  g.bag.foodBag[0] = n;
  g.msg.msgLines[1] = g.hero.heroName + "は" + RightAligned(g.tables.foodName[n], 8) +
                      (n <= kLastDrink ? "を飲んだ        " : "を食べた        ") + "体力が" +
                      RightAligned(StrText(gain), 3) + "P" + "回復した！";
  ShowMessage(g, 1);
}

}  // namespace

int FoodMenu(Game& g) { return FoodMenu(g, std::nullopt); }

int FoodMenu(Game& g, std::optional<Twips> bottomRight) {
  auto& bag = g.bag.foodBag;
  const BagChoice c = RunBagWindow(g, "食べる", "やめる",
                                   BagRows(bag, g.tables.foodName.data(), int(g.tables.foodName.size())), bottomRight);
  int eaten = 0;
  if (c.bagAction == 1 && c.bagSlot != 0 && WantsToEatAtFullHp(g, bag[c.bagSlot])) {
    Eat(g, bag[c.bagSlot]);
    eaten = c.bagSlot;
    CloseUpBag(bag, c.bagSlot);
  }
  ShowStatus(g);
  return eaten;
}

}  // namespace nomorika
