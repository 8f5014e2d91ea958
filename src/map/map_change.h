#pragma once
// Leaving a map over an edge or through an entry, the music of the world's areas, and the
// footsteps.
#include <string>

namespace nomorika {

struct Game;

// The music of the map's area at the start of an adventure, and at a change of map.
void StartAreaMusic(Game& g, const std::string& mapName);
void ChangeAreaMusic(Game& g, const std::string& mapName);

// The neighbour the hero walks into when he steps off an edge (his new place set), -1 when
// he stays on the map.
int CheckEdge(Game& g);
void EnterMap(Game& g);
void FootstepSound(Game& g);

}  // namespace nomorika
