#pragma once
// What the learning record window shows of one book: how each unit of the course went, the
// mistakes newest first, and the answers of the last thirty days.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/learning_record.h"

namespace nomorika {

// The unit of every problem of a level, beside its monster files: "<monster> <problem> <unit>"
// a line, UTF-8; lines starting with '#' are notes.
inline constexpr const char* kUnitsFileName = "UNITS.TXT";

class ProblemUnits {
 public:
  // Reads the units of the level folder `levelFolder` ("MON21") inside the game folder
  // `appDir`, once. A missing file leaves that level's problems without units; a line that
  // cannot be read is a DataError naming the file and line, and none of the file is taken.
  void read(const std::string& appDir, const std::string& levelFolder);
  // Reads a file's lines as `read` does (for the data checker and the tests).
  void parse(const std::string& levelFolder, const std::string& fileLabel, const std::vector<std::string>& lines);
  // The unit of a problem; a problem without one is named by its level and monster
  // ("初級のモンスター12").
  std::string of(const std::string& levelFolder, const std::string& monster, int problem) const;
  // Whether problem `problem` of monster `monster` has a unit.
  bool has(const std::string& levelFolder, int monster, int problem) const;

 private:
  std::map<std::string, std::map<std::pair<int, int>, std::string>> units_;
  std::set<std::string> read_;
};

// The level a folder holds, in words: MON21 初級, MON22 中級, MON23 上級; "" for another.
const char* LevelFolderWords(const std::string& levelFolder);

// A round counts as an answer when the pupil answered or ran out of time; a mistake when that
// answer was not the right one in the wanted form.
bool IsAnswer(RecordVerdict v);
bool IsMistake(RecordVerdict v);

struct UnitResult {
  std::string unit;
  int problems = 0;       // problems met; one met again in a later battle counts again
  int rightFirstTry = 0;  // of them, answered right at the first try
  int answers = 0;        // answers given, tries included
  int medianSeconds = 0;  // the median time of an answer
};

struct DayResult {
  int right = 0, wrong = 0;
};

constexpr int kChartDays = 30;

struct RecordSummary {
  std::vector<UnitResult> units;    // the weakest first
  std::vector<RecordRow> mistakes;  // newest first
  std::array<DayResult, kChartDays> days{};  // the last one is today (local time)
};

// The summary of `rows` (in the order written) on the day of `now`.
RecordSummary SummariseRecord(const std::vector<RecordRow>& rows, const ProblemUnits& units, std::int64_t now);

}  // namespace nomorika
