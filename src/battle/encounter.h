#pragma once
// Monsters: every so many steps one may appear, and every fight (an encounter, a trapped chest,
// the master) goes through FightMonster.

namespace nomorika {

struct Game;

// Every encounterSteps + 1 steps a monster of the map may appear.
void TryEncounter(Game& g);
// The problem the monster of `slot` poses next: its turn advances by one, from 10 back to 1,
// before every battle whatever the outcome. 0 when the slot names no monster.
int AdvanceNextProblem(Game& g, int slot);
enum class BattleResult { Won, Fled, Defeated };

// A fight with the monster of `slot` over its problem `problem`: the slot is read again only
// when the map names another monster for it. Returns, when the battle window has closed, how
// the battle ended; a defeat has already carried the hero back to town. A slot outside 1..4
// starts no battle and counts as fled (nothing won or lost).
BattleResult FightMonster(Game& g, int slot, int problem);

}  // namespace nomorika
