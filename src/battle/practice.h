#pragma once
// Practice of the problems a pupil missed: the battle window with its keypad, typesetting and
// judge, but no clock, no HP, experience or gold, and no book touched. A problem answered right
// is marked reviewed in the learning record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/battle_state.h"
#include "state/learning_record.h"

namespace nomorika {

struct Game;

// A problem to practise: the record's judgements it was missed in, and the problem as its
// monster file gives it.
struct PracticeItem {
  std::vector<std::int64_t> judgements;
  std::string monster;  // the monster file's number, for its picture
  SlotProblem problem;
};

// The problem a judgement was made on, read again from the monster file of the game folder
// `appDir`. nullopt when the file no longer holds that very problem; a file that cannot be
// read is a DataError.
std::optional<SlotProblem> RecordedProblem(const std::string& appDir, const JudgementEntry& j);
// The codes of a problem's first listed right answer ("" when it lists none).
std::string FirstRightAnswer(const SlotProblem& p);

// Practises `items` one after the other in the battle window for the hero `heroName`, until
// all are answered right or the pupil stops. Returns how many were answered right.
int Practise(Game& g, const std::vector<PracticeItem>& items, const std::string& heroName);

}  // namespace nomorika
