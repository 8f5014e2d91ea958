/*
 * Keeps adventures and their judgements in two SQLite tables, and reads them back joined for the
 * program and the export. open() must succeed before anything is stored: it checks the file,
 * renames an unreadable one and tries again, switches on the write-ahead log, upgrades the schema
 * and prepares the insert that write() reuses. startAdventure() keeps a copy of the adventure even
 * while no database is open, and adventureId_ is 0 as long as that adventure has no row, so open()
 * or write() can add the row later. Writes run between BEGIN IMMEDIATE and COMMIT, and failures
 * come back as a result or a text, with no exception meant for the caller.
 */
#include "state/learning_record.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <iostream>

#include "base/datafile.h"

namespace nomorika {

namespace {

// A prepared statement that finalizes itself.
struct Statement {
  // Stays null when the SQL cannot be prepared, so callers test it before stepping. Finalizing
  // null does nothing.
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  std::string text(int col) const {
    // The text is fetched before its byte count, the order SQLite asks for, since fetching may
    // convert the value. A NULL column gives an empty string.
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t), std::size_t(sqlite3_column_bytes(s, col))) : std::string();
  }
};

// Runs all the statements in `sql`, separated by semicolons, which the schema steps rely on. `why`
// is written on failure and left as it was on success, so callers may test whether it is empty.
bool Exec(sqlite3* db, const char* sql, std::string& why) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  why = err ? err : sqlite3_errmsg(db);
  sqlite3_free(err);
  return false;
}

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as a name that is
  // taken.
  return ::lstat(path.c_str(), &st) == 0;
}

// "20261214-203300", for the name of a record set aside.
std::string Stamp(std::int64_t now) { return LocalTimeText(now, "%Y%m%d-%H%M%S"); }

// Each step upgrades the schema from the version before it; step k gives version k.
const char* const kSteps[] = {
    nullptr,
    // 1: adventures, and the judgements made in them.
    "CREATE TABLE IF NOT EXISTS adventures("
    " id INTEGER PRIMARY KEY,"
    " book INTEGER NOT NULL,"
    " hero TEXT NOT NULL,"
    " level INTEGER NOT NULL,"
    " from_template INTEGER NOT NULL,"
    " started_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS judgements("
    " id INTEGER PRIMARY KEY,"
    " adventure INTEGER NOT NULL REFERENCES adventures(id),"
    " at INTEGER NOT NULL,"
    " level_folder TEXT NOT NULL,"
    " monster TEXT NOT NULL,"
    " problem INTEGER NOT NULL,"
    " part1_codes TEXT NOT NULL, part1_text TEXT NOT NULL,"
    " part2_codes TEXT NOT NULL, part2_text TEXT NOT NULL,"
    " typed TEXT NOT NULL,"
    " verdict TEXT NOT NULL,"
    " remark TEXT NOT NULL,"
    " hp_change INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS judgements_by_adventure ON judgements(adventure);",
    // 2: a judgement whose problem practice answered right is marked, with the date; the
    // record window reads one book's adventures.
    "ALTER TABLE judgements ADD COLUMN reviewed_at INTEGER;"
    "CREATE INDEX IF NOT EXISTS adventures_by_book ON adventures(book);",
};
// Entry 0 is an unused null, so that a step's index equals the version it gives: version 2 needs 3
// entries. Raising kRecordVersion without adding a step stops the build.
static_assert(sizeof kSteps / sizeof kSteps[0] == kRecordVersion + 1);

enum class Check { Ok, Unreadable, Failed };

// A file that is not a database, or one whose pages do not hold together, is unreadable; any
// other failure (a lock, a read error) is passed over without touching the file.
Check CheckRecord(sqlite3* db, std::string& why) {
  // quick_check gives the single row "ok" for a sound file, or rows that describe the damage, of
  // which the first becomes `why`. When the statement cannot even be prepared, the connection's
  // error code takes the place of the step's result.
  Statement st(db, "PRAGMA quick_check");
  int rc = st.s ? sqlite3_step(st.s) : sqlite3_errcode(db);
  if (rc == SQLITE_ROW) {
    const std::string result = st.text(0);
    if (result == "ok") return Check::Ok;
    why = result;
    return Check::Unreadable;
  }
  why = sqlite3_errmsg(db);
  // Extended codes carry the general code in their low byte: 779 (a corrupt index) & 0xff is 11,
  // SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Check::Unreadable : Check::Failed;
}

