#pragma once
// The hero's level: a step that finds enough experience raises it by one.

namespace nomorika {

struct Game;

// Raises the hero one level (up to 30) with full HP at the new maximum, and tells the pupil.
void LevelUp(Game& g);

}  // namespace nomorika
