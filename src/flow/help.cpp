#include "flow/help.h"

#include "state/game.h"

namespace nomorika {

void HelpButton(Game& g) {
  g.flags.mapPaused = kTrue;
  g.host.help(HelpCommand::Contents, 0);
  if (g.win.Rpgw["button1"].enabled) g.win.Rpgw.setFocus("button1");
}

}  // namespace nomorika
