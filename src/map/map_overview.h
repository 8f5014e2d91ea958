#pragma once
// The map overview: the world map topic of the help file.

namespace nomorika {

struct Game;

void MapOverview(Game& g);

}  // namespace nomorika
