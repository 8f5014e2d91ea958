// Investigating the hero's cell: chests of gold, items, food or a monster, locked or not, and
// the questions of a full bag.
#include "places/treasure.h"

#include <algorithm>
#include <cmath>

#include "base/datafile.h"
#include "base/text.h"
#include "battle/encounter.h"
#include "map/map_drawing.h"
#include "map/status_line.h"
#include "places/bag.h"
#include "places/food.h"
#include "places/place_texts.h"
#include "state/books.h"
#include "state/game.h"

namespace nomorika {

namespace {

// Stands apart from the text in FoodChest, which words the same message without the closing 。
constexpr const char* kLocked = "しかし、鍵がかかっています。";

// A chest whose number the map gives but whose kind or content the book cannot hold is a
// data fault of the book, named before anything is shown.
void CheckChest(const Game& g, int c) {
  const Chests& ch = g.chests;
  const int kind = ch.chestKind[c], content = ch.chestContent[c], state = ch.chestState[c];
  auto fault = [&](const std::string& what) {
    throw DataError(chestFileName(NumText(g.books.slotIndex)), c, "宝箱 " + NumText(c) + " の" + what);
  };
  // The kind is tested first because it decides what the content number means: an item, a food or
  // a sum of gold. Kind 9 has its content left unchecked, as TrappedChest does not read it. The
  // first failed test throws, so one error names one fault.
  if (kind != 1 && kind != 2 && kind != 3 && kind != 9) fault("種類は 1、2、3、9 のどれかですが、" + StrText(kind) + " です。");
  if (state < -1 || state > 4) fault("状態は -1 から 4 までですが、" + StrText(state) + " です。");
  if (kind == 2 && (content < 1 || content > kMaxItems)) fault("道具の番号は 1 から 31 までですが、" + StrText(content) + " です。");
  if (kind == 3 && (content < 1 || content > kMaxFoods)) fault("食べ物の番号は 1 から 31 までですが、" + StrText(content) + " です。");
  if (kind == 1 && content < 0) fault("金額は 0 以上ですが、" + StrText(content) + " です。");
}

// The lock plays no part for this kind. The chest is marked empty before the fight starts, and it
// stays empty when AdvanceNextProblem gives 0 and no fight follows.
void TrappedChest(Game& g, int c) {
  ShowPages(g, {"宝箱は問題モンスターだった！"});
  g.chests.chestState[c] = -1;
  const double r = g.host.random().fraction();
  // Turns the fraction into a slot from 1 to 4: 0.6 becomes 2.4, is floored to 2 and gives slot 3.
  // The clamp keeps a fraction of exactly 1.0 at slot 4.
  const int slot = std::clamp(int(std::floor(r * 4)) + 1, 1, 4);
  if (const int problem = AdvanceNextProblem(g, slot); problem > 0) FightMonster(g, slot, problem);
}

// The chest is marked empty only on the paths that store the item, so one that is locked or given
// up keeps its state and can be tried again.
void ItemChest(Game& g, int c, bool locked) {
  const std::string& name = g.hero.heroName;
  const std::string found = name + "は何かを見つけました！";
  const int n = g.chests.chestContent[c];
  const std::string item = ItemNameOf(g, n);
  if (locked) {
    ShowPages(g, {found, kLocked});
  } else if (IsCrest(n)) {
    // Crests go into an array of their own, at the item number less 22, so a full bag does not
    // stop them.
    g.bag.crests[n - 22] = n;
    ShowPages(g, {found, name + "は、" + item + "を手に入れました"});
    g.chests.chestState[c] = -1;
  } else if (int count = BagCount(g.bag.itemBag); count < 8) {
    ShowPages(g, {found, name + "は" + item + "を手に入れました。"});
    // Relies on the used slots running from 1 without gaps: with three items held, the new one
    // goes into slot 4.
    g.bag.itemBag[count + 1] = n;
    g.chests.chestState[c] = -1;
  } else {
    ShowPages(g, {found, name + "は" + item + "をみつけました！"});
    // ItemMenu opens only after a yes. A result above 0 is taken to mean that an item was given
    // up, with its number in slot 0 and slot 8 free for the find.
    if (AskPlace(g, "しかし、これ以上もてません、何か捨てますか？", "鞄の中を調べましょう。",
                 "そうですね。もったいないですよね。") &&
        ItemMenu(g) > 0) {
      ShowPages(g, {name + "は" + ItemNameOf(g, g.bag.itemBag[0]) + "を捨てて" + item + "を手に入れた"});
      g.bag.itemBag[8] = n;
      g.chests.chestState[c] = -1;
    } else {
      ShowPages(g, {name + "は" + item + "をあきらめました。"});
    }
  }
}

// Follows the same steps as ItemChest on the food bag, without the crest case; a full bag makes
// room by eating through FoodMenu.
void FoodChest(Game& g, int c, bool locked) {
  const std::string& name = g.hero.heroName;
  const std::string found = name + "は何かを見つけました！";
  const int n = g.chests.chestContent[c];
  const std::string food = FoodNameOf(g, n);
  if (locked) {
    ShowPages(g, {found, "しかし、鍵がかかっています"});
  } else if (int count = BagCount(g.bag.foodBag); count < 8) {
    ShowPages(g, {found, name + "は" + food + "を手に入れました。"});
    g.bag.foodBag[count + 1] = n;
    g.chests.chestState[c] = -1;
  } else {
    ShowPages(g, {found, name + "は" + food + "をみつけました。"});
    if (AskPlace(g, "しかし、これ以上食べ物をもてません、何か食べますか？", "鞄の中を調べましょう。",
                 "そうですね。おなかいっぱいですものね。") &&
        FoodMenu(g) > 0) {
      ShowPages(g, {name + "は" + FoodNameOf(g, g.bag.foodBag[0]) + "食べて" + food + "を手に入れた"});
      g.bag.foodBag[8] = n;
      g.chests.chestState[c] = -1;
    } else {
      ShowPages(g, {name + "は" + food + "をあきらめました。"});
    }
  }
}

void GoldChest(Game& g, int c, bool locked) {
  const std::string& name = g.hero.heroName;
  const std::string found = name + "は何かを見つけました！";
  if (locked) {
    ShowPages(g, {found, kLocked});
    return;
  }
  // CheckChest has already refused a negative amount, so opening a chest cannot lower the gold.
  // The status line is redrawn after the addition so that it shows the new sum.
  const int amount = g.chests.chestContent[c];
  ShowPages(g, {found, name + "は" + PadLeft(StrText(amount) + "G", 12) + "を手に入れました。"});
  g.chests.chestState[c] = -1;
  g.hero.heroGold += amount;
  ShowStatus(g);
}

}  // namespace

void Investigate(Game& g, bool byKey) {
  const int x = g.pos.heroX, y = g.pos.heroY;
  // A position outside the table is never used as an index; it counts as a cell without a chest,
  // just like a stored 0.
  const int c = InCellTable(x, y) ? g.map.chestAt[x][y] : 0;
  if (c < 1 || c > kMaxChests) {
    ShowPages(g, {"ここには何もありません。"});
    return;
  }
  CheckChest(g, c);
  const int state = g.chests.chestState[c];
  // A positive state is the key level the lock needs. State 3 with a key of level 2 leaves 1 and
  // stays locked; level 3 leaves 0 and opens. States 0 and -1 need no key, so none is looked up.
  const int margin = state > 0 ? state - KeyLevel(g, !byKey) : state;
  const bool locked = margin > 0;
  if (state == -1) {
    ShowPages(g, {"これは、もうからっぽです。"});
    return;
  }
  switch (g.chests.chestKind[c]) {
    case 9: TrappedChest(g, c); break;
    case 2: ItemChest(g, c, locked); break;
    case 3: FoodChest(g, c, locked); break;
    case 1: GoldChest(g, c, locked); break;
    default: break;
  }
  // Opened just now: the chest shows open at once (unless a lost battle took the hero away).
  if (g.chests.chestState[c] == -1 && g.pos.heroX == x && g.pos.heroY == y && g.map.chestAt[x][y] == c)
    RedrawHeroCell(g);
}

}  // namespace nomorika
