/*
 * Turns the text tables of a problems folder into the text of monster files and unit lists.
 * ReadCurriculum loads the four tables, checks them against each other and throws at the first
 * fault; the functions that make the output look rows up with at() and rely on that completeness.
 * MakeProblems draws the problems from a seed of level, monster and position, so the same
 * curriculum gives the same files in whatever order they are made. UnitsFileText repeats its
 * rotation through the kinds without drawing anything, so the two must change together.
 */
#include "curriculum.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "time_model.h"

namespace mongen {

namespace {

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<std::string> out;
  std::string l;
  while (std::getline(in, l)) {
    // Lets CRLF files read like LF ones. A carriage return left here would end up inside praise
    // and units, and blank lines would no longer be skipped.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

bool skip(const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos || l[l.find_first_not_of(" \t")] == '#'; }

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  throw std::runtime_error(file + ", line " + std::to_string(line) + ": " + what);
}

int number(std::istringstream& in, const std::string& file, int line, const std::string& what) {
  int v;
  if (!(in >> v)) fail(file, line, "expected " + what);
  return v;
}

// Empty pieces are kept, and even an empty string gives one piece. So a row's kinds are never
// empty, and the modulo by their number never divides by zero.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) out.push_back(cur), cur.clear();
    else cur += c;
  }
  out.push_back(cur);
  return out;
}

}  // namespace

// Only the right answers go to the time model; form slips and mistakes do not affect the limit.
int TimeLimit(const Problem& p) {
  std::vector<std::string> right;
  for (const Answer& a : p.answers)
    if (a.kind == Answer::Right) right.push_back(a.codes);
  return NeededTime(p.text, p.notation, right).limit;
}

// Halves are rounded up: 5 gives 3 and 4 gives 2. The floor of 1 matters when missDamage is 0.
int SlipDamage(int missDamage) { return std::max(1, (missDamage + 1) / 2); }

Curriculum ReadCurriculum(const std::string& folder) {
  Curriculum c;
  const std::string cur = folder + "/curriculum.txt";
  // Level 0 means that no level line has been read yet. n also counts skipped lines, so that
  // messages give the line's true place in the file.
  int level = 0, n = 0;
  for (const std::string& l : lines(cur)) {
    ++n;
    if (skip(l)) continue;
    std::istringstream in(l);
    std::string first;
    in >> first;
    if (first == "level") {
      level = number(in, cur, n, "a folder number after \"level\"");
      if (level < 21 || level > 23) fail(cur, n, "the level folders are 21, 22 and 23");
      continue;
    }
    if (level == 0) fail(cur, n, "a row before the first \"level\" line");
    Row r;
    r.line = n;
    try {
      r.monster = std::stoi(first);
    } catch (...) {
      fail(cur, n, "expected a monster number, found \"" + first + "\"");
    }
    if (r.monster < 1 || r.monster > kMonsters) fail(cur, n, "monster numbers run from 1 to 34");
    std::string kinds;
    if (!(in >> kinds)) fail(cur, n, "expected the kind of problem");
    r.kinds = split(kinds, '|');
    for (const std::string& k : r.kinds)
      if (!Kinds().count(k)) fail(cur, n, "no kind of problem is called \"" + k + "\"");
    // Only a third column made up wholly of digits is refused; other text after the kinds is
    // ignored.
    if (std::string next; (in >> next) && next.find_first_not_of("0123456789") == std::string::npos)
      fail(cur, n, "a time limit (" + next + ") is not written here: each problem gets the time the time model gives it");
    if (c.levels[level].count(r.monster)) fail(cur, n, "monster " + first + " is given twice at this level");
    c.levels[level][r.monster] = r;
  }
  // The later at() lookups depend on this. A level left out altogether shows up here as having no
  // row for monster 1.
  for (int lv : {21, 22, 23})
    for (int m = 1; m <= kMonsters; ++m)
      if (!c.levels[lv].count(m)) fail(cur, n, "level " + std::to_string(lv) + " has no row for monster " + std::to_string(m));

  const std::string num = folder + "/numbers.txt";
  n = 0;
  for (const std::string& l : lines(num)) {
    ++n;
    if (skip(l)) continue;
    std::istringstream in(l);
    const int m = number(in, num, n, "a monster number");
    Numbers x;
    x.missDamage = number(in, num, n, "the damage of a wrong answer");
    x.rewardExp = number(in, num, n, "the experience");
    x.rewardGold = number(in, num, n, "the gold");
    if (m < 1 || m > kMonsters) fail(num, n, "monster numbers run from 1 to 34");
    c.numbers[m] = x;
  }
  for (int m = 1; m <= kMonsters; ++m)
    if (!c.numbers.count(m)) fail(num, n, "no numbers for monster " + std::to_string(m));

  const std::string pr = folder + "/praise.txt";
  for (const std::string& l : lines(pr))
    if (!skip(l)) c.praise.push_back(l);
  if (c.praise.empty()) fail(pr, 1, "no praise at all");

  const std::string un = folder + "/units.txt";
  n = 0;
  for (const std::string& l : lines(un)) {
    ++n;
    if (skip(l)) continue;
    std::istringstream in(l);
    std::string kind, unit;
    in >> kind;
    // Takes the rest of the line, so a unit may contain spaces.
    std::getline(in >> std::ws, unit);
    if (!Kinds().count(kind)) fail(un, n, "no kind of problem is called \"" + kind + "\"");
    if (unit.empty()) fail(un, n, "expected the unit after the kind");
    if (c.units.count(kind)) fail(un, n, "the kind " + kind + " is given twice");
    c.units[kind] = unit;
  }
  // Has to wait until both files are read. A kind with a unit that no row uses is no fault.
  for (const auto& [lv, rows] : c.levels)
    for (const auto& [m, row] : rows)
      for (const std::string& k : row.kinds)
        if (!c.units.count(k)) fail(un, n, "no unit for the kind " + k + " (curriculum.txt, line " + std::to_string(row.line) + ")");
  return c;
}

