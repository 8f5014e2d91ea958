#pragma once
// Food: eating restores HP, on the map and in a battle.

namespace nomorika {

struct Game;

// The food window; returns the slot it emptied (0 or less: none).
int FoodMenu(Game& g);

}  // namespace nomorika
