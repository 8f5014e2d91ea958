#include "judge_count.h"

#include <algorithm>
#include <filesystem>

#include "base/datafile.h"
#include "maths/judge.h"
#include "maths/proof.h"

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

// The proof's own words for what stops it, for a problem the judge has refused.
std::string Why(const nomorika::MonsterProblem& p) {
  if (p.part2.codes.empty() || p.part2.codes == "\r") return "its second part is not a notation";
  if (std::none_of(p.answers.begin(), p.answers.end(), [](const nomorika::MonsterAnswer& a) { return a.damage == -1; }))
    return "it lists no right answer (-1)";
  try {
    const maths::ProblemProof proof(p.part1.text, p.part2.codes);
    for (const nomorika::MonsterAnswer& a : p.answers) {
      if (a.damage != -1) continue;
      const std::string shown = "the right answer \"" + maths::readable(a.codes) + "\" ";
      try {
        maths::parseNotation(a.codes);
        const maths::Judgement j = proof.judge(a.codes);
        if (j.kind == maths::Judgement::Wrong) return shown + "is not proved right: " + j.why;
      } catch (const std::exception& e) {
        return shown + "cannot be checked: " + e.what();
      }
    }
  } catch (const maths::ParseError& e) {
    return "the problem \"" + maths::readable(p.part2.codes) + "\" does not read as mathematics: " + e.what();
  } catch (const std::exception& e) {
    return "the question of \"" + maths::readable(p.part2.codes) + "\" cannot be told: " + e.what();
  }
  return "the judge refuses it for a reason the proof does not show";
}

}  // namespace

std::string NotUnderstood(const nomorika::MonsterProblem& p) { return JudgeOf(p).understood() ? "" : Why(p); }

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
