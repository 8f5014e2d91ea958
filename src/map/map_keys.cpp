#include "map/map_keys.h"

#include "flow/help.h"
#include "platform/form.h"
#include "state/game.h"

namespace nomorika {

bool MapKeyDown(Game& g, int code) {
  if (g.flags.keyArmed == 0) return false;
  g.flags.keyArmed = 0;
  Form& w = g.win.Rpgw;
  if (code == key::End && w["Command7"].visible) {
    g.flags.mapPaused = kTrue;
    g.host.help(HelpCommand::Contents, 0);
    return true;
  }
  return false;
}

void ResetMapFigures(Game&) {}

}  // namespace nomorika
