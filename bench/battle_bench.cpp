// The battle: opening one (reading a shipped monster file into its slot and presenting the
// problem in the battle window) and judging an answer against the monster's list.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/battle.h"
#include "battle/judge.h"
#include "battle/monster_slots.h"
#include "fixtures.h"
#include "fixtures_monsters.h"
#include "flow/main_window.h"
#include "notation/notation.h"
#include "scripted_host.h"
#include "state/game.h"

namespace {

using namespace nomorika;

// The shipped problems when the game directory has been built, else a fixture's.
struct World {
  test::GameDirFixture fixture;
  test::ScriptedHost host;
  Game g{host};
  World() {
    InstallMainWindow(g);
    const std::string shipped = std::string(NOMORIKA_GAME_DIR) + "/MON23/";
    g.dirs.monDir = std::filesystem::exists(shipped + "MON34.DAT") ? shipped : fixture.dir() + "MON21/";
    g.map.areaMonsters[1] = std::filesystem::exists(shipped + "MON34.DAT") ? "34" : "4";
    SetGlyphCellsInStripOrder(g.tables);
    g.notation.canvas.glyphs = Surface(kGlyphCount * kGlyphWidth, kGlyphHeight, kWhite);
    g.pictures.monsters = Surface(512, 128);
    g.pictures.portrait = Surface(64, 32);
    g.hero.heroName = "はやとも ";
    g.hero.heroLevel = 20;
    g.hero.heroHp = 200;
  }
};

void BM_OpenBattle(benchmark::State& state) {
  World w;
  int problem = 0;
  for (auto _ : state) {
    w.g.battle.loadedMonsters[1].clear();
    LoadMonsterFile(w.g, 1);
    LoadBattleWindow(w.g);
    w.g.battle.monsterSlot = 1;
    w.g.battle.problemNo = problem % 10 + 1;
    ++problem;
    ShowBattleStatus(w.g);
    PresentProblem(w.g);
    benchmark::DoNotOptimize(w.g.notation.canvas.pracg2->serial());
  }
}
BENCHMARK(BM_OpenBattle)->Unit(benchmark::kMicrosecond);

void BM_JudgeAnswer(benchmark::State& state) {
  World w;
  LoadMonsterFile(w.g, 1);
  const SlotProblem& p = w.g.battle.monsterSlots[1].problems[10];
  // The answer the list knows last, or an unknown one: the longest search.
  const std::string answer = p.answerCodes[p.answerCount] + "k";
  for (auto _ : state) {
    HeroRecord h = w.g.hero;
    const Judgement j = Judge(p, h.heroName, answer);
    benchmark::DoNotOptimize(ApplyJudgement(h, 500, j));
  }
}
BENCHMARK(BM_JudgeAnswer)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
