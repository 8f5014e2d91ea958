/*
 * Boils a book's record rows down to results per unit, a list of mistakes and a chart of recent
 * days. ProblemUnits supplies the unit names: read loads a level's file once and hands its lines
 * to parse, and SummariseRecord then asks of for each answer, so the levels concerned must be read
 * beforehand or their problems go under fallback names. Level folder names are compared in upper
 * case throughout. The rows must come in the order written, because first tries are recognised
 * from what preceded them.
 */
#include "state/record_summary.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <tuple>

#include "base/datafile.h"
#include "base/text.h"

namespace nomorika {

namespace {

// Only the bytes a to z change, so multi-byte UTF-8 characters pass through intact.
std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

// Whether `s` reads as UTF-8 (it comes back unchanged through the character helpers).
bool validUtf8(const std::string& s) { return toUtf8(toU32(s)) == s; }

// Days since 1970-01-01 of the local calendar date of `at`.
long long LocalDay(std::int64_t at) {
  std::time_t t = std::time_t(at);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Howard Hinnant's days_from_civil.
  long long y = tm.tm_year + 1900;
  const unsigned m = unsigned(tm.tm_mon + 1), d = unsigned(tm.tm_mday);
  // The year is counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468
  // is 0.
  return era * 146097 + (long long)doe - 719468;
}

int Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  // An even count takes the mean of the middle two with a half rounded up: 3 and 6 give 5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2] + 1) / 2;
}

}  // namespace

const char* LevelFolderWords(const std::string& levelFolder) {
  static const struct {
    const char *folder, *words;
  } kLevels[] = {{"MON21", "初級"}, {"MON22", "中級"}, {"MON23", "上級"}};
  for (const auto& l : kLevels)
    if (upperAscii(levelFolder) == l.folder) return l.words;
  return "";
}

void ProblemUnits::read(const std::string& appDir, const std::string& levelFolder) {
  const std::string key = upperAscii(levelFolder);
  // The key is noted before the file is opened, so a missing file is not looked for again.
  if (!read_.insert(key).second) return;
  const std::string path = findNoCase(folderNoCase(appDir, levelFolder), kUnitsFileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    // getline leaves the '\r' of a CRLF line, which would otherwise become part of the unit's
    // name.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  parse(levelFolder, levelFolder + "/" + kUnitsFileName, lines);
}

void ProblemUnits::parse(const std::string& levelFolder, const std::string& fileLabel, const std::vector<std::string>& lines) {
  // A file is taken whole or not at all.
  std::map<std::pair<int, int>, std::string> level;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& l = lines[n];
    if (l.empty() || l[0] == '#') continue;
    // "<monster> <problem> <unit>": two whole numbers and the rest of the line.
    std::size_t pos = 0;
    int numbers[2] = {0, 0};
    bool ok = true;
    // At most three digits are taken, so v cannot overflow; a fourth digit fails the test for a
    // space. "12 3 abc" gives 12 and 3 and leaves pos at "abc".
    for (int& v : numbers) {
      const std::size_t start = pos;
      while (pos < l.size() && l[pos] >= '0' && l[pos] <= '9' && pos - start < 3) v = v * 10 + (l[pos++] - '0');
      ok = ok && pos > start && pos < l.size() && l[pos] == ' ';
      while (ok && pos < l.size() && l[pos] == ' ') ++pos;
    }
    const std::string unit = ok ? l.substr(pos) : "";
    if (!ok || unit.empty() || !validUtf8(unit) || numbers[0] < 1 || numbers[0] > 34 || numbers[1] < 1 || numbers[1] > 10)
      throw DataError(fileLabel, int(n + 1),
                      "「モンスターの番号（1 から 34） 問題の番号（1 から 10） 単元」と書きますが、「" + (validUtf8(l) ? l : std::string("?")) +
                          "」となっています。");
    // A later line for the same monster and problem replaces the earlier one.
    level[{numbers[0], numbers[1]}] = unit;
  }
  // Reached only when every line was good. merge adds just the keys not there yet, so a second
  // parse of a level keeps the units already known.
  units_[upperAscii(levelFolder)].merge(level);
}

