#include "battle/battle.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "battle/deadw_design.h"
#include "battle/judge.h"
#include "battle/pracw_design.h"
#include "dialogs/ok_window.h"
#include "dialogs/open_dialog.h"
#include "dialogs/window_closing.h"
#include "map/map_change.h"
#include "map/map_drawing.h"
#include "map/status_line.h"
#include "notation/notation.h"
#include "places/food.h"
#include "platform/data_error_report.h"
#include "sound/sound.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

namespace {

constexpr int kBattleWidth = 9000, kBattleHeight = 7065;

// The 33 keys of the keypad, Enter included.
void SetKeypad(Form& w, bool on) {
  for (const pracw::Key& k : pracw::kCodeKeys) w[k.name].enabled = on;
  w[pracw::enter].enabled = on;
  w.keyPreview = on;
}

std::string End() { return std::string(1, kEndCode); }

// The battle window's clock: the seconds left, or that this round has no limit.
std::string ClockText(const BattleState& b) {
  return b.countdown ? StrText(b.timeLeft) + " 秒" : kNoCountdown;
}

// The mute key works whatever has the keyboard in the battle window: the window's own key
// preview while the keypad is on, each button otherwise.
void WireMuteKey(Game& g, Form& w) {
  w.onKeyDown = [&g](int code, int) {
    if (code != kMuteKey) return false;
    ToggleMute(g);
    return true;
  };
  for (Control& c : w.controls)
    if (c.kind == ControlKind::Button && !c.onKeyDown) c.onKeyDown = [&g](int code) {
        if (code != kMuteKey) return false;
        ToggleMute(g);
        return true;
      };
}

// A judgement of the battle timer or of Enter, and what follows from it.
void AfterJudgement(Game& g, int r) {
  if (r == kHeroDown) {
    HeroDefeated(g);
    EndBattle(g, -1);
  } else if (r == kBattleWon) {
    EndBattle(g, 99);
  } else {
    BeginRound(g);
  }
}

// The food and flee commands never win a battle.
void AfterCommand(Game& g, int r) {
  if (r == kHeroDown) {
    HeroDefeated(g);
    EndBattle(g, -1);
  } else {
    BeginRound(g);
  }
}

void TimeUp(Game& g) {
  FlushChannel(g, 2);
  AfterJudgement(g, JudgeAnswer(g, kTimeUpCode));
}

void Wire(Game& g, Form& w) {
  using namespace pracw;
  // The notation canvas outlives the window; a new window shows the pictures already drawn.
  NotationCanvas& canvas = g.notation.canvas;
  if (!canvas.pracg1 || !canvas.pracg2 || !canvas.kaitouw) {
    NotationCanvas fresh = MakeNotationCanvas(canvas.glyphs);
    if (!canvas.pracg1) canvas.pracg1 = fresh.pracg1;
    if (!canvas.pracg2) canvas.pracg2 = fresh.pracg2;
    if (!canvas.kaitouw) canvas.kaitouw = fresh.kaitouw;
  }
  w[pracg1].picture = canvas.pracg1;
  w[pracg2].picture = canvas.pracg2;
  w[kaitouw].picture = canvas.kaitouw;
  // The hero's portrait, cell 0 of the portrait strip.
  w[sp].picture->blitFrom(0, 0, 32, 32, g.pictures.portrait, 0, 0, RasterOp::Copy);

  w[Command1].onClick = [&g] { FightCommand(g); };
  w[Command2].onClick = [&g] { FoodCommand(g); };
  w[Command3].onClick = [&g] { FleeCommand(g); };
  w[Command4].onClick = [&g] { g.host.help(g.dirs.helpFile, HelpCommand::Contents, 0); };
  for (const Key& k : kCodeKeys) {
    const std::string code = k.code;
    w[k.name].onClick = [&g, code] { KeypadKey(g, code); };
  }
  w[enter].onClick = [&g] { EnterKey(g); };
  w[Timer1].onTimer = [&g] { BattleTick(g); };
  w.onKeyPress = [&g](char32_t ch) { return BattleKeyPress(g, ch); };
  WireMuteKey(g, w);
  // The battle window cannot be closed by the pupil; closing the main window ends the game.
  w.onDataError = [&g](const DataError& e) { ReportDataError(g.host, e); };
  SetKeypad(w, false);
}

}  // namespace