// The order of the columns here fixes the parameter numbers 1 to 14 bound in write(); change both
// together.
const char* const kInsertJudgement =
    "INSERT INTO judgements(adventure, at, level_folder, monster, problem, part1_codes, part1_text, part2_codes,"
    " part2_text, typed, verdict, remark, hp_change, seconds) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this call.
void BindText(sqlite3_stmt* s, int k, const std::string& t) { sqlite3_bind_text(s, k, t.data(), int(t.size()), SQLITE_TRANSIENT); }

// The keys are what the database stores, so changing one would cut rows already written off from
// their verdict. The words are looked up at export and may change freely.
const struct {
  RecordVerdict verdict;
  const char *key, *words;
} kVerdicts[] = {{RecordVerdict::Right, "right", "正解"},
                 {RecordVerdict::RightOtherForm, "right_other_form", "正解（別の形）"},
                 {RecordVerdict::AnticipatedWrong, "anticipated_wrong", "まちがい（よくある答え）"},
                 {RecordVerdict::Unforeseen, "unforeseen", "まちがい"},
                 {RecordVerdict::TimeUp, "time_up", "時間切れ"},
                 {RecordVerdict::NoAnswer, "no_answer", "答えなし"},
                 {RecordVerdict::FailedFlight, "failed_flight", "逃げられなかった"},
                 {RecordVerdict::Meal, "meal", "食事"}};

}  // namespace

std::string LocalTimeText(std::int64_t at, const char* format) {
  std::time_t t = std::time_t(at);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  // strftime returns 0 when the text does not fit in the buffer, and the result is then empty.
  return std::strftime(buf, sizeof buf, format, &tm) ? buf : "";
}

std::string RecordPath(const std::string& dataDir) { return findNoCase(dataDir, kRecordFileName); }

const char* VerdictKey(RecordVerdict v) {
  for (const auto& k : kVerdicts)
    if (k.verdict == v) return k.key;
  return "";
}

const char* VerdictWords(const std::string& key) {
  for (const auto& k : kVerdicts)
    if (key == k.key) return k.words;
  // A key that is not in the table gives empty words, not an error.
  return "";
}

int RecordVersion(sqlite3* db) {
  Statement st(db, "PRAGMA user_version");
  // A new database reports version 0, so -1 stays free to mean a failed read.
  return st.s && sqlite3_step(st.s) == SQLITE_ROW ? sqlite3_column_int(st.s, 0) : -1;
}

bool MigrateRecord(sqlite3* db, std::string& why) {
  int v = RecordVersion(db);
  if (v < 0) {
    why = sqlite3_errmsg(db);
    return false;
  }
  if (v > kRecordVersion) {
    why = "the record was written by a newer program (version " + std::to_string(v) + ")";
    return false;
  }
  if (v == kRecordVersion) return true;
  // IMMEDIATE takes the write lock at once, so no other connection can change the version between
  // the second read and the commit.
  if (!Exec(db, "BEGIN IMMEDIATE", why)) return false;
  // Read again inside the transaction: another copy may have upgraded it meanwhile.
  v = RecordVersion(db);
  // From version 0 steps 1 and 2 run, from version 1 step 2 alone; at version 2 the loop does
  // nothing.
  for (int step = v + 1; step <= kRecordVersion; ++step)
    if (!Exec(db, kSteps[step], why)) {
      std::string ignored;
      Exec(db, "ROLLBACK", ignored);
      return false;
    }
  const std::string setVersion = "PRAGMA user_version = " + std::to_string(kRecordVersion);
  if (!Exec(db, setVersion.c_str(), why) || !Exec(db, "COMMIT", why)) {
    // The rollback gets a string of its own, so `why` keeps the error that caused it.
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
  }
  return true;
}

