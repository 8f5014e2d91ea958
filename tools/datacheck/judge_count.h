#pragma once
// How many problems of each level the battle's judge of unlisted answers understands: it can
// tell the question from the problem's notation and proves the listed right answer right. A
// problem it does not understand still plays, but only its listed answers are judged.
#include <string>
#include <vector>

#include "battle/monster_file.h"

namespace datacheck {

// Why the judge does not understand the problem, as far as the proof can tell; empty when it does.
std::string NotUnderstood(const nomorika::MonsterProblem& p);

struct LevelJudgeCount {
  std::string folder;  // "MON21"
  int problems = 0, understood = 0;
  int unreadable = 0;  // monster files present that the game's reader refuses
  struct Miss {
    std::string file;  // "MON21/MON3.DAT"
    int problem = 0;   // from 1
    int line = 0;      // the line of its "m"
    std::string why;
  };
  std::vector<Miss> misses;
};

// Every problem of MON1.DAT .. MON<last>.DAT present in the level folder of the game directory.
LevelJudgeCount CountUnderstood(const std::string& gameDir, const std::string& folder, int lastMonster);

}  // namespace datacheck
