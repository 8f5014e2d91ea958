/*
 * Shows the world's lines and its yes/no questions in a modal window, loaded anew into g.win.textw
 * by each call. The caller fills g.msg.msgLines first; the count it passes sets how far the push
 * button pages before the window closes. A question starts with the はい and いいえ buttons, swaps them
 * for the push button once answered, and leaves the answer in g.msg.yesNoAnswer for the caller to
 * read afterwards. The OK window is separate: one button, placed against another form.
 */
#include "flow/messages.h"

#include "flow/designs.h"
#include "flow/quitting.h"
#include "map/map_world.h"
#include "sound/sound.h"
#include "state/game.h"
#include "base/text.h"

namespace nomorika {

namespace {

constexpr std::size_t kRowChars = 14;

std::string lineText(const Game& g, int n) {
  return n >= 1 && n < int(g.msg.msgLines.size()) ? g.msg.msgLines[n] : std::string();
}

Picture& mado(Game& g) { return *(*g.win.textw)["mado"].picture; }

// Closes the window once every line has been read; in the ending mode a "はい" given to
// "end the game?" ends the program at this push.
void PushClick(Game& g, int& msgCurrentLine) {
  ++msgCurrentLine;
  if (msgCurrentLine > g.msg.msgLineCount) {
    mado(g).clear();
    g.host.close(*g.win.textw);
  } else {
    PrintWrapped(g, lineText(g, msgCurrentLine));
    PlayEffect(g, "16");
  }
  if (g.msg.yesNoAnswer == 1 && g.flags.endingMode == 1) ExitGame(g);
}

void AnswerClick(Game& g, int answer) {
  Form& t = *g.win.textw;
  PrintWrapped(g, lineText(g, answer == 1 ? 9 : 10));
  t["push"].visible = true;
  t["hai"].visible = false;
  t["iie"].visible = false;
  t.setFocus("push");
  g.msg.yesNoAnswer = answer;
  PlayEffect(g, "16");
}

// Loads the window afresh, centred over the main window, with its first line printed.
Form& LoadTextw(Game& g, int n, const std::string& caption) {
  g.win.textw = MakeTextw();
  Form& t = *g.win.textw;
  PlayEffect(g, "16");
  t.caption = caption;
  // The number of the line shown last belongs to the window: 1 whenever it is loaded.
  t["push"].onClick = [&g, msgCurrentLine = 1]() mutable { PushClick(g, msgCurrentLine); };
  t["hai"].onClick = [&g] { AnswerClick(g, 1); };
  t["iie"].onClick = [&g] { AnswerClick(g, 0); };
  t.onQueryUnload = [&g](int mode) { OnQueryUnload(g, mode); };

  const Form& main = g.win.Rpgw;
  t.place.left = main.place.left + (main.place.width - t.place.width) / 2;
  t.place.top = main.place.top + (main.place.height - t.place.height) / 2;
  t.place.width = 3735;
  t.place.height = 3330;

  g.msg.msgLineCount = n;
  return t;
}

}  // namespace

void PrintWrapped(Game& g, const std::string& text) {
  Picture& p = mado(g);
  const std::size_t length = charCount(text);
  if (length == 0) {
    p.print("");
    return;
  }
  // A text of 30 characters prints as rows of 14, 14 and 2.
  for (std::size_t start = 0; start < length; start += kRowChars) p.print(charSub(text, start, kRowChars));
}

void ShowMessage(Game& g, int n, const std::string& caption) {
  Form& t = LoadTextw(g, n, caption);
  t["push"].visible = true;
  t.setFocus("push");
  PrintWrapped(g, lineText(g, 1));
  g.host.showModal(t);

  DrawMap(g);
  // prevX is 1 only while DrawHero runs; afterwards it matches heroX again.
  g.pos.prevX = 1;
  DrawHero(g);
  g.pos.prevX = g.pos.heroX;
  DrawEvents(g);
}

void AskYesNo(Game& g, int n, const std::string& caption) {
  Form& t = LoadTextw(g, n, caption);
  PrintWrapped(g, lineText(g, 1));
  t["hai"].visible = true;
  t["iie"].visible = true;
  g.host.showModal(t);
}

void ShowOkWindow(Game& g, const Form& beside) {
  g.win.clickw = MakeClickw();
  Form& c = *g.win.clickw;
  // The bottom right corner lies 1000 inside that of `beside`: beside a form at left 0 and 7000
  // wide, a window 2000 wide starts at 4000.
  c.place.left = beside.place.left + beside.place.width - 1000 - c.place.width;
  c.place.top = beside.place.top + beside.place.height - 1000 - c.place.height;
  c["Command1"].onClick = [&g] { g.host.close(*g.win.clickw); };
  c.onQueryUnload = [&g](int mode) { OnQueryUnload(g, mode); };
  c.setFocus("Command1");
  g.host.showModal(c);
}

}  // namespace nomorika