Form& LoadBattleWindow(Game& g) {
  std::unique_ptr<Form> previous;
  Form& w = g.win.load("pracw", previous);
  Wire(g, w);
  w[pracw::sname].caption = g.hero.heroName;
  return w;
}

Form& BattleWindow(Game& g) {
  if (Form* w = g.win.loaded("pracw")) return *w;
  return LoadBattleWindow(g);
}

const SlotProblem& CurrentProblem(Game& g) {
  const BattleState& b = g.battle;
  static const SlotProblem kNone;
  if (b.monsterSlot < 1 || b.monsterSlot > kSlots || b.problemNo < 1 || b.problemNo > kSlotProblems) return kNone;
  return b.monsterSlots[b.monsterSlot].problems[b.problemNo];
}

void PresentProblem(Game& g) {
  using namespace pracw;
  const SlotProblem& p = CurrentProblem(g);
  if (p.part1Codes.size() + p.part1Text.size() == 0 || p.part2Codes.size() + p.part2Text.size() == 0) return;
  Form& w = BattleWindow(g);
  const long long n = leadingNumber(g.map.areaMonsters[g.battle.monsterSlot]);
  if (n >= 1 && n <= kMaxMonsterPictures)
    w[mp].picture->blitFrom(0, 0, 32, 32, g.pictures.monsters, 32 * g.tables.monsterTileCol[n],
                            32 * g.tables.monsterTileRow[n], RasterOp::Copy);
  ShowProblemParts(w, g.notation, g.tables, {p.part1Codes, p.part1Text, pracg1, pract1}, {p.part2Codes, p.part2Text, pracg2, pract2});
}

void ShowProblemParts(Form& w, NotationState& st, const Tables& t, const PartView& part1, const PartView& part2) {
  int target = 0;
  for (const PartView* part : {&part1, &part2}) {
    ++target;
    w[part->picture].picture->clear();
    w[part->picture].visible = !part->codes.empty();
    w[part->label].visible = part->codes.empty();
    w[part->label].caption = part->codes.empty() ? part->text : "";
    for (char c : part->codes) DrawNotation(st, t, std::string(1, c), target);
  }
}

void ShowBattleStatus(Game& g) {
  using namespace pracw;
  Form& w = BattleWindow(g);
  const HeroRecord& h = g.hero;
  w[sname].caption = h.heroName;
  w[level].caption = std::to_string(h.heroLevel);
  w[hp].caption = std::to_string(h.heroHp);
  w[gold].caption = std::to_string(h.heroGold);
  long long toGo = 0;
  if (h.heroLevel >= 0 && h.heroLevel < kTopLevel) toGo = std::max<long long>(0, (long long)g.tables.levelExp[h.heroLevel + 1] - h.heroExp);
  w[ex].caption = std::to_string(toGo);
}

int RoundLimit(int fileLimit, TimePressure pressure) {
  switch (pressure) {
    case TimePressure::Slow: return fileLimit > 0 ? 2 * fileLimit : fileLimit;
    case TimePressure::None: return 0;
    default: return fileLimit;
  }
}

void SetBattleTimer(Game& g, bool on) {
  if (Form* w = g.win.loaded("pracw")) w->operator[](pracw::Timer1).enabled = on && g.battle.open;
}

