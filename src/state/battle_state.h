#pragma once
// The battle's state: the four monster slots with the problems of the monster loaded in each,
// and the current battle (its slot, its problem, the round's clock).
#include <array>
#include <cstdint>
#include <string>

namespace nomorika {

constexpr int kSlots = 4, kSlotProblems = 10, kSlotAnswers = 10;

// One problem of a loaded monster. Each part has a notation form (ending with the end code
// "\r") and a plain text form; a form the file does not give stays empty.
struct SlotProblem {
  std::string part1Codes, part1Text, part2Codes, part2Text;
  int timeLimit = 0, missDamage = 0, rewardExp = 0, rewardGold = 0;
  std::array<std::string, kSlotAnswers + 1> answerCodes, answerMessage;  // 1..10
  std::array<int, kSlotAnswers + 1> answerDamage{};                      // -1 marks a right answer
  int answerCount = 0;
};

struct MonsterSlot {
  std::array<SlotProblem, kSlotProblems + 1> problems;  // 1..10
};

struct BattleState {
  std::array<MonsterSlot, kSlots + 1> monsterSlots;       // 1..4
  std::array<std::string, kSlots + 1> loadedMonsters;  // the monster number loaded in each slot
  int monsterSlot = 0;
  int problemNo = 0;
  int timeLeft = 0;
  int timeWarned = 0;  // True once this round's warning sound has started
  // Fixed when a round begins, from the settings: whether its clock counts down, its limit in
  // seconds, and whether the monsters speak kindly. The seconds gone by are counted either way.
  bool countdown = true;
  int roundLimit = 0;
  int elapsed = 0;
  bool kindWords = false;
  std::int64_t roundStartMillis = 0;  // the clock's millis() when this round began

  // How the last battle ended, as EndBattle was told: -1 defeat, 0 fled, 99 won.
  int endResult = 0;
  // The battle window is open: nothing touches it or its timer once the battle has ended.
  bool open = false;
  // Another modal window (the food window) stands over the battle: a tick only counts down.
  int waitsOver = 0;
  // The time ran out while another window stood over the battle; judged when it closes.
  bool timeUpPending = false;
};

}  // namespace nomorika