LearningRecord::~LearningRecord() { close(); }

// Can be called at any time, also twice. The adventure itself is kept while its row id is dropped,
// because that id means nothing in the next database; setAside_ and why_ stay readable after a
// failed open().
void LearningRecord::close() {
  sqlite3_finalize(insertJudgement_);
  insertJudgement_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  adventureId_ = 0;
}

LearningRecord::Opened LearningRecord::open(const std::string& path, std::int64_t now) {
  close();
  path_ = path;
  setAside_.clear();
  why_.clear();
  // Must be asked before sqlite3_open_v2, which creates a missing file.
  const bool existed = Exists(path);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      // SQLite usually hands back a connection even when opening fails; it holds the message, and
      // close() must still release it.
      why_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      close();
      return Opened::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another connection (the record window, an export) holds a lock only briefly: wait a
    // little, never long enough for the pupil to notice.
    sqlite3_busy_timeout(db_, 50);
    const Check c = CheckRecord(db_, why_);
    if (c == Check::Failed) {
      close();
      return Opened::Unavailable;
    }
    if (c == Check::Unreadable) {
      // The connection is closed before the renames, so that SQLite no longer holds the files
      // under their old names.
      close();
      // The second attempt works on a fresh file. If that is unreadable too, renaming again would
      // not help, so at most one file is set aside in a call.
      if (attempt > 0) return Opened::Unavailable;
      // Set aside with its journal files (a journal left beside a fresh record would be read
      // into it), under a name no earlier record set aside has taken.
      std::string aside = path + ".unreadable-" + Stamp(now);
      // A second record set aside in the same second gets "-2", the next "-3". A leftover "-wal"
      // also counts as taken, since SQLite would pair it with the renamed file.
      for (int k = 2; Exists(aside) || Exists(aside + "-wal"); ++k) aside = path + ".unreadable-" + Stamp(now) + "-" + std::to_string(k);
      if (std::rename(path.c_str(), aside.c_str()) != 0) {
        why_ = "could not set the unreadable record aside";
        return Opened::Unavailable;
      }
      // The endings go after the new name, because SQLite finds a journal by adding them to the
      // database's own name.
      for (const char* j : {"-wal", "-shm", "-journal"})
        if (Exists(path + j)) std::rename((path + j).c_str(), (aside + j).c_str());
      setAside_ = aside;
      // The path is free now, so the next attempt creates an empty database there.
      continue;
    }
    break;
  }
  bool wal = false;
  {
    Statement mode(db_, "PRAGMA journal_mode=WAL");
    wal = mode.s && sqlite3_step(mode.s) == SQLITE_ROW && mode.text(0) == "wal";
  }
  // In WAL mode NORMAL keeps every commit whole through a crash of the program; only a power
  // failure may lose the last few, and never the record's consistency.
  if (!wal || sqlite3_db_readonly(db_, "main") == 1 || !Exec(db_, "PRAGMA synchronous=NORMAL", why_) ||
      !MigrateRecord(db_, why_) || !prepare()) {
    // A refused log or a read-only database may leave no SQLite message, so these two cases get
    // words of their own.
    if (why_.empty()) why_ = wal ? "the record cannot be written" : "the record cannot use a write-ahead log";
    close();
    return Opened::Unavailable;
  }
  // Gives a row to an adventure begun while no record was open. The result can be ignored:
  // adventureId_ stays 0 on failure, and write() tries again.
  if (adventureStarted_) insertAdventure();
  if (!setAside_.empty()) return Opened::SetAside;
  return existed ? Opened::Existing : Opened::Created;
}

