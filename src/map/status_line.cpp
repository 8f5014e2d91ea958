#include "map/status_line.h"

#include <algorithm>

#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

void ShowStatus(Game& g) {
  Form& w = g.win.Rpgw;
  const HeroRecord& h = g.hero;
  for (const char* l : rpgw::kStatusLabels) w[l].caption.clear();
  const int level = std::clamp(h.heroLevel, 0, kTopLevel);
  w[rpgw::Label1].caption = " 主人公：" + h.heroName + "  レベル： " + std::to_string(h.heroLevel);
  w[rpgw::Label2].caption = " 体力 ：" + std::to_string(h.heroHp) + "/" + std::to_string(g.tables.levelMaxHp[level]) +
                        " 所持金：" + std::to_string(h.heroGold) + "G";
  if (h.heroLevel < kTopLevel) {
    long long p = std::max<long long>(0, (long long)g.tables.levelExp[level + 1] - h.heroExp);
    w[rpgw::Label4].caption = " 次のレベルまであと  " + std::to_string(p) + "Point";
  } else {
    w[rpgw::Label4].caption = " 最高のレベルに到達しました！";
  }
}

std::string CaptionText(const std::string& mapTitle, const std::string& heroName) {
  if (mapTitle.empty()) return "ノモリカ２";
  std::string t = mapTitle;
  // A name of odd length carries one blank to even out the message rows; the title bar has
  // no rows to even out, so the name stands there without it.
  std::string name = heroName;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (auto star = t.find('*'); star != std::string::npos) t.replace(star, 1, name);
  return "ノモリカ２  ：" + t;
}

void SetCaption(Game& g) { g.win.Rpgw.caption = CaptionText(g.map.mapTitle, g.hero.heroName); }

}  // namespace nomorika
