/*
 * Sets mapPaused before asking the host for help, and leaves the focus alone while button1 is
 * disabled.
 */
#include "flow/help.h"

#include "state/game.h"
#include "state/main_window_names.h"

namespace nomorika {

void HelpButton(Game& g) {
  g.flags.mapPaused = kTrue;
  g.host.help(g.dirs.helpFile, HelpCommand::Contents, 0);
  if (g.win.Rpgw[rpgw::button1].enabled) g.win.Rpgw.setFocus(rpgw::button1);
}

}  // namespace nomorika