bool LearningRecord::prepare() {
  // Needs the judgements table, so it comes after the upgrade. PERSISTENT tells SQLite that the
  // statement will be kept for long and used many times.
  if (sqlite3_prepare_v3(db_, kInsertJudgement, -1, SQLITE_PREPARE_PERSISTENT, &insertJudgement_, nullptr) == SQLITE_OK)
    return true;
  why_ = sqlite3_errmsg(db_);
  return false;
}

// Opens no transaction itself: called from write() it joins the one in progress, otherwise the
// insert commits alone. adventureId_ changes only on success.
bool LearningRecord::insertAdventure() {
  Statement st(db_, "INSERT INTO adventures(book, hero, level, from_template, started_at) VALUES(?,?,?,?,?)");
  if (!st.s) return false;
  sqlite3_bind_int(st.s, 1, adventure_.book);
  BindText(st.s, 2, adventure_.heroName);
  sqlite3_bind_int(st.s, 3, adventure_.level);
  sqlite3_bind_int(st.s, 4, adventure_.fromTemplate ? 1 : 0);
  sqlite3_bind_int64(st.s, 5, adventure_.startedAt);
  if (sqlite3_step(st.s) != SQLITE_DONE) return false;
  // `id` is an INTEGER PRIMARY KEY and therefore the rowid, so this is the value that
  // judgements.adventure refers to.
  adventureId_ = sqlite3_last_insert_rowid(db_);
  return true;
}

void LearningRecord::startAdventure(const AdventureEntry& a) {
  adventure_ = a;
  adventureStarted_ = true;
  // Cleared before the insert, so that a failure cannot file the new judgements under the previous
  // adventure.
  adventureId_ = 0;
  if (db_ && !insertAdventure())
    std::cerr << "nomorika: the learning record could not note the adventure (" << sqlite3_errmsg(db_) << ")\n";
}

