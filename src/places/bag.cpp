#include "places/bag.h"

#include <algorithm>

#include "dialogs/message_window.h"
#include "places/bag_window.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

namespace {

constexpr int kChestKey = 4;     // opens locked chests; never thrown away
constexpr int kLastThrowable = 9;
constexpr int kHelpItem = 12;    // opens the help at its own topic
constexpr int kHelpItemTopic = 2000;

// The best door key carried: the highest of items 1..3 from slot 1 up to the first empty slot.
int BestDoorKey(const std::array<int, 9>& bag) {
  int best = 0;
  for (int i = 1; i <= 8 && bag[i] != 0; ++i)
    if (bag[i] < kChestKey) best = std::max(best, bag[i]);
  return best;
}

// A better key opens every door a lesser one does, so the lesser keys may go; the best one
// and the chest key are still needed.
bool MayThrowAway(const std::array<int, 9>& bag, int n) {
  if (n > kLastThrowable || n == kChestKey) return false;
  return n > kChestKey || n < BestDoorKey(bag);
}

void Say(Game& g, const std::string& line) {
  g.msg.msgLines[1] = line;
  ShowMessage(g, 1);
}

}  // namespace

int ItemMenu(Game& g) {
  auto& bag = g.bag.itemBag;
  const BagChoice c = RunBagWindow(g, "使う", "捨てる", BagRows(bag, g.tables.itemName.data(), int(g.tables.itemName.size())));
  if (c.bagSlot == 0) return -1;
  const int n = bag[c.bagSlot];
  if (c.bagAction == 1) {
    if (n == kHelpItem) {
      g.host.help(g.dirs.helpFile, HelpCommand::Context, kHelpItemTopic);
      g.win.Rpgw.setFocus(rpgw::button1);
    } else {
      Say(g, "しかし、何も起こりません。");
    }
    return 0;
  }
  if (c.bagAction == 2) {
    if (!MayThrowAway(bag, n)) {
      Say(g, "それは捨てられません。");
      return -1;
    }
    Say(g, g.hero.heroName + "は" + g.tables.itemName[n] + "を捨てしまいました。");
    bag[0] = n;
    CloseUpBag(bag, c.bagSlot);
    return c.bagSlot;
  }
  return -1;
}

}  // namespace nomorika
