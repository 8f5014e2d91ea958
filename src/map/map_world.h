#pragma once
// The map world as the rest of the game calls it: loading, drawing, walking, changing maps.
#include <string>
#include <string_view>

namespace nomorika {

struct Game;

// Wires the map screen's controls of the main window (direction buttons, map commands,
// the animation timer). Called once by start-up.
void InstallMapHandlers(Game& g);

// Reads MAP<name>.DAT from the map folder into the map model. Throws DataError naming the
// file and line when the file is missing or breaks the map grammar or the tables' bounds.
void LoadMap(Game& g, const std::string& mapName);
void DrawMap(Game& g);
void DrawHero(Game& g);
void DrawEvents(Game& g);

// The music of the map's area at the start of an adventure, and at a change of map.
void StartAreaMusic(Game& g, const std::string& mapName);
void ChangeAreaMusic(Game& g, const std::string& mapName);

// How a cell text reads: its leading number is the tile code, its last character the
// cell digit (encounter strength, kind of door).
int TileCodeOf(std::string_view cell);
int CellDigitOf(std::string_view cell);
// The tile code of the current map's cell; 0 outside the tables.
int TileAt(const Game& g, int x, int y);

// Animation: the timer's tick and its three steps.
void MapTimerTick(Game& g);
void AnimateHero(Game& g);
void AnimateEvents(Game& g);
void StepEvent(Game& g);
// Shows the hero's completed step, counts it and may start a battle.
void SlideHero(Game& g);
// Covers the whole map with the night tile.
void DarkenMap(Game& g);

// Walking: a direction button (1 west, 2 east, 3 north, 4 south) and the step it starts.
void DirectionButton(Game& g, int button);
void StepHero(Game& g);

// Changing maps.
int CheckEdge(Game& g);
void EnterMap(Game& g);
void FootstepSound(Game& g);

// The map overview: the world map topic of the help file.
void MapOverview(Game& g);

}  // namespace nomorika