void BeginRound(Game& g) {
  using namespace pracw;
  BattleState& b = g.battle;
  Form& w = BattleWindow(g);
  b.timeWarned = 0;
  b.timeUpPending = false;
  b.countdown = g.settings.timePressure != TimePressure::None;
  b.roundLimit = RoundLimit(CurrentProblem(g).timeLimit, g.settings.timePressure);
  b.timeLeft = b.roundLimit;
  b.elapsed = 0;
  b.roundStartMillis = g.host.clock().millis();
  b.kindWords = g.settings.kindWords;
  w[ato].caption = ClockText(b);
  ShowBattleStatus(g);
  w[lmado].caption = " コマンドを選択して下さい。";
  w[msg1].caption.clear();
  w[msg2].caption.clear();
  SetKeypad(w, false);
  SetBattleTimer(g, true);
  // Every round starts where the first did, whatever window closed before it: Enter fights.
  w.setFocus(Command1);
}

void OpenBattle(Game& g) {
  BattleState& b = g.battle;
  Form& w = BattleWindow(g);
  FlushChannel(g, 1);
  PlayEffect(g, "6");
  b.open = true;
  b.waitsOver = 0;
  BeginRound(g);
  // At the main window's top right, wherever the main window stands now.
  const Form& main = g.win.Rpgw;
  w.place = {main.place.left + main.place.width - kBattleWidth, main.place.top, kBattleWidth, kBattleHeight};
  w.setFocus(pracw::Command1);
  g.host.showModal(w);
  b.open = false;
}

void WaitForOk(Game& g) {
  using namespace pracw;
  Form& w = BattleWindow(g);
  SetBattleTimer(g, false);
  ++g.battle.waitsOver;
  ShowOkWindow(g, w);
  --g.battle.waitsOver;
  SetBattleTimer(g, true);
  for (const char* c : {Command1, Command2, Command3}) {
    w[c].enabled = true;
    w[c].visible = true;
  }
}

void EndBattle(Game& g, int result) {
  BattleState& b = g.battle;
  if (Form* w = g.win.loaded("pracw")) {
    (*w)[pracw::Timer1].enabled = false;
    g.host.close(*w);
  }
  b.open = false;
  b.endResult = result;
  g.win.Rpgw[rpgw::Timer1].enabled = true;
  if (result == -1) {
    PositionRecord& pos = g.pos;
    g.flags.mapChange = int(leadingNumber(pos.townMap));
    pos.mapName = pos.townMap;
    g.hero.travelMode = 1;
    // The hero wakes in town: no entry of the step that started the battle goes with him,
    // and he stands where he was, so no slide follows.
    g.map.entryX = g.map.entryY = 0;
    pos.heroX = pos.prevX = 19;
    pos.heroY = pos.prevY = 6;
    PlayWave(g, 1, 1);
    EnterMap(g);
  }
  PlayWave(g, 1, 1);
  DrawMap(g);
  DrawHero(g);
  DrawEvents(g);
  ShowStatus(g);
}

void HeroDefeated(Game& g) {
  HeroRecord& h = g.hero;
  h.heroHp = 1;
  h.heroGold = g.hero.savedGold;
  SetBattleTimer(g, false);
  DrawNotation(g, End(), 3);
  ShowBattleStatus(g);
  PlayEffect(g, "12");
  Form& battle = BattleWindow(g);
  ++g.battle.waitsOver;
  OpenDialog(g, "deadw", [&g, &battle](Form& d) {
    d.place.left = battle.place.left + (battle.place.width - d.place.width) / 2;
    d.place.top = battle.place.top + (battle.place.height - d.place.height) / 2;
    d[deadw::Label1].caption = g.hero.heroName + "は力尽きてしまいました";
    d[deadw::Picture1].picture->blitFrom(0, 0, 32, 32, g.pictures.portrait, 32, 0, RasterOp::Copy);
    d[deadw::Command1].onClick = [&g, &d] { g.host.close(d); };
    d.setFocus(deadw::Command1);
  });
  --g.battle.waitsOver;
}

void FightCommand(Game& g) {
  using namespace pracw;
  Form& w = BattleWindow(g);
  w[Command1].enabled = false;
  w[Command2].visible = false;
  w[Command3].visible = false;
  DrawNotation(g, End(), 3);
  DrawNotation(g, "", 3);
  w[lmado].caption = "頑張って考えよう。";
  SetKeypad(w, true);
  w.setFocus(enter);
}

