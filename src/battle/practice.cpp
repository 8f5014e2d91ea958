/*
 * Runs a practice window in which missed problems are answered again. Practise keeps one Session
 * for the whole run; Wire ties the window's controls to it and presents the first item. Keys send
 * their codes to the answer box, and Enter calls Answer, which judges them: a right answer is
 * marked in the learning record and leads to Next, while another verdict clears the box for a new
 * try. Next presents the following item or closes the window after the last one. RecordedProblem
 * stands apart and finds a recorded problem again in its monster file.
 */
#include "battle/practice.h"

#include "base/text.h"
#include "battle/battle.h"
#include "battle/judge.h"
#include "battle/monster_slots.h"
#include "battle/pracw_design.h"
#include "dialogs/ok_window.h"
#include "dialogs/open_dialog.h"
#include "notation/notation.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

// One practice: the window, its own notation state (a battle's is left as it was) and where
// the pupil is.
struct Session {
  Game& g;
  // Held by reference, so the caller's list must outlive the window.
  const std::vector<PracticeItem>& items;
  const std::string heroName;
  // Null until Wire sets it; the other functions here use it unchecked.
  Form* w = nullptr;
  NotationState notation;
  // Index from 0 of the item shown; it only moves forward, so a skipped problem does not come
  // back.
  std::size_t at = 0;
  int right = 0;
};

std::string End() { return std::string(1, kEndCode); }

// Switches the buttons and the form's key preview together, so that the keyboard is not left
// typing while the keypad is off.
void SetKeypad(Form& w, bool on) {
  for (const pracw::Key& k : pracw::kCodeKeys) w[k.name].enabled = on;
  w[pracw::enter].enabled = on;
  w.keyPreview = on;
}

// The answer box starts clean: no typed codes, column or fraction level carry over.
void ClearAnswer(Session& s) {
  // The end code finishes the entry in target 3, the answer box; the picture is wiped next, and
  // the empty call starts a new entry on the clean box.
  DrawNotation(s.notation, s.g.tables, End(), 3);
  if (Picture* box = NotationTarget(s.notation.canvas, 3)) box->clear();
  DrawNotation(s.notation, s.g.tables, "", 3);
}

void Present(Session& s) {
  using namespace pracw;
  Form& w = *s.w;
  const PracticeItem& item = s.items[s.at];
  const SlotProblem& p = item.problem;
  w.caption = "練習 " + NumText((long long)s.at + 1) + " / " + NumText((long long)s.items.size());
  w[mp].picture->clear();
  // The number indexes the tile tables, so one outside the range leaves the picture empty. Tiles
  // are 32 pixels square: column 3, row 1 is copied from (96, 32).
  const long long n = leadingNumber(item.monster);
  if (n >= 1 && n <= kMaxMonsterPictures)
    w[mp].picture->blitFrom(0, 0, 32, 32, s.g.pictures.monsters, 32 * s.g.tables.monsterTileCol[n],
                            32 * s.g.tables.monsterTileRow[n], RasterOp::Copy);
  ShowProblemParts(w, s.notation, s.g.tables, {p.part1Codes, p.part1Text, pracg1, pract1}, {p.part2Codes, p.part2Text, pracg2, pract2});
  w[msg1].caption.clear();
  w[msg2].caption.clear();
  w[lmado].caption = "答えを入れて、Enter を押そう。";
  // Hidden on the last item, where there is no next problem to skip to.
  w[Command2].visible = s.at + 1 < s.items.size();
  ClearAnswer(s);
  SetKeypad(w, true);
  w.setFocus(enter);
}

void Next(Session& s) {
  if (s.at + 1 >= s.items.size()) {
    s.g.host.close(*s.w);
    return;
  }
  ++s.at;
  Present(s);
}

void Answer(Session& s) {
  using namespace pracw;
  Form& w = *s.w;
  // The end code makes DrawNotation return what was typed; with nothing typed that is just "\r",
  // which equals kNoAnswer.
  const std::string answer = DrawNotation(s.notation, s.g.tables, End(), 3);
  if (answer == kNoAnswer) {
    // Nothing typed: nothing to judge yet.
    s.g.host.beep();
    DrawNotation(s.notation, s.g.tables, "", 3);
    w.setFocus(enter);
    return;
  }
  const PracticeItem& item = s.items[s.at];
  const Judgement j = Judge(item.problem, s.heroName, answer);
  // Only Verdict::Right counts. RightOtherForm, a right value in an unwanted form, shows its
  // message but lets the pupil try again.
  const bool right = j.verdict == Verdict::Right;
  if (right) {
    s.g.record.markReviewed(item.judgements, s.g.host.clock().wallSeconds());
    ++s.right;
  }
  PlayEffect(s.g, right ? "3" : "1");
  // The monster's own words where the file lists the answer; our own otherwise. Nothing is
  // won or lost.
  w[msg1].caption = j.verdict == Verdict::Unrecognised ? "ちがうみたい。" : j.msg1;
  w[msg2].caption = right ? "よくできました。練習できたよ！" : "もう一度考えてみよう。";
  w[lmado].caption.clear();
  // Off while the OK window is up, so no codes reach the answer being discussed. Present or the
  // branch for a miss switches it on again; after the last item the window closes instead.
  SetKeypad(w, false);
  ShowOkWindow(s.g, w);
  if (right) {
    Next(s);
  } else {
    w[msg1].caption.clear();
    w[msg2].caption.clear();
    w[lmado].caption = "答えを入れて、Enter を押そう。";
    ClearAnswer(s);
    SetKeypad(w, true);
    w.setFocus(enter);
  }
}

