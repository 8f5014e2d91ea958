/*
 * Builds the strings and answers the bag questions that shops, doors and exchanges need, then
 * passes finished pages to the message window. Text helpers return new strings and bag tests only
 * read the game state; the two dialog functions write the shared g.msg lines, so each call
 * overwrites the previous page.
 */
#include "places/place_texts.h"

#include "base/text.h"
#include "dialogs/message_window.h"
#include "state/game.h"

namespace nomorika {

std::string WithHeroName(const Game& g, const std::string& line) {
  std::string out = line;
  if (auto p = out.find('*'); p != std::string::npos) out.replace(p, 1, g.hero.heroName);
  return out;
}

std::pair<std::string, std::string> SplitPages(const std::string& text) {
  auto p = text.find('+');
  if (p == std::string::npos) return {text, ""};
  return {text.substr(0, p), text.substr(p + 1)};
}

std::string PadRight(const std::string& text, std::size_t width) {
  // Width counts characters, not bytes, since the names are multibyte text.
  std::string out = charSub(text, 0, width);
  for (std::size_t n = charCount(out); n < width; ++n) out += ' ';
  return out;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t n = charCount(text);
  // Keeping the tail saves the unit: "12345G" in width 4 becomes "345G".
  if (n >= width) return charSub(text, n - width);
  return std::string(width - n, ' ') + text;
}

std::string ItemNameOf(const Game& g, int n) {
  return n >= 0 && n < int(g.tables.itemName.size()) ? g.tables.itemName[n] : std::string();
}

std::string FoodNameOf(const Game& g, int n) {
  return n >= 0 && n < int(g.tables.foodName.size()) ? g.tables.foodName[n] : std::string();
}

int BagCount(const std::array<int, 9>& bag) {
  // Slots after a gap are not counted, so removals must close the bag up.
  for (int i = 1; i <= 8; ++i)
    if (bag[i] == 0) return i - 1;
  return 8;
}

bool IsCrest(int n) { return n >= 23 && n <= 26; }

bool HoldsInBag(const Game& g, int n) {
  const int count = BagCount(g.bag.itemBag);
  for (int i = 1; i <= count; ++i)
    if (g.bag.itemBag[i] == n) return true;
  return false;
}

bool HoldsItem(const Game& g, int n) {
  // Crest 23 belongs in crest slot 1 and crest 26 in slot 4.
  if (IsCrest(n)) return g.bag.crests[n - 22] == n;
  return HoldsInBag(g, n);
}

int KeyLevel(const Game& g, bool chestKey) {
  int level = 0;
  const int count = BagCount(g.bag.itemBag);
  for (int i = 1; i <= count; ++i) {
    const int n = g.bag.itemBag[i];
    // A higher number is a better key, so the maximum decides, whatever the slot order.
    if ((n >= 1 && n <= 3) || (chestKey && n == 4)) level = std::max(level, n);
  }
  return level;
}

void ShowPages(Game& g, std::initializer_list<std::string> pages, const std::string& caption) {
  int n = 0;
  for (const std::string& p : pages) g.msg.msgLines[++n] = p;
  ShowMessage(g, n, caption);
}

bool AskPlace(Game& g, const std::string& question, const std::string& yes, const std::string& no,
              const std::string& caption) {
  g.msg.msgLines[1] = question;
  g.msg.msgLines[9] = yes;
  g.msg.msgLines[10] = no;
  AskYesNo(g, 1, caption);
  // Copy the answer before the reset below, or every reply would read as no.
  const bool yes_ = g.msg.yesNoAnswer == 1;
  g.msg.yesNoAnswer = 0;
  return yes_;
}

}  // namespace nomorika
