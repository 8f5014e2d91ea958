#include "battle/encounter.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "battle/battle.h"
#include "battle/monster_slots.h"
#include "map/map_file.h"
#include "state/game.h"

namespace nomorika {

namespace {

// A whole number 0..n-1 from a fraction, kept in range even when the fraction is 1.
int Draw(Game& g, int n) {
  const double r = g.host.random().fraction();
  return std::clamp(int(std::floor(r * n)), 0, std::max(0, n - 1));
}

}  // namespace

void TryEncounter(Game& g) {
  if (g.flags.endingMode == 1 || g.flags.commandBusy == 1 || g.map.encounterFlag != 1) return;
  const int x = g.pos.heroX, y = g.pos.heroY;
  const int d = InCellTable(x, y) ? CellDigitOf(g.map.mapCell[x][y]) : 0;
  const int v = Draw(g, d) + 1;  // 1 on ground of digit 0 or 1
  const int k = Draw(g, 7);
  if (v + k <= 5) return;
  const int s = std::min(v, kSlots);
  const int problem = AdvanceNextProblem(g, s);
  if (problem == 0) return;
  FightMonster(g, s, problem);
}

int AdvanceNextProblem(Game& g, int slot) {
  if (slot < 1 || slot > kSlots) return 0;
  const long long m = leadingNumber(g.map.areaMonsters[slot]);
  if (m < 1 || m > kMonsterFiles) return 0;
  int& next = g.pacing.nextProblem[m];
  if (++next > kSlotProblems) next = 1;
  return next;
}

BattleResult FightMonster(Game& g, int slot, int problem) {
  BattleState& b = g.battle;
  if (slot < 1 || slot > kSlots) return BattleResult::Fled;
  if (b.loadedMonsters[slot] != g.map.areaMonsters[slot]) {
    // Cleared first: a file that cannot be read leaves the slot to be read again next time.
    b.loadedMonsters[slot].clear();
    LoadMonsterFile(g, slot);
    b.loadedMonsters[slot] = g.map.areaMonsters[slot];
  }
  LoadBattleWindow(g);
  b.monsterSlot = slot;
  b.problemNo = problem;
  ShowBattleStatus(g);
  PresentProblem(g);
  b.endResult = 0;
  OpenBattle(g);
  switch (b.endResult) {
    case -1: return BattleResult::Defeated;
    case 99: return BattleResult::Won;
    default: return BattleResult::Fled;
  }
}

}  // namespace nomorika
