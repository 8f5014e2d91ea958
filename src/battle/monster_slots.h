#pragma once
// The four monster slots: a monster file read into the slot the map names it for, and the
// check, when an adventure starts, that every monster of the level's maps can be fought.
#include <string>

#include "battle/monster_file.h"

namespace nomorika {

struct Game;
struct SlotProblem;

// A problem of a monster file as a battle holds it.
SlotProblem SlotProblemOf(const MonsterProblem& p);

// "MON12.DAT" for the monster number text "12".
std::string MonsterFileName(const std::string& number);
// The same with the folder it is read from, as errors name it: "MON21/MON12.DAT".
std::string MonsterFileLabel(const std::string& monDir, const std::string& number);

// Reads monster `number` from the folder `monDir` and makes sure a battle with it can be won
// or left: a number 1..34 written without leading zeros, ten whole problems, each with a right
// answer that can be typed. Anything else is a DataError naming the folder, file and line
// ("MON21/MON12.DAT").
MonsterFile ReadPlayableMonster(const std::string& monDir, const std::string& number);

// Reads the monster that the map names for slot `s` (1..4) into the slot, clearing it first.
void LoadMonsterFile(Game& g, int s);

// Every monster that a map of the map folder names is read from the level's monster folder,
// so a bad file stops the start of the adventure instead of a battle in the middle of it.
void CheckLevelMonsters(Game& g);

}  // namespace nomorika
