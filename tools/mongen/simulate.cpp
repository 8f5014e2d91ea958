/*
 * Plays a fixed random walk through the regions and reports the pupil's state on reaching each
 * one. ReadLevels supplies the level table, Simulate fights the battles with one level, HP,
 * experience and gold carried from region to region, and ArrivalTable prints the records. The
 * generator's seed is a constant, so the same curriculum, levels and share of right answers give
 * the same table.
 */
#include "simulate.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace mongen {

// The battles of each region are those the walkthrough test meets on the shortest way through
// the shipped world at the middle frequency.
const std::vector<Region>& Regions() {
  static const std::vector<Region> regions{
      {"fields", 1, 10, 24}, {"forest and caves", 11, 24, 14}, {"castle", 25, 33, 19}, {"master", 34, 34, 0}};
  return regions;
}

std::vector<Level> ReadLevels(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<Level> out;
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    ++n;
    Level v;
    // Both numbers must be there, so a blank line stops the reading too.
    if (std::sscanf(l.c_str(), "%d,%lld", &v.maxHp, &v.exp) != 2)
      throw std::runtime_error(path + ", line " + std::to_string(n) + ": expected \"maxHp,exp\"");
    out.push_back(v);
  }
  return out;
}

std::vector<Arrival> Simulate(const Curriculum& c, const std::vector<Level>& levels, double rightShare) {
  if (levels.size() < 31) throw std::runtime_error("the level table needs 31 rows");
  Rng rng(20261214);
  int level = 1, hp = levels[0].maxHp, defeats = 0;
  long long exp = 0, gold = 0, meals = 0;
  std::vector<Arrival> out;
  // Levels count from 1, so levels[level] is the row of the next level. Experience must exceed its
  // figure, not just equal it, and each level gained refills the HP.
  auto levelUps = [&] {
    while (level < 30 && exp > levels[level].exp) hp = levels[level++].maxHp;
  };
  for (const Region& region : Regions()) {
    Arrival a;
    a.region = region.name;
    a.level = level;
    a.maxHp = levels[level - 1].maxHp;
    a.exp = exp;
    a.monsters = region.lastMonster - region.firstMonster + 1;
    // Level 13 on arrival at monsters 11 to 24 gives 12 - 11 + 1 = 2; level 5 gives a negative
    // count, raised to 0.
    a.fleeable = std::max(0, std::min(region.lastMonster, level - 1) - region.firstMonster + 1);
    a.defeats = defeats;
    a.meals = meals;
    a.goldLeft = gold;
    // Recorded before the battles, so the master's region gets its entry although it has none.
    out.push_back(a);
    for (int b = 0; b < region.battles; ++b) {
      // Monsters grow stronger as the pupil goes deeper into the region.
      const int span = region.lastMonster - region.firstMonster + 1;
      // In the fields (10 monsters, 24 battles) reach is 1 at first and 11 at the last battle,
      // which the min below cuts to 10.
      const int reach = 1 + span * (b + 1) / region.battles;
      const int m = region.firstMonster + rng.range(0, std::min(span, reach) - 1);
      const Numbers& x = c.numbers.at(m);
      // Before a battle the pupil eats until two unforeseen mistakes could not floor him.
      const int maxHp = levels[level - 1].maxHp;
      while (hp <= 2 * x.missDamage && gold > 0) {
        // The + 1 lets the last gold be spent exactly: 3 gold buy 5 HP, and 5 * 2 / 3 costs 3.
        const int bite = std::min<long long>({gold * 3 / 2 + 1, maxHp - hp, 60});
        hp += bite;
        meals += bite;
        gold -= std::max(1, bite * 2 / 3);
      }
      for (;;) {
        // A share of 0.8 makes the draws 0 to 799 right answers. A wrong answer costs HP and the
        // same battle goes on.
        if (rng.range(0, 999) < int(rightShare * 1000)) {
          exp += x.rewardExp;
          gold += x.rewardGold;
          break;
        }
        hp -= rng.coin() ? SlipDamage(x.missDamage) : x.missDamage;
        if (hp <= 0) {  // back to town: one HP, then a night at the inn
          // A defeat uses up the battle without any reward.
          ++defeats;
          hp = maxHp;
          break;
        }
      }
      levelUps();
    }
  }
  return out;
}

std::string ArrivalTable(const std::vector<Arrival>& arrivals, double rightShare) {
  std::string out = "answers right: " + std::to_string(int(rightShare * 100 + 0.5)) + " %\n";
  out += "region             level  max HP    exp  fleeable  defeats so far  HP eaten  gold\n";
  char line[160];
  for (const Arrival& a : arrivals) {
    std::snprintf(line, sizeof line, "%-18s %5d  %6d  %5lld  %3d of %-2d  %14d  %8lld  %4lld\n", a.region.c_str(), a.level,
                  a.maxHp, a.exp, a.fleeable, a.monsters, a.defeats, a.meals, a.goldLeft);
    out += line;
  }
  return out;
}

}  // namespace mongen
