#include "judge_count.h"

#include <filesystem>

#include "base/datafile.h"
#include "maths/judge.h"

namespace datacheck {

namespace {

namespace maths = nomorika::maths;

// The problem as the battle hands it to the judge: the second part's notation, the first
// part's text, the listed answers with right ones those of damage -1.
maths::AnswerJudge JudgeOf(const nomorika::MonsterProblem& p) {
  std::vector<maths::ListedAnswer> listed;
  for (const nomorika::MonsterAnswer& a : p.answers) listed.push_back({a.codes, a.damage == -1});
  return maths::AnswerJudge(p.part2.codes, p.part1.text, std::move(listed));
}

}  // namespace

std::string NotUnderstood(const nomorika::MonsterProblem& p) { return JudgeOf(p).why(); }

LevelJudgeCount CountUnderstood(const std::string& gameDir, const std::string& folder, int lastMonster) {
  LevelJudgeCount c;
  c.folder = folder;
  const std::string dir = nomorika::folderNoCase(gameDir, folder);
  for (int n = 1; n <= lastMonster; ++n) {
    const std::string name = "MON" + std::to_string(n) + ".DAT";
    std::error_code ec;
    if (!std::filesystem::exists(nomorika::findNoCase(dir, name), ec)) continue;
    nomorika::MonsterFile m;
    try {
      m = nomorika::ParseMonsterFile(nomorika::readTextFile(dir, name));
    } catch (const nomorika::DataError&) {
      ++c.unreadable;  // its faults are told where a map names it
      continue;
    }
    for (std::size_t i = 0; i < m.problems.size(); ++i) {
      ++c.problems;
      const std::string why = NotUnderstood(m.problems[i]);
      if (why.empty()) ++c.understood;
      else c.misses.push_back({folder + "/" + name, int(i) + 1, m.problems[i].line, why});
    }
  }
  return c;
}

}  // namespace datacheck