void Wire(Session& s, Form& w) {
  using namespace pracw;
  Game& g = s.g;
  s.w = &w;
  // The order gives the target numbers: 1 and 2 are the problem's parts and 3 the answer box. Only
  // the glyphs are shared with the game's own notation.
  s.notation.canvas = {w[pracg1].picture, w[pracg2].picture, w[kaitouw].picture, g.notation.canvas.glyphs};
  // The clock is off.
  w[Label6].caption = "もう一度やってみよう！";
  w[Label6].foreColor = rgb(0, 255, 255);
  w[ato].caption = "なし";
  w[sname].caption = s.heroName;
  w[sp].picture->blitFrom(0, 0, 32, 32, g.pictures.portrait, 0, 0, RasterOp::Copy);
  // A practice wins and loses nothing: the hero's numbers are not shown.
  for (const char* c : {"Label2", level, "Label3", hp, "Label9", "Label4", gold, "Label8", "Label5", ex, "Label10"})
    w[c].visible = false;
  w[Command1].visible = false;
  w[Command2].onClick = [&s] { Next(s); };
  w[Command3].onClick = [&s] { s.g.host.close(*s.w); };
  w[Command4].onClick = [&g] { g.host.help(g.dirs.helpFile, HelpCommand::Contents, 0); };
  for (const Key& k : kCodeKeys) {
    const std::string code = k.code;
    // The code is captured by value because it is local to the loop and the handler runs later.
    w[k.name].onClick = [&s, code] {
      DrawNotation(s.notation, s.g.tables, code, 3);
      s.w->setFocus(enter);
    };
  }
  w[enter].onClick = [&s] { Answer(s); };
  w.onKeyPress = [&s](char32_t ch) {
    // As in a battle: Enter is the Enter button's, a space or another control key types nothing.
    if (ch == U'\r' || ch == U'\n' || ch == U' ' || (ch < 32 && ch != U'\b')) return true;
    DrawNotation(s.notation, s.g.tables, toUtf8(std::u32string(1, ch)), 3);
    return true;
  };
  // At the main window's top right, where the battle window stands.
  const Form& main = g.win.Rpgw;
  // Lines up the right edges: a main window at 0 and 12000 wide puts this 9000 wide one at 3000.
  w.place.left = main.place.left + main.place.width - w.place.width;
  w.place.top = main.place.top;
  Present(s);
}

}  // namespace

std::optional<SlotProblem> RecordedProblem(const std::string& appDir, const JudgementEntry& j) {
  const MonsterFile m = ReadPlayableMonster(folderNoCase(appDir, j.levelFolder), j.monster);
  if (j.problem < 1 || j.problem > int(m.problems.size())) return std::nullopt;
  const SlotProblem p = SlotProblemOf(m.problems[std::size_t(j.problem - 1)]);
  // Only the question is compared. Changed answers, damage or rewards still count as the same
  // problem, and the file's present ones are used.
  if (p.part1Codes != j.part1Codes || p.part1Text != j.part1Text || p.part2Codes != j.part2Codes || p.part2Text != j.part2Text)
    return std::nullopt;
  return p;
}

// The empty result cannot be mistaken for an answer from a monster file, as the parser refuses an
// empty right answer.
std::string FirstRightAnswer(const SlotProblem& p) {
  for (int k = 1; k <= std::min(p.answerCount, kSlotAnswers); ++k)
    if (p.answerDamage[k] == -1) return p.answerCodes[k];
  return "";
}

int Practise(Game& g, const std::vector<PracticeItem>& items, const std::string& heroName) {
  if (items.empty()) return 0;
  // The window's handlers keep references to this local, so it must live until the window has
  // closed.
  Session s{g, items, heroName};
  OpenDialog(g, "renshuw", [&s](Form& w) { Wire(s, w); });
  return s.right;
}

}  // namespace nomorika
