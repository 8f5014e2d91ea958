// People and signs: plain pages, a text that depends on what the hero holds or his gold, and
// a question with two replies.
#include "places/talk.h"

#include "base/text.h"
#include "places/place_texts.h"
#include "state/game.h"

namespace nomorika {

namespace {

// The three parts of "/A/B/T"; false when the line lacks one of its three "/".
bool SplitCondition(const std::string& line, long long& a, long long& b, std::string& t) {
  auto p1 = line.find('/', 1);
  if (p1 == std::string::npos) return false;
  auto p2 = line.find('/', p1 + 1);
  if (p2 == std::string::npos) return false;
  a = leadingNumber(line.substr(1, p1 - 1));
  b = leadingNumber(line.substr(p1 + 1, p2 - p1 - 1));
  t = line.substr(p2 + 1);
  return true;
}

bool Holds(const Game& g, long long n) { return n >= 0 && n <= 30 && HoldsItem(g, int(n)); }

}  // namespace

void TalkEvent(Game& g, int n) {
  if (n < 1 || n > kMapEvents) return;
  const std::string caption = leadingNumber(g.map.eventKind[n]) == 6 ? "看板" : "会話";
  const std::string l1 = WithHeroName(g, g.map.eventText[1][n]);
  const std::string l2 = WithHeroName(g, g.map.eventText[2][n]);

  if (l1.starts_with('/')) {
    long long a = 0, b = 0;
    std::string t;
    if (!SplitCondition(l1, a, b, t)) {
      // A line without its three parts is simply spoken as it stands.
      ShowPages(g, {l1.substr(1), l2}, caption);
      return;
    }
    if (Holds(g, b)) {
      ShowPages(g, {PadRight(ItemNameOf(g, int(b)), 8) + "をてにいれたのなら、先を急いで！"}, caption);
      return;
    }
    const bool other = a > 30 ? g.hero.heroGold > a : Holds(g, a);
    auto [p1, p2] = SplitPages(other ? l2 : t);
    ShowPages(g, {p1, p2}, caption);
  } else if (l1.starts_with('?')) {
    auto [yes, no] = SplitPages(l2);
    AskPlace(g, l1.substr(1), yes, no, caption);
  } else {
    ShowPages(g, {l1, l2}, caption);
  }
}

void EndingTalk(Game& g, int n) {
  if (n < 1 || n > kMapEvents) n = 4;
  ShowPages(g, {WithHeroName(g, g.places.endingTalk[1][n]), WithHeroName(g, g.places.endingTalk[2][n])}, "会話");
}

}  // namespace nomorika