bool ProblemUnits::has(const std::string& levelFolder, int monster, int problem) const {
  const auto level = units_.find(upperAscii(levelFolder));
  return level != units_.end() && level->second.count({monster, problem});
}

std::string ProblemUnits::of(const std::string& levelFolder, const std::string& monster, int problem) const {
  const long long m = leadingNumber(monster);
  const auto level = units_.find(upperAscii(levelFolder));
  if (level != units_.end()) {
    // Clamping comes before the narrowing to int; 0 and 99 both lie outside the monsters parse
    // accepts, so an out-of-range number finds nothing.
    const auto u = level->second.find({int(std::clamp<long long>(m, 0, 99)), problem});
    if (u != level->second.end()) return u->second;
  }
  return std::string(LevelFolderWords(levelFolder)) + "のモンスター" + monster;
}

bool IsAnswer(RecordVerdict v) {
  return v == RecordVerdict::Right || IsMistake(v);
}

bool IsMistake(RecordVerdict v) {
  return v == RecordVerdict::RightOtherForm || v == RecordVerdict::AnticipatedWrong || v == RecordVerdict::Unforeseen ||
         v == RecordVerdict::TimeUp;
}

RecordSummary SummariseRecord(const std::vector<RecordRow>& rows, const ProblemUnits& units, std::int64_t now) {
  RecordSummary s;
  struct Tally {
    int problems = 0, rightFirstTry = 0;
    std::vector<int> seconds;
  };
  std::map<std::string, Tally> tallies;
  // Each adventure's problem being answered: a problem is met when a round of it is answered
  // and it is not the problem still being answered (a battle goes on until it is right).
  struct Open {
    std::tuple<std::string, std::string, int> problem;
    // Starts true so that an adventure's first answer counts as meeting a new problem.
    bool done = true;
  };
  std::map<std::int64_t, Open> open;
  const long long today = LocalDay(now);
  for (const RecordRow& r : rows) {
    const JudgementEntry& j = r.judgement;
    if (!IsAnswer(j.verdict)) continue;
    const bool right = j.verdict == RecordVerdict::Right;
    // Problems with the same unit name share one tally, even across levels.
    Tally& t = tallies[units.of(j.levelFolder, j.monster, j.problem)];
    Open& o = open[r.adventureId];
    const auto problem = std::make_tuple(upperAscii(j.levelFolder), j.monster, j.problem);
    // Wrong, wrong, right on one problem adds 1 problem, 0 right at the first try and 3 answers.
    // The same problem answered after that counts as met again.
    if (o.done || o.problem != problem) {
      ++t.problems;
      if (right) ++t.rightFirstTry;
    }
    o = {problem, right};
    t.seconds.push_back(j.seconds);
    if (IsMistake(j.verdict)) s.mistakes.push_back(r);
    // Whole calendar days, not spans of 24 hours: today is 0 and fills the last place, 29 days ago
    // the first. Rows outside the chart, later dates included, still count in the tallies.
    const long long ago = today - LocalDay(j.at);
    if (ago >= 0 && ago < kChartDays) {
      DayResult& d = s.days[std::size_t(kChartDays - 1 - ago)];
      ++(right ? d.right : d.wrong);
    }
  }
  for (auto& [unit, t] : tallies) s.units.push_back({unit, t.problems, t.rightFirstTry, int(t.seconds.size()), Median(t.seconds)});
  // The weakest first: the smallest share right at the first try, then the unit met most.
  std::stable_sort(s.units.begin(), s.units.end(), [](const UnitResult& a, const UnitResult& b) {
    // Cross-multiplying compares the shares exactly, without division: 1 of 2 against 2 of 3 gives
    // 3 < 4, so the first is weaker. Full ties keep the map's order by name.
    const long long l = (long long)a.rightFirstTry * b.problems, r = (long long)b.rightFirstTry * a.problems;
    if (l != r) return l < r;
    return a.problems > b.problems;
  });
  std::reverse(s.mistakes.begin(), s.mistakes.end());
  return s;
}

}  // namespace nomorika
