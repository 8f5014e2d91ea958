#pragma once
// The map world as the rest of the game calls it: loading, drawing, walking, changing maps.
#include <string>

namespace nomorika {

struct Game;

// Wires the map screen's controls of the main window (direction buttons, map commands,
// the animation timer). Called once by start-up.
void InstallMapHandlers(Game& g);

void LoadMap(Game& g, const std::string& mapName);
void DrawMap(Game& g);
void DrawHero(Game& g);
void DrawEvents(Game& g);

// The music of the map's area at the start of an adventure, and at a change of map.
void StartAreaMusic(Game& g, const std::string& mapName);
void ChangeAreaMusic(Game& g, const std::string& mapName);

}  // namespace nomorika
