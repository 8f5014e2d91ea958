#pragma once
// The curriculum: which kind of problem each monster poses at each level
// (content/problems/curriculum.txt), the numbers that grow with the monster (numbers.txt) and
// the monsters' praise for a right answer (praise.txt). From these the monster files are made,
// each problem with the time limit it needs (time_model.h).
#include <map>
#include <string>
#include <vector>

#include "problem.h"

namespace mongen {

constexpr int kMonsters = 34, kProblemsPerMonster = 10;

struct Row {
  int monster = 0;
  std::vector<std::string> kinds;  // used in turn by problems 1..10
  int line = 0;
};

struct Numbers {
  int missDamage = 0, rewardExp = 0, rewardGold = 0;
};

struct Curriculum {
  std::map<int, std::map<int, Row>> levels;  // folder number (21, 22, 23) -> monster -> row
  std::map<int, Numbers> numbers;            // monster -> numbers
  std::vector<std::string> praise;
  std::map<std::string, std::string> units;  // kind -> the unit of the course of study it practises
};

// Reads the four files of a problems folder (the curriculum, numbers, praise and units); a fault throws std::runtime_error naming the file
// and line.
Curriculum ReadCurriculum(const std::string& folder);

// The ten problems of one monster at one level, always the same for the same curriculum.
std::vector<Problem> MakeProblems(const Row& row, int level);

// The monster file's text (UTF-8, LF): the game's grammar, ready to be written as Shift_JIS.
std::string MonsterFileText(const Curriculum& c, int level, int monster);

// UNITS.TXT of a level's folder (UTF-8, LF): "<monster> <problem> <unit>" for every problem,
// the unit of the kind that problem was made from.
std::string UnitsFileText(const Curriculum& c, int level);

// The time limit a problem is given: what the time model says it needs.
int TimeLimit(const Problem& p);

// The HP an anticipated mistake costs: half an unforeseen answer's, at least 1.
int SlipDamage(int missDamage);

}  // namespace mongen