std::string UnitsFileText(const Curriculum& c, int level) {
  std::string out = "# The unit of every problem: <monster> <problem> <unit>\n";
  for (const auto& [monster, row] : c.levels.at(level))
    for (int i = 0; i < kProblemsPerMonster; ++i)
      out += std::to_string(monster) + " " + std::to_string(i + 1) + " " + c.units.at(row.kinds[i % row.kinds.size()]) + "\n";
  return out;
}

std::vector<Problem> MakeProblems(const Row& row, int level) {
  std::vector<Problem> out;
  // Spans all the problems of this monster, but not those of other monsters or levels.
  std::set<std::string> seen;
  for (int i = 0; i < kProblemsPerMonster; ++i) {
    const std::string& kind = row.kinds[i % row.kinds.size()];
    // Each problem has its own seed: level 21, monster 1, first problem gives 21000063 + 1009 + 0
    // = 21001072. Changing a factor here redraws the problems. A rejected draw goes on with the
    // same generator, so the next attempt differs.
    Rng rng(std::uint64_t(level) * 1000003u + std::uint64_t(row.monster) * 1009u + std::uint64_t(i) * 7919u);
    // Bad typesetting and duplicates both use up attempts. After 501 failed draws the kind is
    // given up, where it could otherwise loop for ever.
    for (int attempt = 0;; ++attempt) {
      if (attempt > 500) throw std::runtime_error("kind " + kind + " gives too few different problems");
      Problem p = Kinds().at(kind)(rng);
      // A problem that would read badly once typeset is drawn again.
      if (!FractionBarsShow(p.notation) || !FractionsStandApart(p.notation) || !DescendersClearBars(p.notation)) continue;
      // A problem is its text and notation together: a point of a graph is named in the text alone.
      if (!seen.insert(p.text + "\n" + p.notation).second) continue;
      out.push_back(std::move(p));
      break;
    }
  }
  return out;
}

std::string MonsterFileText(const Curriculum& c, int level, int monster) {
  const Row& row = c.levels.at(level).at(monster);
  const Numbers& x = c.numbers.at(monster);
  std::string out;
  int i = 0;
  for (const Problem& p : MakeProblems(row, level)) {
    out += "m\nt" + p.text + "\np\ng" + p.notation + "\na\n";
    out += std::to_string(TimeLimit(p)) + "," + std::to_string(x.missDamage) + "," + std::to_string(x.rewardExp) +
           "," + std::to_string(x.rewardGold) + "\n";
    int count = 0;
    for (const Answer& a : p.answers) {
      // Answers past the tenth are dropped, so their order in p.answers decides which survive.
      if (count == kProblemsPerMonster) break;
      std::string codes = a.codes;
      // The comma separates the fields of an answer line, so x=-2,3 is written x=-2q3. Only one
      // can be replaced; a second one throws.
      if (auto comma = codes.find(','); comma != std::string::npos) {
        if (codes.find(',', comma + 1) != std::string::npos)
          throw std::runtime_error("an answer holds two commas: " + codes);
        codes[comma] = 'q';  // a field cannot hold the comma itself
      }
      // With a missDamage of 8, a right answer gets -1, a form slip 0 and a mistake 4.
      const int damage = a.kind == Answer::Right ? -1 : a.kind == Answer::Form ? 0 : SlipDamage(x.missDamage);
      // The praise rotates without chance: monster 2, second problem, first answer gives 14 + 3 +
      // 0 = 17, which is index 7 in a list of ten.
      const std::string remark = a.kind == Answer::Right ? c.praise[(monster * 7 + i * 3 + count) % c.praise.size()] : a.remark;
      out += codes + "," + std::to_string(damage) + "," + remark + "\n";
      ++count;
    }
    // The e closes a list of fewer than ten answers; a full list goes without it.
    if (count < kProblemsPerMonster) out += "e\n";
    ++i;
  }
  return out;
}

}  // namespace mongen
