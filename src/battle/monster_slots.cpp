/*
 * Turns monster files into the slots a battle uses and refuses those that could not be played
 * through. ReadPlayableMonster is the shared gate: it checks the number, parses the file and
 * checks its problems, throwing a DataError at the first fault. LoadMonsterFile puts the result
 * into the slot for the number in g.map, so the map's data must be in place first.
 * CheckLevelMonsters gathers the numbers from the map files and sends them through the same gate.
 */
#include "battle/monster_slots.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/datafile.h"
#include "map/map_file.h"
#include "state/game.h"

namespace nomorika {

namespace {

// The order of the tests matters: n[0] needs a non-empty text, and std::stoi sees only one or two
// digits, so it can neither throw nor overflow. "7" and "34" pass; "07", "0" and "123" do not.
bool PlainMonsterNumber(const std::string& n) {
  return !n.empty() && n.size() <= 2 && n[0] != '0' && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         std::stoi(n) <= kMonsterFiles;
}

// Slot problems count from 1, so m.problems[0] lands in problems[1]. Starting from an empty slot
// leaves nothing of an earlier monster behind.
void FillSlot(MonsterSlot& slot, const MonsterFile& m) {
  slot = MonsterSlot{};
  for (std::size_t i = 0; i < m.problems.size() && i < std::size_t(kSlotProblems); ++i) slot.problems[i + 1] = SlotProblemOf(m.problems[i]);
}

}  // namespace

SlotProblem SlotProblemOf(const MonsterProblem& p) {
  SlotProblem q;
  q.part1Codes = p.part1.codes;
  q.part1Text = p.part1.text;
  q.part2Codes = p.part2.codes;
  q.part2Text = p.part2.text;
  q.timeLimit = p.timeLimit;
  q.missDamage = p.missDamage;
  q.rewardExp = p.rewardExp;
  q.rewardGold = p.rewardGold;
  // Answers beyond kSlotAnswers are dropped, which keeps the loop inside the slot's arrays; like
  // the problems, they count from 1.
  q.answerCount = int(std::min<std::size_t>(p.answers.size(), kSlotAnswers));
  for (int j = 1; j <= q.answerCount; ++j) {
    q.answerCodes[j] = p.answers[j - 1].codes;
    q.answerDamage[j] = p.answers[j - 1].damage;
    q.answerMessage[j] = p.answers[j - 1].message;
  }
  return q;
}

std::string MonsterFileName(const std::string& number) { return "MON" + number + ".DAT"; }

std::string MonsterFileLabel(const std::string& monDir, const std::string& number) {
  std::string folder = monDir;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // "data/MON21/" has lost its slash by now; the last "/" is at 4, so the text from 5 on, "MON21",
  // remains.
  folder = folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
  return (folder.empty() ? "" : folder + "/") + MonsterFileName(number);
}

MonsterFile ReadPlayableMonster(const std::string& monDir, const std::string& number) {
  // The level's three folders hold files of the same names: a fault names the folder too.
  const std::string name = MonsterFileLabel(monDir, number);
  if (!PlainMonsterNumber(number))
    throw DataError(name, 0, "問題ファイルの番号は 1 から " + std::to_string(kMonsterFiles) +
                                 " までの数を 0 で始めずに書きますが、「" + number + "」となっています。");
  TextFile file;
  try {
    file = readTextFile(monDir, MonsterFileName(number));
  } catch (const DataError& e) {
    // Thrown again only to put the label with the folder in place of the bare file name; line and
    // expectation stay the same.
    throw DataError(name, e.line, e.expected);
  }
  // The parser takes the name for its own errors from here, so it must be set before the parsing.
  file.name = name;
  MonsterFile m = ParseMonsterFile(file);
  // The parser already refuses an eleventh problem, so past this test there are exactly ten.
  if (m.problems.size() < std::size_t(kMonsterProblems))
    throw DataError(name, int(file.lines.size()) + 1,
                    "問題は十問必要ですが、" + std::to_string(m.problems.size()) + " 問しかありません。");
  for (std::size_t i = 0; i < m.problems.size(); ++i) {
    const MonsterProblem& p = m.problems[i];
    const bool right = std::any_of(p.answers.begin(), p.answers.end(), [](const MonsterAnswer& a) { return a.damage == -1; });
    if (!right)
      throw DataError(name, p.numbersLine + 1,
                      std::to_string(i + 1) + " 問目には正しい答え（数が -1 の答え）が一つ以上必要ですが、ありません。");
  }
  return m;
}

void LoadMonsterFile(Game& g, int s) {
  if (s < 1 || s > kSlots) return;
  MonsterSlot& slot = g.battle.monsterSlots[s];
  // Cleared before the reading, so a DataError leaves an empty slot and not the previous monster.
  slot = MonsterSlot{};
  FillSlot(slot, ReadPlayableMonster(g.dirs.monDir, g.map.areaMonsters[s]));
}

void CheckLevelMonsters(Game& g) {
  namespace fs = std::filesystem;
  std::set<std::string> numbers;
  std::error_code ec;
  std::vector<std::string> maps;
  for (const auto& e : fs::directory_iterator(g.dirs.mapDir, ec)) {
    std::string file = e.path().filename().string();
    std::string upper = file;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // More than seven characters means something stands between "MAP" and ".DAT": "map1.dat"
    // counts, "MAP.DAT" does not. The name is kept in its own case for opening the file.
    if (upper.size() > 7 && upper.rfind("MAP", 0) == 0 && upper.ends_with(".DAT")) maps.push_back(file);
  }
  // A directory lists its files in no fixed order; sorting makes the same fault come up first each
  // time.
  std::sort(maps.begin(), maps.end());
  for (const std::string& name : maps) {
    const MapFile m = ParseMapFile(readTextFile(g.dirs.mapDir, name));
    for (int s = 1; s <= kSlots; ++s) {
      const std::string& n = m.areaMonsters[s];
      // A map without encounters may leave its slots at 0; a chest or the master there still
      // fights the monsters it does name.
      if (m.encounterFlag != 1 && !PlainMonsterNumber(n)) continue;
      if (!PlainMonsterNumber(n))
        throw DataError(m.name, m.headerLines[3],
                        std::to_string(s + 1) + " 番目の項目（問題ファイルの番号）は 1 から " + std::to_string(kMonsterFiles) +
                            " までの数を 0 で始めずに書きますが、「" + n + "」となっています。");
      numbers.insert(n);
    }
  }
  for (const std::string& n : numbers) ReadPlayableMonster(g.dirs.monDir, n);
}

}  // namespace nomorika
