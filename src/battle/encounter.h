#pragma once
// Monsters: every so many steps one may appear, and every fight (an encounter, a trapped chest,
// the master) goes through FightMonster.

namespace nomorika {

struct Game;

// Every encounterSteps + 1 steps a monster of the map may appear.
void TryEncounter(Game& g);
// A fight with the monster of `slot` over its problem `problem`; returns when the battle
// window has closed.
void FightMonster(Game& g, int slot, int problem);

}  // namespace nomorika
