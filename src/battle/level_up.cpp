#include "battle/level_up.h"

#include <cmath>

#include "base/text.h"
#include "dialogs/message_window.h"
#include "map/status_line.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

// The last `width` characters of `text`, padded with blanks in front to that width.
std::string RightAligned(const std::string& text, std::size_t width) {
  std::size_t n = charCount(text);
  return n >= width ? charSub(text, n - width) : std::string(width - n, ' ') + text;
}

// A whole number 1..10, announced in two characters (" 7", "10").
std::string SmallGain(Game& g) {
  const int v = int(std::floor(g.host.random().fraction() * 10 + 1));
  return RightAligned(StrText(v), 2);
}

}  // namespace

void LevelUp(Game& g) {
  HeroRecord& h = g.hero;
  if (h.heroLevel >= kTopLevel) return;
  PlayEffect(g, "5");
  ++h.heroLevel;
  h.heroHp = g.tables.levelMaxHp[h.heroLevel];
  g.msg.msgLines[1] = h.heroName + "のレベルが１つ上がった！";
  g.msg.msgLines[2] = "体力が最大" + RightAligned(StrText(h.heroHp) + "P", 4) + "になった！";
  // Wisdom and luck are only announced; the hero keeps no such values.
  g.msg.msgLines[3] = "かしこさが" + SmallGain(g) + "上がった！";
  g.msg.msgLines[4] = "運の良さが" + SmallGain(g) + "上がった！";
  ShowStatus(g);
  ShowMessage(g, 4);
}

}  // namespace nomorika
