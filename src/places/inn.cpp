// The inn: a night's rest that restores HP to the level's maximum, paid in advance.
#include "places/inn.h"

#include <algorithm>

#include "base/text.h"
#include "map/map_drawing.h"
#include "map/status_line.h"
#include "places/place_texts.h"
#include "state/game.h"

namespace nomorika {

void InnVisit(Game& g) {
  // Whichever event the hero met, the inn speaks with the map's first event.
  const std::string& innName = g.map.eventText[1][1];
  const std::string& priceText = g.map.eventText[2][1];
  const bool stays = AskPlace(g, "こんにちは" + innName + "です。一泊" + PadLeft(priceText + "G", 4) + "ですが、お泊まりになりますか？",
                              "ありがとうございます。失礼ですが、料金先払いでお願いします。",
                              "そうですか、それではお体を大切にして下さい");
  if (!stays) return;
  const long long price = leadingNumber(priceText);
  if (price > g.hero.heroGold) {
    ShowPages(g, {"残念ですが、お金が足りません。またのおこしをお待ちしています"});
    return;
  }
  DarkenMap(g);
  ShowPages(g, {"では、ごゆっくりおくつろぎ下さい。", "夜が更けていきます。", "おはようございます。それではお気をつけてお出かけ下さい。"});
  g.hero.heroHp = g.tables.levelMaxHp[std::clamp(g.hero.heroLevel, 0, kMaxLevels + 1)];
  g.hero.heroGold -= std::int32_t(std::max(0LL, price));
  g.flags.mapAnimating = 1;
  ShowStatus(g);
}

}  // namespace nomorika
