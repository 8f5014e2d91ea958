/*
 * Decides what a request to close a window does, by its numeric mode, and ends the program through
 * the host.
 */
#include "dialogs/window_closing.h"

#include <cstdlib>

#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

void ExitGame(Game& g) {
  g.host.help(g.dirs.helpFile, HelpCommand::Quit, 0);
  CloseSound(g);
  g.host.endProgram(0);
  std::abort();  // no host comes back from ending the program
}

void DialogQueryUnload(Game& g, Form& d, int mode) {
  if (mode == 0) {
    // The dialog's cancel button does the work, so its handler decides whether the window closes.
    clickCancel(d);
    return;
  }
  OnQueryUnload(g, mode);
}

void OnQueryUnload(Game& g, int mode) {
  if (mode != 0 && mode != 3) return;
  for (Form* f : g.win.inUnloadOrder())
    if (f->shown) g.host.close(*f);
  g.host.help(g.dirs.helpFile, HelpCommand::Quit, 0);
  g.host.endProgram(0);
}

}  // namespace nomorika
