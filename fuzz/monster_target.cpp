// Monster files: the input is MON1.DAT. Whatever the reader accepts holds at most ten problems
// of at most ten answers, each on a line of the file, and every right answer can be typed;
// every problem's two parts and every answer are then typeset, as the battle shows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/datafile.h"
#include "battle/monster_file.h"
#include "fuzz_support.h"
#include "notation/notation.h"

using namespace nomorika;
using namespace nomorika::fuzz;

namespace {

void Typeset(Game& g, const std::string& codes, int target) {
  for (char c : codes) DrawNotation(g, std::string(1, c), target);
}

void FreshNotation(Game& g) {
  Surface glyphs = g.notation.canvas.glyphs;
  g.notation = NotationState{};
  g.notation.canvas = MakeNotationCanvas(std::move(glyphs));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGame* fg = new FuzzGame;  // kept for the whole run
  Game& g = fg->g;
  WriteScratch("MON21/MON1.DAT", std::string_view(reinterpret_cast<const char*>(data), size));
  MonsterFile m;
  std::size_t lines = 0;
  try {
    TextFile file = readTextFile(ScratchDir() + "MON21/", "MON1.DAT");
    lines = file.lines.size();
    m = ParseMonsterFile(file);
  } catch (const DataError& e) {
    Require(e.file == "MON1.DAT", "a monster fault blamed on " + e.file);
    return 0;
  }
  Require(m.problems.size() <= std::size_t(kMonsterProblems), "more than ten problems");
  for (const MonsterProblem& p : m.problems) {
    Require(p.line >= 1 && std::size_t(p.line) <= lines, "a problem on line " + std::to_string(p.line));
    Require(p.answers.size() <= std::size_t(kMonsterAnswers), "more than ten answers");
    for (const MonsterAnswer& a : p.answers) {
      Require(a.line > p.line && std::size_t(a.line) <= lines, "an answer on line " + std::to_string(a.line));
      if (a.damage != -1) continue;
      Require(!a.codes.empty(), "an empty right answer on line " + std::to_string(a.line));
      for (char c : a.codes) Require(KeptCode(c), "a right answer that cannot be typed on line " + std::to_string(a.line));
    }

    FreshNotation(g);
    Typeset(g, p.part1.codes, 1);
    Typeset(g, p.part2.codes, 2);
    for (const MonsterAnswer& a : p.answers) {
      FreshNotation(g);
      Typeset(g, a.codes + kEndCode, 3);
    }
  }
  return 0;
}
