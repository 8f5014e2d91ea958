#pragma once
// Monster files for tests, written from a few numbers: ten problems, each with a text first
// part, a notation second part, its four numbers and a right and a wrong answer.
#include <string>

namespace nomorika::test {

class GameDirFixture;

struct MonsterPlan {
  int timeLimit = 30, missDamage = 5, rewardExp = 10, rewardGold = 20;
  std::string right = "2";    // the right answer's codes of every problem
  std::string wrong = "3";    // an anticipated wrong answer
  int wrongDamage = 4;
  int problems = 10;
};

// The text of a monster file: problem i asks "もんだい i" and "i+1".
std::string MonsterText(const MonsterPlan& plan = {});
// Monsters 1..4 of every level folder, as the fixture maps name them, and the battle's two
// picture strips (plain grey PNG files, so a real image decoder reads them too).
void WriteFixtureMonsters(const GameDirFixture& dir);
// A PNG file of one colour, stored without compression.
std::string PlainPng(int width, int height, unsigned char r, unsigned char g, unsigned char b);

}  // namespace nomorika::test
