/*
 * Sets the map to paused, then opens a help file topic.
 */
#include "map/map_overview.h"

#include "state/game.h"

namespace nomorika {

void MapOverview(Game& g) {
  g.flags.mapPaused = kTrue;
  g.host.help(g.dirs.helpFile, HelpCommand::Context, 1002);
}

}  // namespace nomorika
