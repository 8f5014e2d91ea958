#pragma once
// Monster files: MON<n>.DAT of a level's folder, up to ten problems, each in two parts (a
// notation and a plain text form of each), its four numbers and the answers the monster knows.
// The battle, the maths checker and the data checker all read them through this one reader.
#include <string>
#include <vector>

#include "base/datafile.h"

namespace nomorika {

constexpr int kMonsterProblems = 10, kMonsterAnswers = 10;

struct MonsterAnswer {
  std::string codes;    // notation codes; the first "q" of the line stands for a comma
  int damage = 0;       // -1: a right answer; otherwise the HP this anticipated answer costs
  std::string message;  // the monster's remark
  int line = 0;
};

// One part of a problem: its notation (ending with the end code "\r") and its plain text; a
// form the file does not give stays empty.
struct ProblemPart {
  std::string codes;
  std::string text;
};

struct MonsterProblem {
  ProblemPart part1, part2;
  int timeLimit = 0, missDamage = 0, rewardExp = 0, rewardGold = 0;
  std::vector<MonsterAnswer> answers;  // at most ten
  int line = 0;                        // the line of its "m"
  int numbersLine = 0;                 // the line of its four numbers
};

struct MonsterFile {
  std::string name;
  std::vector<MonsterProblem> problems;  // at most ten
};

// Reads a monster file. A record that ends early, an answer line without its two commas, an
// eleventh record, a number outside 16 bits or a right answer that cannot be typed on the
// keypad or the keyboard is a DataError naming the file and line.
MonsterFile ParseMonsterFile(const TextFile& file);

}  // namespace nomorika
