#include "flow/quitting.h"

#include "base/text.h"
#include "dialogs/message_window.h"
#include "dialogs/open_dialog.h"
#include "dialogs/window_closing.h"
#include "flow/endw_design.h"
#include "sound/sound.h"
#include "state/books.h"
#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

namespace {

// Records the book chosen on the setup screen. A new adventure read from the template goes
// into that book too: book 0 is never written. Beside it go the level and frequency it is
// played with, for the setup screen of a later run.
bool RecordBook(Game& g) {
  const int slot = g.books.slotIndex;
  if (slot < 1 || slot > 8) return false;
  if (!SaveBook(g, NumText(slot))) return false;
  SaveBookSettings(g.dirs.dataDir, slot, g.books.played);
  return true;
}

void ShowEndw(Game& g) {
  OpenDialog(g, "endw", [&g](Form& d) {
    for (const char* o : endw::kChoices) d[o].onClick = [&d, o] { chooseOption(d, endw::kChoices, o); };
    d[endw::Command1].onClick = [&g] { EndwOk(g); };
    d[endw::Command2].onClick = [&g, &d] { g.host.close(d); };
    d.setFocus(endw::Option1);
  });
}

}  // namespace

void QuitCommand(Game& g) {
  g.flags.mapPaused = kTrue;
  g.flags.commandBusy = 1;
  if (g.flags.endingMode == 1) {
    // "はい" ends the program at the push after the reply; only this question can.
    g.msg.msgLines[1] = "お疲れさまでしたこれでゲームを終了しますか？";
    g.msg.msgLines[9] = "それでは終了します。";
    g.msg.msgLines[10] = "それではもうしばらくお楽しみください。";
    AskToEndGame(g, 1);
  } else {
    ShowEndw(g);
  }
  g.win.Rpgw.setFocus(rpgw::button1);
  g.flags.commandBusy = 0;
}

void EndwOk(Game& g) {
  Form& d = *g.win.loaded("endw");
  // A recording that fails has already told the player; the dialog then stays open, so the
  // game is never ended with the adventure unrecorded by mistake.
  switch (chosenOption(d, endw::kChoices)) {
    case 0:
      if (RecordBook(g)) ExitGame(g);
      break;
    case 1:
      if (RecordBook(g)) {
        g.hero.savedGold = g.hero.heroGold;
        g.msg.msgLines[1] = "冒険の書に記録しました。";
        ShowMessage(g, 1);
        g.host.close(d);
      }
      break;
    case 2: ExitGame(g);
  }
}

void CloseBoxQuit(Game& g) {
  if (!g.win.Rpgw[rpgw::Command6].visible) {
    // The setup screen: no adventure has begun, so there is nothing to record or lose.
    CloseSound(g);
    OnQueryUnload(g, 0);
    return;
  }
  bool busy = g.battle.open;
  for (Form* f : g.win.inUnloadOrder())
    if (f != &g.win.Rpgw && f->shown) busy = true;
  if (!busy) {
    QuitCommand(g);
    return;
  }
  // The message a window may be showing is kept, so it reads on unchanged after a いいえ.
  const Messages kept = g.msg;
  g.msg.msgLines[1] = "いまは記録できません。記録しないで終了しますか？";
  g.msg.msgLines[9] = "それでは終了します。";
  g.msg.msgLines[10] = "それではゲームを続けます。";
  AskYesNo(g, 1, "終了");
  const bool end = g.msg.yesNoAnswer == 1;
  g.msg = kept;
  if (end) ExitGame(g);
}

}  // namespace nomorika
