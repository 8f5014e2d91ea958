#include "flow/quitting.h"

#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

void ExitGame(Game& g) {
  g.host.help(HelpCommand::Quit, 0);
  CloseSound(g);
  g.host.endProgram(0);
}

void OnQueryUnload(Game& g, int mode) {
  if (mode != 0 && mode != 3) return;
  // All windows go in the order Rpgw, textw, itemw, monw, pracw, endw, convw, deadw, clickw, okw;
  // the host closes whatever is open when the program ends.
  g.host.help(HelpCommand::Quit, 0);
  g.host.endProgram(0);
}

}  // namespace nomorika
