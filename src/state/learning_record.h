#pragma once
// The learning record: every judgement of every battle, kept for the pupil and the teacher in a
// small SQLite database (RECORD.DB) beside the adventure books. Each judgement is one
// transaction, so a stopped program leaves it whole or absent. The record never stops the game:
// a write that fails is passed over, and a file that cannot be read is set aside under another
// name (never deleted) and a fresh record started.
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace nomorika {

inline constexpr const char* kRecordFileName = "RECORD.DB";
// The record in the data folder `dataDir` (ending in '/'), its name matched without regard to case.
std::string RecordPath(const std::string& dataDir);

// A time (seconds since 1970) in local time, as strftime's `format` writes it.
std::string LocalTimeText(std::int64_t at, const char* format);

// The schema this program writes (PRAGMA user_version); older records are upgraded on opening.
inline constexpr int kRecordVersion = 2;

// How a round ended, as the record keeps it.
enum class RecordVerdict { Right, RightOtherForm, AnticipatedWrong, Unforeseen, TimeUp, NoAnswer, FailedFlight, Meal };
// The stored key ("right", "meal"...) and the words the export shows (正解, 食事...).
const char* VerdictKey(RecordVerdict v);
const char* VerdictWords(const std::string& key);

// An adventure: the book it is played in (1..8), the hero, the problem level (1 初級 .. 3 上級),
// whether it started from the template book, and when (seconds since 1970, UTC).
struct AdventureEntry {
  int book = 0;
  std::string heroName;
  int level = 0;
  bool fromTemplate = false;
  std::int64_t startedAt = 0;
};

// One judgement. The problem's parts are kept as the monster file gives them (codes, or text
// where it gives no codes); `typed` holds the codes the pupil typed (empty for no answer, a
// flight, a time-out or a meal).
struct JudgementEntry {
  std::int64_t at = 0;  // seconds since 1970, UTC
  std::string levelFolder;  // "MON21"
  std::string monster;      // the monster file's number, "12"
  int problem = 0;
  std::string part1Codes, part1Text, part2Codes, part2Text;
  std::string typed;
  RecordVerdict verdict = RecordVerdict::Unforeseen;
  std::string remark;  // the first message line the pupil saw
  int hpChange = 0;
  int seconds = 0;  // how long the round took
};

// A judgement with its adventure, as the record gives them back.
struct RecordRow {
  std::int64_t id = 0;  // the judgement's own number, in the order written
  std::int64_t reviewedAt = 0;  // when practice answered its problem right (seconds since 1970), 0 not yet
  std::int64_t adventureId = 0;
  AdventureEntry adventure;
  JudgementEntry judgement;
  std::string verdictKey;
};

class LearningRecord {
 public:
  enum class Opened { Existing, Created, SetAside, Unavailable };

  LearningRecord() = default;
  LearningRecord(const LearningRecord&) = delete;
  LearningRecord& operator=(const LearningRecord&) = delete;
  ~LearningRecord();

  // Opens the record at `path`, creating it when missing and upgrading an older schema. A file
  // that is not a database, fails its check or cannot be opened as one is renamed to
  // "<path>.unreadable-<YYYYMMDD-HHMMSS>" (with its journal files) and a fresh record started:
  // SetAside, with setAsideName() telling where it went. Unavailable when nothing can be
  // written (a folder that cannot be written, a record of a newer program); why() says why.
  Opened open(const std::string& path, std::int64_t now);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& setAsideName() const { return setAside_; }
  const std::string& why() const { return why_; }

  // A new adventure starts: its row is written now, or with its first judgement if that fails.
  void startAdventure(const AdventureEntry& a);
  // Writes one judgement of the current adventure in one transaction. Never throws; false when
  // it was not written (no record, no adventure, a failed write).
  bool write(const JudgementEntry& j) noexcept;

  // Every judgement in the order written; with `book` 1..8, those of that book's adventures.
  std::vector<RecordRow> rows(int book = 0) const;
  // Marks the judgements `ids` as reviewed at `at` (their problem answered right in practice),
  // in one transaction; a judgement reviewed before keeps its first date. False when not written.
  bool markReviewed(const std::vector<std::int64_t>& ids, std::int64_t at) noexcept;

 private:
  bool insertAdventure();
  bool prepare();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertJudgement_ = nullptr;
  std::string path_, setAside_, why_;
  AdventureEntry adventure_;
  bool adventureStarted_ = false;
  std::int64_t adventureId_ = 0;
};

// Brings the schema of an open database up to kRecordVersion, one step per version, inside
// one transaction. False (and `why`) on failure or for a database newer than this program.
bool MigrateRecord(sqlite3* db, std::string& why);
int RecordVersion(sqlite3* db);  // -1 when it cannot be read
// Every judgement of an open record of version 1 or later, in the order written (with `book`
// 1..8, of that book only); `why` is set when it could not be read to the end.
std::vector<RecordRow> RecordRows(sqlite3* db, std::string& why, int book = 0);

// Writes the record at `recordPath` as CSV for a spreadsheet: UTF-8 with a byte-order mark, a
// header row in Japanese, one row per judgement, answers written readably ("x=5/2", "√12"),
// fields quoted as RFC 4180 asks. False, with `why`, when the record cannot be read or the
// file cannot be written.
bool ExportRecord(const std::string& recordPath, const std::string& csvPath, std::string& why);
// One CSV field as it is written: quoted when it holds a comma, a quote or a line break; a field
// a spreadsheet would run as a formula gets a leading apostrophe.
std::string CsvField(const std::string& text);

}  // namespace nomorika
