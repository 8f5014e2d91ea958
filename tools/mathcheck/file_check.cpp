// Proving every problem and answer of one monster file.
#include "file_check.h"

#include <algorithm>
#include <optional>

namespace mathcheck {

// Keeps going after a failure, so one report gathers the failures of all the problems. Problem and
// answer numbers count from 1, and answer 0 means the problem as a whole. The answers of a skipped
// problem still count in r.answers, though none of them is judged.
FileReport checkMonsterFile(const nomorika::MonsterFile& file) {
  FileReport r;
  r.name = file.name;
  for (std::size_t i = 0; i < file.problems.size(); ++i) {
    const nomorika::MonsterProblem& p = file.problems[i];
    const int number = static_cast<int>(i) + 1;
    ++r.problems;
    r.answers += static_cast<int>(p.answers.size());
    auto fail = [&](int answer, int line, std::string why) {
      r.failures.push_back({number, answer, line, std::move(why)});
    };
    // A damage of -1 marks a right answer. This failure does not skip the problem: its answers are
    // still judged below.
    if (std::none_of(p.answers.begin(), p.answers.end(), [](const auto& a) { return a.damage == -1; }))
      fail(0, p.line, "no right answer");
    if (p.part2.codes.empty() || p.part2.codes == "\r") {
      fail(0, p.line, "no notation in its second part");
      continue;
    }
    // Held in an optional so that it can be built inside the try and still be there for the answer
    // loop. Both handlers continue, so the loop never meets an empty one.
    std::optional<ProblemProof> proof;
    try {
      proof.emplace(p.part1.text, p.part2.codes);
    } catch (const ParseError& e) {
      fail(0, p.line, "the problem " + readable(p.part2.codes) + " does not read as mathematics: " + e.what());
      continue;
    } catch (const CannotCheck& e) {
      fail(0, p.line, "cannot check the problem " + readable(p.part2.codes) + ": " + e.what());
      continue;
    }
    for (std::size_t j = 0; j < p.answers.size(); ++j) {
      const nomorika::MonsterAnswer& ans = p.answers[j];
      const int n = static_cast<int>(j) + 1;
      const bool right = ans.damage == -1;
      const std::string shown = readable(ans.codes);
      try {
        // A right answer has to be both correct and in form. A damage other than -1, 0 included,
        // only has to avoid the verdict Right, so an answer that is correct but out of form counts
        // as proved there.
        Judgement jd = proof->judge(ans.codes);
        if (right && jd.kind == Judgement::Wrong) fail(n, ans.line, "the right answer " + shown + " " + jd.why);
        else if (right && jd.kind == Judgement::OutOfForm) fail(n, ans.line, "the right answer " + shown + " is out of form: " + jd.why);
        else if (!right && jd.kind == Judgement::Right) fail(n, ans.line, "the anticipated wrong answer " + shown + " is right and in form");
        else ++r.proved;
      } catch (const CannotCheck& e) {
        fail(n, ans.line, "cannot check the answer " + shown + ": " + e.what());
      }
    }
  }
  return r;
}

std::string describe(const std::string& fileName, const Failure& f) {
  // Problem 0 marks a failure of a whole file or folder, which names a line only if it has one.
  if (f.problem == 0) return fileName + (f.line > 0 ? " (line " + std::to_string(f.line) + ")" : "") + ": " + f.why;
  std::string s = fileName + " problem " + std::to_string(f.problem);
  if (f.answer > 0) s += ", answer " + std::to_string(f.answer);
  return s + " (line " + std::to_string(f.line) + "): " + f.why;
}

}  // namespace mathcheck