bool LearningRecord::write(const JudgementEntry& j) noexcept {
  if (!db_ || !adventureStarted_) return false;
  try {
    std::string why;
    if (!Exec(db_, "BEGIN IMMEDIATE", why)) {
      std::cerr << "nomorika: a judgement was not recorded (" << why << ")\n";
      return false;
    }
    // An adventure whose row could not be written at its start gets it with its first judgement.
    const bool adventureNow = adventureId_ == 0;
    // Runs inside the judgement's transaction, so the two rows are stored together or not at all.
    bool ok = !adventureNow || insertAdventure();
    sqlite3_stmt* s = insertJudgement_;
    if (ok) {
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      sqlite3_reset(s);
      sqlite3_bind_int64(s, 1, adventureId_);
      sqlite3_bind_int64(s, 2, j.at);
      BindText(s, 3, j.levelFolder);
      BindText(s, 4, j.monster);
      sqlite3_bind_int(s, 5, j.problem);
      BindText(s, 6, j.part1Codes);
      BindText(s, 7, j.part1Text);
      BindText(s, 8, j.part2Codes);
      BindText(s, 9, j.part2Text);
      BindText(s, 10, j.typed);
      // VerdictKey returns string constants, so SQLite may use the pointer without copying.
      sqlite3_bind_text(s, 11, VerdictKey(j.verdict), -1, SQLITE_STATIC);
      BindText(s, 12, j.remark);
      sqlite3_bind_int(s, 13, j.hpChange);
      sqlite3_bind_int(s, 14, j.seconds);
      ok = sqlite3_step(s) == SQLITE_DONE;
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
    if (ok && Exec(db_, "COMMIT", why)) return true;
    // Exec fills `why`, but a failed step does not. The message is taken before ROLLBACK, which
    // would replace it.
    if (why.empty()) why = sqlite3_errmsg(db_);
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    // The adventure's row went with the rollback: it is written again with the next judgement.
    if (adventureNow) adventureId_ = 0;
    std::cerr << "nomorika: a judgement was not recorded (" << why << ")\n";
    return false;
  } catch (...) {
    return false;
  }
}

std::vector<RecordRow> LearningRecord::rows(int book) const {
  std::string why;
  return db_ ? RecordRows(db_, why, book) : std::vector<RecordRow>{};
}

// An id that is missing or already reviewed changes no row and still counts as success, and so
// does an empty list. One failed update undoes the marks of the whole call.
bool LearningRecord::markReviewed(const std::vector<std::int64_t>& ids, std::int64_t at) noexcept {
  if (!db_) return false;
  try {
    std::string why;
    if (!Exec(db_, "BEGIN IMMEDIATE", why)) return false;
    Statement st(db_, "UPDATE judgements SET reviewed_at = ? WHERE id = ? AND reviewed_at IS NULL");
    bool ok = st.s != nullptr;
    for (std::int64_t id : ids) {
      if (!ok) break;
      sqlite3_reset(st.s);
      sqlite3_bind_int64(st.s, 1, at);
      sqlite3_bind_int64(st.s, 2, id);
      ok = sqlite3_step(st.s) == SQLITE_DONE;
    }
    if (ok && Exec(db_, "COMMIT", why)) return true;
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    std::cerr << "nomorika: the review was not recorded (" << (why.empty() ? sqlite3_errmsg(db_) : why) << ")\n";
    return false;
  } catch (...) {
    return false;
  }
}

std::vector<RecordRow> RecordRows(sqlite3* db, std::string& why, int book) {
  std::vector<RecordRow> out;
  // A record of version 1 has no reviews yet.
  const std::string sql = std::string("SELECT a.id, a.book, a.hero, a.level, a.from_template, a.started_at, j.at, j.level_folder,"
                                      " j.monster, j.problem, j.part1_codes, j.part1_text, j.part2_codes, j.part2_text, j.typed,"
                                      " j.verdict, j.remark, j.hp_change, j.seconds, j.id, ") +
                          (RecordVersion(db) >= 2 ? "j.reviewed_at" : "NULL") +
                          " FROM judgements j JOIN adventures a ON a.id = j.adventure" + (book > 0 ? " WHERE a.book = ?" : "") +
                          " ORDER BY j.id";
  Statement st(db, sql.c_str());
  // The query has a parameter only when a book is asked for; book 0 reads all books.
  if (st.s && book > 0) sqlite3_bind_int(st.s, 1, book);
  // Starts as an error, so that a query that could not be prepared also sets `why` below.
  int rc = SQLITE_ERROR;
  while (st.s && (rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    RecordRow r;
    // Columns are read by their place in the SELECT, counted from 0: j.id is 19 and the review
    // date 20. A column added in the middle shifts all the numbers after it.
    r.id = sqlite3_column_int64(st.s, 19);
    // NULL reads as 0, which stands for not yet reviewed, also in a version 1 record.
    r.reviewedAt = sqlite3_column_int64(st.s, 20);
    r.adventureId = sqlite3_column_int64(st.s, 0);
    r.adventure = {sqlite3_column_int(st.s, 1), st.text(2), sqlite3_column_int(st.s, 3), sqlite3_column_int(st.s, 4) != 0,
                   sqlite3_column_int64(st.s, 5)};
    JudgementEntry& j = r.judgement;
    j.at = sqlite3_column_int64(st.s, 6);
    j.levelFolder = st.text(7);
    j.monster = st.text(8);
    j.problem = sqlite3_column_int(st.s, 9);
    j.part1Codes = st.text(10);
    j.part1Text = st.text(11);
    j.part2Codes = st.text(12);
    j.part2Text = st.text(13);
    j.typed = st.text(14);
    r.verdictKey = st.text(15);
    // A key that is not in the table leaves the verdict at its default, Unforeseen, while
    // verdictKey keeps the stored text.
    for (const auto& k : kVerdicts)
      if (r.verdictKey == k.key) j.verdict = k.verdict;
    j.remark = st.text(16);
    j.hpChange = sqlite3_column_int(st.s, 17);
    j.seconds = sqlite3_column_int(st.s, 18);
    out.push_back(std::move(r));
  }
  // A complete read ends with SQLITE_DONE. After anything else, the rows read so far are still
  // returned along with `why`.
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
  return out;
}

}  // namespace nomorika
