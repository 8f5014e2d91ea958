#include "flow/quitting.h"

#include <cstdlib>

#include "flow/designs.h"
#include "flow/messages.h"
#include "sound/sound.h"
#include "state/books.h"
#include "state/game.h"
#include "base/text.h"

namespace nomorika {

namespace {

// Records the book chosen on the setup screen. A new adventure read from the template goes
// into that book too: book 0 is never written.
bool RecordBook(Game& g) {
  const int slot = g.books.slotIndex;
  if (slot < 1 || slot > 8) return false;
  return SaveBook(g, NumText(slot));
}

void ShowEndw(Game& g) {
  g.win.endw = MakeEndw();
  Form& d = *g.win.endw;
  const Form& main = g.win.Rpgw;
  d.place.left = main.place.left + (main.place.width - d.place.width) / 2;
  d.place.top = main.place.top + (main.place.height - d.place.height) / 2;
  for (const char* o : {"Option1", "Option2", "Option3"}) d[o].onClick = [&g, o] { EndwOptionClick(g, o); };
  d["Command1"].onClick = [&g] { EndwOk(g); };
  d["Command2"].onClick = [&g] { EndwCancel(g); };
  d.onQueryUnload = [&g](int mode) { OnQueryUnload(g, mode); };
  d.setFocus("Option1");
  g.host.showModal(d);
}

}  // namespace

void ExitGame(Game& g) {
  g.host.help(HelpCommand::Quit, 0);
  CloseSound(g);
  g.host.endProgram(0);
  std::abort();  // no host comes back from ending the program
}

void OnQueryUnload(Game& g, int mode) {
  if (mode != 0 && mode != 3) return;
  // All windows go, in the order Rpgw, textw, itemw, monw, pracw, endw, convw, deadw, clickw,
  // okw (those not loaded have nothing to close); nothing is recorded.
  Windows& w = g.win;
  for (Form* f : {&w.Rpgw, w.textw.get(), w.endw.get(), w.clickw.get(), w.okw.get()})
    if (f && f->shown) g.host.close(*f);
  g.host.help(HelpCommand::Quit, 0);
  g.host.endProgram(0);
}

void QuitCommand(Game& g) {
  g.flags.mapPaused = kTrue;
  g.flags.commandBusy = 1;
  if (g.flags.endingMode == 1) {
    // "はい" ends the program at the push after the reply (the message window's rule).
    g.msg.msgLines[1] = "お疲れさまでしたこれでゲームを終了しますか？";
    g.msg.msgLines[9] = "それでは終了します。";
    g.msg.msgLines[10] = "それではもうしばらくお楽しみください。";
    AskYesNo(g, 1);
  } else {
    ShowEndw(g);
  }
  g.win.Rpgw.setFocus("button1");
  g.flags.commandBusy = 0;
}

void EndwOptionClick(Game& g, const std::string& chosen) {
  for (const char* o : {"Option1", "Option2", "Option3"}) (*g.win.endw)[o].value = chosen == o ? 1 : 0;
}

void EndwOk(Game& g) {
  Form& d = *g.win.endw;
  // A recording that fails has already told the player; the dialog then stays open, so the
  // game is never ended with the adventure unrecorded by mistake.
  if (d["Option1"].value == 1) {
    if (RecordBook(g)) ExitGame(g);
  } else if (d["Option2"].value == 1) {
    if (RecordBook(g)) {
      g.hero.savedGold = g.hero.heroGold;
      g.host.close(d);
    }
  } else if (d["Option3"].value == 1) {
    ExitGame(g);
  }
}

void EndwCancel(Game& g) { g.host.close(*g.win.endw); }

}  // namespace nomorika
