#include "map/map_world.h"

namespace nomorika {

// The map world arrives in its own change; until then these do nothing.
void InstallMapHandlers(Game&) {}
void LoadMap(Game&, const std::string&) {}
void DrawMap(Game&) {}
void DrawHero(Game&) {}
void DrawEvents(Game&) {}
void StartAreaMusic(Game&, const std::string&) {}
void ChangeAreaMusic(Game&, const std::string&) {}

}  // namespace nomorika