void FoodCommand(Game& g) {
  using namespace pracw;
  BattleState& b = g.battle;
  Form& w = BattleWindow(g);
  w[Command1].visible = false;
  w[Command3].visible = false;
  w[Command2].enabled = false;
  w[lmado].caption = "食べ物を選択しました。";
  // The bag window's bottom right corner, 20 twips inside the battle window's.
  const Twips corner{w.place.left + w.place.width - 20, w.place.top + w.place.height - 20, 0, 0};
  ++b.waitsOver;
  const int hpBefore = g.hero.heroHp;
  const bool ate = FoodMenu(g, corner) > 0;
  --b.waitsOver;
  if (!b.open) return;
  // The time may have run out while the pupil chose: that is judged now, once.
  if (b.timeUpPending) {
    b.timeUpPending = false;
    TimeUp(g);
    return;
  }
  AfterCommand(g, JudgeAnswer(g, kNoAnswer, ate ? std::optional<Meal>(Meal{hpBefore}) : std::nullopt));
}

void FleeCommand(Game& g) {
  using namespace pracw;
  Form& w = BattleWindow(g);
  HeroRecord& h = g.hero;
  w[Command1].visible = false;
  w[Command2].visible = false;
  w[Command3].enabled = false;
  const int r = std::min(10, int(std::floor(g.host.random().fraction() * 10)) + 1);
  const long long m = leadingNumber(g.map.areaMonsters[g.battle.monsterSlot]);
  if (r > 6 && m < h.heroLevel) {
    w[lmado].caption = h.heroName + "は問題を解かずに逃げ出しました。";
    PlayEffect(g, "14");
    WaitForOk(g);
    EndBattle(g, 0);
  } else {
    w[lmado].caption = h.heroName + "は逃げられない。";
    AfterCommand(g, JudgeAnswer(g, kFlightCode));
  }
  if (!g.battle.open) return;  // nothing touches the window of an ended battle
  w[Command1].visible = true;
  w[Command2].visible = true;
  w[Command3].enabled = true;
}

void KeypadKey(Game& g, const std::string& code) {
  DrawNotation(g, code, 3);
  BattleWindow(g).setFocus(pracw::enter);
}

void EnterKey(Game& g) {
  Form& w = BattleWindow(g);
  w[pracw::lmado].caption.clear();
  SetKeypad(w, false);
  const std::string answer = DrawNotation(g, End(), 3);
  AfterJudgement(g, JudgeAnswer(g, answer));
}

bool BattleKeyPress(Game& g, char32_t ch) {
  // Enter is the Enter button's (it reaches the judge once); a space types nothing and
  // never presses the focused button; other control keys but Backspace type nothing.
  if (ch == U'\r' || ch == U'\n' || ch == U' ') return true;
  if (ch < 32 && ch != U'\b') return true;
  DrawNotation(g, toUtf8(std::u32string(1, ch)), 3);
  return true;
}

void BattleTick(Game& g) {
  BattleState& b = g.battle;
  if (!b.open) return;
  b.elapsed += 5;
  if (!b.countdown) return;  // the clock only measures the round
  b.timeLeft -= 5;
  if (b.timeLeft < 16 && b.timeWarned == 0) {
    const std::string warning = g.dirs.soundDir + "warning.wav";
    LoadWave(g, warning, 2);
    PlayWave(g, 2, -1);
    g.sound.lastEffect = warning;
    b.timeWarned = kTrue;
  }
  if (b.timeLeft < 0) b.timeLeft = 0;
  BattleWindow(g)[pracw::ato].caption = ClockText(b);
  if (b.timeLeft > 0) return;
  if (b.waitsOver > 0) {
    // Another window stands over the battle: the judgement waits until it closes.
    b.timeUpPending = true;
    SetBattleTimer(g, false);
    return;
  }
  TimeUp(g);
}

}  // namespace nomorika
