#pragma once
// The check of a whole monster file: every problem proved, every failure named by problem,
// answer and line.
#include <string>
#include <vector>

#include "battle/monster_file.h"
#include "maths/proof.h"

namespace mathcheck {

using namespace nomorika::maths;

struct Failure {
  int problem = 0;  // 1..10
  int answer = 0;   // 1..10, or 0 for the problem as a whole
  int line = 0;
  std::string why;
};

struct FileReport {
  std::string name;  // "MON21/MON7.DAT"
  int problems = 0, answers = 0, proved = 0;
  std::vector<Failure> failures;
};

FileReport checkMonsterFile(const nomorika::MonsterFile& file);
// "MON21/MON7.DAT problem 3, answer 1 (line 28): <why>"
std::string describe(const std::string& fileName, const Failure& f);

}  // namespace mathcheck
