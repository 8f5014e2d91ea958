#include "dialogs/message_window.h"

#include "base/row_breaking.h"
#include "dialogs/open_dialog.h"
#include "dialogs/textw_design.h"
#include "dialogs/window_closing.h"
#include "map/map_drawing.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

constexpr std::size_t kRowChars = 14;

std::string lineText(const Game& g, int n) {
  return n >= 1 && n < int(g.msg.msgLines.size()) ? g.msg.msgLines[n] : std::string();
}

void PrintRows(Picture& mado, const std::string& text) {
  for (const std::string& row : BreakRows(text, kRowChars)) mado.print(row);
}

// Closes the window once every line has been read. The window of the quit question
// (`endsGame`) ends the program at the push after its "はい" in the ending mode; no other
// question can, whatever answer an earlier one left in yesNoAnswer.
void PushClick(Game& g, Form& t, int& msgCurrentLine, bool endsGame) {
  ++msgCurrentLine;
  if (msgCurrentLine > g.msg.msgLineCount) {
    t[textw::mado].picture->clear();
    g.host.close(t);
  } else {
    PrintRows(*t[textw::mado].picture, lineText(g, msgCurrentLine));
    PlayEffect(g, "16");
  }
  if (endsGame && g.msg.yesNoAnswer == 1 && g.flags.endingMode == 1) ExitGame(g);
}

void AnswerClick(Game& g, Form& t, int answer) {
  PrintRows(*t[textw::mado].picture, lineText(g, answer == 1 ? 9 : 10));
  t[textw::push].visible = true;
  t[textw::hai].visible = false;
  t[textw::iie].visible = false;
  t.setFocus(textw::push);
  g.msg.yesNoAnswer = answer;
  PlayEffect(g, "16");
}

// The message window, loaded afresh with its first line printed, its buttons wired and
// `ready` setting up the rest; returns when it has closed.
template <class F>
void OpenTextw(Game& g, int n, const std::string& caption, bool endsGame, F ready) {
  OpenDialog(g, "textw", [&](Form& t) {
    PlayEffect(g, "16");
    t.caption = caption;
    // The number of the line shown last belongs to the window: 1 whenever it is loaded.
    t[textw::push].onClick = [&g, &t, endsGame, msgCurrentLine = 1]() mutable {
      PushClick(g, t, msgCurrentLine, endsGame);
    };
    t[textw::hai].onClick = [&g, &t] { AnswerClick(g, t, 1); };
    t[textw::iie].onClick = [&g, &t] { AnswerClick(g, t, 0); };
    g.msg.msgLineCount = n;
    PrintRows(*t[textw::mado].picture, lineText(g, 1));
    ready(t);
  });
}

}  // namespace

void PrintWrapped(Game& g, const std::string& text) {
  if (Form* t = g.win.loaded("textw")) PrintRows(*(*t)[textw::mado].picture, text);
}

void ShowMessage(Game& g, int n, const std::string& caption) {
  OpenTextw(g, n, caption, false, [](Form& t) {
    t[textw::push].visible = true;
    t.setFocus(textw::push);
  });
  DrawMap(g);
  g.pos.prevX = 1;
  DrawHero(g);
  g.pos.prevX = g.pos.heroX;
  DrawEvents(g);
}

namespace {

void Ask(Game& g, int n, const std::string& caption, bool endsGame) {
  OpenTextw(g, n, caption, endsGame, [](Form& t) {
    t[textw::hai].visible = true;
    t[textw::iie].visible = true;
  });
}

}  // namespace

void AskYesNo(Game& g, int n, const std::string& caption) { Ask(g, n, caption, false); }

void AskToEndGame(Game& g, int n) { Ask(g, n, kMessageCaption, true); }

}  // namespace nomorika
