#pragma once
// A battle world for the battle tests: the map world of the map tests with monster files in
// the level folder, a hero, the notation canvas, and helpers that script the pupil's part.
#include <functional>
#include <string>

#include "../map/map_world_fixture.h"
#include "../notation/notation_fixture.h"
#include "battle/battle.h"
#include "battle/encounter.h"
#include "battle/pracw_design.h"
#include "fixtures_monsters.h"
#include "notation/notation.h"
#include "state/game.h"

namespace nomorika::test {

// The monster picture's colour in the strip cell (c, r), and the portrait's two cells.
inline Pixel MonsterCellColor(int c, int r) { return rgb(40 + c * 10, 200 - r * 30, 120); }
inline constexpr Pixel kPortraitOnBlack = rgb(10, 20, 200), kPortraitOnRed = rgb(200, 30, 40);

class BattleTest : public MapWorldTest {
 protected:
  BattleTest() {
    g.dirs.monDir = dir.dir() + "MON21/";
    g.dirs.helpFile = dir.dir() + "ZOVIRODA.HLP";
    writeMap("101", MapPlan{});
    MapPlan field;
    field.encounter = "1,1,2,3,4";
    writeMap("50", field);
    startOn("50", 10, 6);
    mapMode();
    g.pos.townMap = "101";
    HeroRecord& h = g.hero;
    h.heroName = "たろう ";
    h.heroLevel = 5;
    h.heroHp = 40;
    h.heroExp = 100;
    h.heroGold = 500;
    h.savedGold = 300;
    for (int k = 1; k <= 31; ++k) {
      g.tables.levelMaxHp[k] = 20 + 8 * (k - 1);
      g.tables.levelExp[k] = k == 1 ? 0 : 10 * k * k;
    }
    SetGlyphCellsInStripOrder(g.tables);
    g.notation.canvas.glyphs = ShippedGlyphStrip();
    g.pictures.monsters = Surface(512, 128);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 16; ++c) fillBox(g.pictures.monsters, c * 32, r * 32, 32, 32, MonsterCellColor(c, r));
    g.pictures.portrait = Surface(64, 32);
    fillBox(g.pictures.portrait, 0, 0, 32, 32, kPortraitOnBlack);
    fillBox(g.pictures.portrait, 32, 0, 32, 32, kPortraitOnRed);
    for (int n = 1; n <= 34; ++n) {
      g.tables.monsterTileCol[n] = n % 16;
      g.tables.monsterTileRow[n] = n / 16;
    }
    g.tables.read = true;  // the world's tables are the ones set above
    host.soundImpl.calls.clear();
  }

  void writeMonster(int n, const MonsterPlan& plan, const char* level = "MON21") {
    dir.write(std::string(level) + "/MON" + std::to_string(n) + ".DAT", MonsterText(plan));
  }
  void writeMonsterText(int n, const std::string& text, const char* level = "MON21") {
    dir.write(std::string(level) + "/MON" + std::to_string(n) + ".DAT", text);
  }

  Form& battle() { return *g.win.loaded("pracw"); }

  // What the pupil does while the battle window waits, and while the OK window or the
  // defeat notice stands over it.
  void onBattle(std::function<void(Form&)> act) { host.then("pracw", std::move(act)); }
  void ok() {
    host.then("clickw", [this](Form& c) {
      seen.push_back({battle()["msg1"].caption, battle()["msg2"].caption});
      prompts.push_back(battle()["lmado"].caption);
      clickControl(c, "Command1");
    });
  }
  void push() { host.then("deadw", [this](Form& d) { defeatLine = d["Label1"].caption; clickControl(d, "Command1"); }); }

 public:
  // Types codes on the keypad's buttons, by the codes they send.
  static void typeOnKeypad(Form& w, const std::string& codes) {
    for (char c : codes)
      for (const pracw::Key& k : pracw::kCodeKeys)
        if (k.code == std::string(1, c)) clickControl(w, k.name);
  }
  static void tick(Form& w, int times = 1) {
    for (int i = 0; i < times; ++i) tickTimer(w, pracw::Timer1);
  }

 protected:
  int count(const std::string& prefix) const { return host.soundImpl.count(prefix); }
  int shown(const std::string& name) const {
    int n = 0;
    for (const auto& s : host.modalShown) n += s == name;
    return n;
  }

  std::vector<std::pair<std::string, std::string>> seen;  // msg1 and msg2 at each OK window
  std::vector<std::string> prompts;                        // the prompt beside them
  std::string defeatLine;
};

// The pupil fights and types `codes` on the keypad, then presses Enter.
inline auto Answer(const std::string& codes) {
  return [codes](Form& w) {
    clickControl(w, pracw::Command1);
    BattleTest::typeOnKeypad(w, codes);
    clickControl(w, pracw::enter);
  };
}

}  // namespace nomorika::test
