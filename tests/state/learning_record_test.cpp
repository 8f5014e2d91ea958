// The learning record on its own: its schema and version, one row per judgement with every
// field, adventures, a record that cannot be read set aside, and the CSV export read back.
#include "state/learning_record.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures.h"
#include "record_fixture.h"

namespace nomorika {
namespace {

namespace fs = std::filesystem;
using test::CsvRows;
using test::ParseCsv;
using test::SqlValues;

// Seconds since 1970, which is 2026-12-11 14:40:00 in UTC. The export test relies on that date.
constexpr std::int64_t kNow = 1'797'000'000;

// Each case opens the record itself, since path only names a file that does not exist yet. record
// is declared last and so is destroyed before the folder that holds its database.
class LearningRecordTest : public ::testing::Test {
 protected:
  test::GameDirFixture dir;
  std::string path = dir.dir() + "DATA2/" + kRecordFileName;
  LearningRecord record;

  // Builds the same judgement whatever the verdict, so cases can compare a stored row with a
  // second call. part1Codes is left empty, and `at` is five seconds after kNow to tell it from the
  // start of the adventure.
  static JudgementEntry entry(RecordVerdict v) {
    JudgementEntry j;
    j.at = kNow + 5;
    j.levelFolder = "MON22";
    j.monster = "12";
    j.problem = 4;
    j.part1Text = "つぎの方程式を解け";
    j.part2Codes = "2x+3=8\r";
    // The answer in the game's own codes, ended by \r. The export turns it into x=5/2: the 2 that
    // comes first is the denominator.
    j.typed = "x=k2k5k\r";
    j.verdict = v;
    j.remark = "せいかい！";
    j.hpChange = -3;
    j.seconds = 17;
    return j;
  }
};

TEST_F(LearningRecordTest, AMissingRecordIsCreatedInWalModeWithTheCurrentSchema) {
  EXPECT_EQ(record.open(path, kNow), LearningRecord::Opened::Created) << record.why();
  record.close();
  EXPECT_EQ(SqlValues(path, "PRAGMA user_version"), std::vector<std::string>{std::to_string(kRecordVersion)});
  // SQLite keeps WAL mode in the database file itself, so this new connection still sees it after
  // the record is closed.
  EXPECT_EQ(SqlValues(path, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(SqlValues(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            (std::vector<std::string>{"adventures", "judgements"}));
  EXPECT_EQ(record.open(path, kNow), LearningRecord::Opened::Existing);
}

TEST_F(LearningRecordTest, AnEmptyDatabaseOfVersionZeroIsUpgradedAndANewerOneLeftAlone) {
  // A database made without a version number has user_version 0. The table of its own shows that
  // the upgrade adds to the file and does not replace it.
  test::RunSql(path, "CREATE TABLE notes(x); INSERT INTO notes VALUES(1)");
  EXPECT_EQ(record.open(path, kNow), LearningRecord::Opened::Existing);
  record.close();
  EXPECT_EQ(SqlValues(path, "PRAGMA user_version"), std::vector<std::string>{std::to_string(kRecordVersion)});
  EXPECT_EQ(SqlValues(path, "SELECT x FROM notes"), std::vector<std::string>{"1"});  // nothing of it lost

  // Stands for a record of a later game and must stay above kRecordVersion; raise it if the schema
  // ever gets that far.
  test::RunSql(path, "PRAGMA user_version = 7");
  // A newer record is neither upgraded nor set aside. It stays at its path with its version, and
  // writes are turned down.
  EXPECT_EQ(record.open(path, kNow), LearningRecord::Opened::Unavailable);
  EXPECT_NE(record.why().find("newer"), std::string::npos);
  EXPECT_FALSE(record.write(entry(RecordVerdict::Right)));
  EXPECT_EQ(SqlValues(path, "PRAGMA user_version"), std::vector<std::string>{"7"});
  EXPECT_TRUE(fs::exists(path));
}

// A record written by the first version of the game: its judgements are kept through the
// upgrade, can be exported before it, and can be marked reviewed after it.
TEST_F(LearningRecordTest, ARecordOfTheFirstVersionIsUpgradedWithItsJudgementsKept) {
  // This schema is that of version 1 and must stay as it is when the current one changes, or the
  // upgrade is no longer tested. It has no column for the review date. Judgement 1 belongs to book
  // 2, and judgement 2 to book 5 through adventure 2.
  test::RunSql(path,
               "CREATE TABLE adventures(id INTEGER PRIMARY KEY, book INTEGER NOT NULL, hero TEXT NOT NULL,"
               " level INTEGER NOT NULL, from_template INTEGER NOT NULL, started_at INTEGER NOT NULL);"
               "CREATE TABLE judgements(id INTEGER PRIMARY KEY, adventure INTEGER NOT NULL REFERENCES adventures(id),"
               " at INTEGER NOT NULL, level_folder TEXT NOT NULL, monster TEXT NOT NULL, problem INTEGER NOT NULL,"
               " part1_codes TEXT NOT NULL, part1_text TEXT NOT NULL, part2_codes TEXT NOT NULL, part2_text TEXT NOT NULL,"
               " typed TEXT NOT NULL, verdict TEXT NOT NULL, remark TEXT NOT NULL, hp_change INTEGER NOT NULL,"
               " seconds INTEGER NOT NULL);"
               "INSERT INTO adventures VALUES(1, 2, 'ユウ', 1, 1, 1797000000);"
               "INSERT INTO adventures VALUES(2, 5, 'ミナ', 3, 1, 1797000100);"
               "INSERT INTO judgements VALUES(1, 1, 1797000010, 'MON21', '3', 2, '', 'けいさんせよ', '2x3\r', '',"
               " '6\r', 'right', 'よし', 0, 9);"
               "INSERT INTO judgements VALUES(2, 2, 1797000110, 'MON23', '9', 1, '', 'とけ', 'x^2=9\r', '',"
               " 'x=3\r', 'right_other_form', 'x= の形で', 0, 20);"
               "PRAGMA user_version = 1;");
  const std::string csv = dir.dir() + "old.csv";
  std::string why;
  ASSERT_TRUE(ExportRecord(path, csv, why)) << why;
  // The first three bytes are the byte order mark. Three rows are the header and the two
  // judgements.
  EXPECT_EQ(ParseCsv(test::ReadAll(csv).substr(3)).size(), 3u);
  EXPECT_EQ(SqlValues(path, "PRAGMA user_version"), std::vector<std::string>{"1"});  // an export changes nothing

  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Existing) << record.why();
  EXPECT_EQ(SqlValues(path, "PRAGMA user_version"), std::vector<std::string>{std::to_string(kRecordVersion)});
  ASSERT_EQ(record.rows().size(), 2u);
  // The argument is the number of the book, not of the adventure: book 5 gives judgement 2 alone,
  // and book 4, which has no adventure, gives nothing.
  const std::vector<RecordRow> fifth = record.rows(5);
  ASSERT_EQ(fifth.size(), 1u);
  EXPECT_EQ(fifth[0].adventure.heroName, "ミナ");
  EXPECT_EQ(fifth[0].id, 2);
  // Zero means not reviewed, and rows from before the upgrade start that way.
  EXPECT_EQ(fifth[0].reviewedAt, 0);
  EXPECT_EQ(fifth[0].judgement.verdict, RecordVerdict::RightOtherForm);
  EXPECT_TRUE(record.rows(4).empty());

  // Reviewed once: a second review keeps the first date.
  EXPECT_TRUE(record.markReviewed({2}, kNow + 50));
  // Judgement 2 already has its date, kNow + 50, and keeps it; judgement 1 gets kNow + 90. The
  // call succeeds although one of the two needed no change.
  EXPECT_TRUE(record.markReviewed({1, 2}, kNow + 90));
  const std::vector<RecordRow> rows = record.rows();
  EXPECT_EQ(rows[0].reviewedAt, kNow + 90);
  EXPECT_EQ(rows[1].reviewedAt, kNow + 50);
  record.close();
  ASSERT_TRUE(ExportRecord(path, csv, why)) << why;
  const CsvRows exported = ParseCsv(test::ReadAll(csv).substr(3));
  ASSERT_EQ(exported.size(), 3u);
  // The review date is the last column. The expected text is made with LocalTimeText as well, so
  // this check holds in any time zone.
  EXPECT_EQ(exported[2].back(), LocalTimeText(kNow + 50, "%Y-%m-%d %H:%M:%S"));
}

TEST_F(LearningRecordTest, EachVerdictIsOneRowWithEveryField) {
  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Created);
  // In order: book, hero's name, level, whether the book came from a template, and the start time.
  // The space at the end of the name is kept in the record and dropped only in the export.
  record.startAdventure({3, "ハルカ ", 2, true, kNow});
  // Nothing ties this list to the enum, so a new verdict has to be added here by hand to be
  // covered.
  const RecordVerdict all[] = {RecordVerdict::Right,  RecordVerdict::RightOtherForm, RecordVerdict::AnticipatedWrong,
                               RecordVerdict::Unforeseen, RecordVerdict::TimeUp, RecordVerdict::NoAnswer,
                               RecordVerdict::FailedFlight, RecordVerdict::Meal};
  for (RecordVerdict v : all) EXPECT_TRUE(record.write(entry(v)));
  const std::vector<RecordRow> rows = record.rows();
  // Must stop the test on failure, because the loop uses the row number as an index into the list
  // of verdicts.
  ASSERT_EQ(rows.size(), std::size(all));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(VerdictKey(all[k]));
    const RecordRow& r = rows[k];
    const JudgementEntry want = entry(all[k]);
    EXPECT_EQ(r.adventure.book, 3);
    EXPECT_EQ(r.adventure.heroName, "ハルカ ");
    EXPECT_EQ(r.adventure.level, 2);
    EXPECT_TRUE(r.adventure.fromTemplate);
    EXPECT_EQ(r.adventure.startedAt, kNow);
    // The key is the text form of the verdict and the next check is the enum value, so a verdict
    // that was written but not understood on reading would show here.
    EXPECT_EQ(r.verdictKey, VerdictKey(all[k]));
    EXPECT_EQ(r.judgement.verdict, all[k]);
    EXPECT_EQ(r.judgement.at, want.at);
    EXPECT_EQ(r.judgement.levelFolder, "MON22");
    EXPECT_EQ(r.judgement.monster, "12");
    EXPECT_EQ(r.judgement.problem, 4);
    EXPECT_EQ(r.judgement.part1Codes, "");
    EXPECT_EQ(r.judgement.part1Text, want.part1Text);
    EXPECT_EQ(r.judgement.part2Codes, want.part2Codes);
    EXPECT_EQ(r.judgement.typed, want.typed);
    EXPECT_EQ(r.judgement.remark, "せいかい！");
    EXPECT_EQ(r.judgement.hpChange, -3);
    EXPECT_EQ(r.judgement.seconds, 17);
  }
  // The eight judgements share one adventure, which is stored once and not with each of them.
  EXPECT_EQ(SqlValues(path, "SELECT count(*) FROM adventures"), std::vector<std::string>{"1"});
}

TEST_F(LearningRecordTest, ANewAdventureStartsANewRowAndKeepsTheOldOnes) {
  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Created);
  record.startAdventure({3, "ハルカ ", 1, true, kNow});
  record.write(entry(RecordVerdict::Right));
  // Same book and hero, but a new start: the judgements after it must hang on a new adventure,
  // while the earlier one keeps its own level and start time.
  record.startAdventure({3, "ハルカ ", 3, false, kNow + 600});
  record.write(entry(RecordVerdict::TimeUp));
  record.write(entry(RecordVerdict::Right));
  const std::vector<RecordRow> rows = record.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[0].adventureId, rows[1].adventureId);
  EXPECT_EQ(rows[1].adventureId, rows[2].adventureId);
  EXPECT_EQ(rows[1].adventure.level, 3);
  EXPECT_FALSE(rows[1].adventure.fromTemplate);
  EXPECT_EQ(rows[1].adventure.startedAt, kNow + 600);
}

TEST_F(LearningRecordTest, NothingIsWrittenBeforeAnAdventureStarts) {
  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Created);
  // A judgement has to refer to an adventure, so a write before startAdventure is refused, even
  // though the record is open.
  EXPECT_FALSE(record.write(entry(RecordVerdict::Right)));
  EXPECT_TRUE(record.rows().empty());
}

// A file that is not a database, and a database whose pages are broken, are renamed aside,
// never deleted, and a fresh record takes their place.
TEST_F(LearningRecordTest, AnUnreadableRecordIsSetAsideAndAFreshOneStarted) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> spoil;
  } cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, 'x'); }},
      {"a broken page",
       [](const std::string& p) {
         // DELETE mode puts the pages into the main file and not into a separate log, where the
         // damage below would miss them. 2000 blobs of 50 bytes make at least 100000 bytes, over
         // 24 pages of 4096, so the page to be broken surely exists.
         test::RunSql(p, "PRAGMA journal_mode=DELETE; CREATE TABLE t(x); CREATE INDEX tx ON t(x);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) INSERT INTO t SELECT randomblob(50) FROM n");
         // Opened for reading as well as writing, because writing alone would empty the file.
         std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
         // Byte 12288 is the start of the fourth page at SQLite's usual page size. The header in
         // the first page stays whole, so the file still looks like a database and the damage
         // shows only when its contents are checked.
         f.seekp(4096 * 3);
         f << std::string(4096, '\x5a');
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.dir() + "DATA2/aside");
    // Matches by the start of the name, so it also removes SQLite's side files and what the case
    // before set aside. Otherwise the second case would not begin with a database of its own
    // making.
    for (const auto& e : fs::directory_iterator(dir.dir() + "DATA2"))
      if (e.path().filename().string().rfind(kRecordFileName, 0) == 0) fs::remove(e.path());
    c.spoil(path);
    const std::string before = test::ReadAll(path);

    LearningRecord r;
    ASSERT_EQ(r.open(path, kNow), LearningRecord::Opened::SetAside) << r.why();
    // rfind with position 0 tests for a prefix: the new name is the full old path, then
    // ".unreadable-" and an ending that is not fixed here.
    EXPECT_EQ(r.setAsideName().rfind(path + ".unreadable-", 0), 0u);
    // Compared byte for byte, since setting aside may rename the file but not alter it.
    EXPECT_EQ(test::ReadAll(r.setAsideName()), before);
    r.startAdventure({1, "ユウ", 1, true, kNow});
    EXPECT_TRUE(r.write(entry(RecordVerdict::Right)));
    EXPECT_EQ(r.rows().size(), 1u);
    r.close();
    // Opened again, the fresh record is just a record.
    EXPECT_EQ(r.open(path, kNow), LearningRecord::Opened::Existing);
  }
}

TEST_F(LearningRecordTest, ARecordThatCannotBeOpenedIsLeftAloneAndNothingIsWritten) {
  fs::create_directory(path);  // a folder where the record belongs
  // Unavailable, not SetAside: what lies at the path is not renamed, and no record is begun in its
  // place.
  EXPECT_EQ(record.open(path, kNow), LearningRecord::Opened::Unavailable);
  // Allowed without an open record; it is the write after it that reports false.
  record.startAdventure({1, "ユウ", 1, true, kNow});
  EXPECT_FALSE(record.write(entry(RecordVerdict::Right)));
  EXPECT_TRUE(fs::is_directory(path));
  // A missing parent folder is not created and gives the same result.
  EXPECT_EQ(record.open(dir.dir() + "NO-SUCH-FOLDER/" + kRecordFileName, kNow), LearningRecord::Opened::Unavailable);
}

// A write that fails leaves nothing half-done: the adventure that was to be written with it
// comes with the next judgement that can be written.
TEST_F(LearningRecordTest, AFailedWriteLeavesNoTraceAndTheNextOneWorks) {
  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Created);
  // The trigger makes SQLite refuse the adventure's row while file and connection stay in order,
  // so the write fails halfway and can work again once the trigger is dropped.
  test::RunSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON adventures BEGIN SELECT RAISE(ABORT, 'full'); END");
  // Stores nothing yet. The row of the adventure goes in together with the first judgement that
  // can be written.
  record.startAdventure({2, "ユウ", 1, true, kNow});
  EXPECT_FALSE(record.write(entry(RecordVerdict::Right)));
  test::RunSql(path, "DROP TRIGGER refuse");
  EXPECT_EQ(SqlValues(path, "SELECT count(*) FROM adventures"), std::vector<std::string>{"0"});
  // The adventure is tried again with this judgement. The one refused earlier is not kept for
  // later, so a single row, TimeUp, is expected.
  EXPECT_TRUE(record.write(entry(RecordVerdict::TimeUp)));
  const std::vector<RecordRow> rows = record.rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].adventure.book, 2);
  EXPECT_EQ(rows[0].judgement.verdict, RecordVerdict::TimeUp);
}

TEST(CsvField, QuotesOnlyWhatNeedsItDoublesQuotesAndKeepsFormulasAsText) {
  // The apostrophe goes in before the quoting: =HYPERLINK("a") first gets a leading ', then its
  // quotes are doubled and the whole is wrapped because it contains quotes. A leading sign alone
  // does not call for the apostrophe: -3, +0.5 and -2/3 are numbers and pass as they are, while
  // -x+3 is not.
  const struct {
    const char *in, *out;
  } cases[] = {{"x=5/2", "x=5/2"}, {"a,b", "\"a,b\""}, {"言う\"なぜ\"", "\"言う\"\"なぜ\"\"\""}, {"二\n行", "\"二\n行\""}, {"", ""},
               // what a spreadsheet would run as a formula stays text; signed numbers stay numbers
               {"=HYPERLINK(\"a\")", "\"'=HYPERLINK(\"\"a\"\")\""}, {"@SUM(1)", "'@SUM(1)"}, {"-x+3", "'-x+3"},
               {"-3", "-3"}, {"+0.5", "+0.5"}, {"-2/3", "-2/3"}};
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.in), c.out) << c.in;
}

TEST_F(LearningRecordTest, TheExportReadsBackWithJapaneseIntactAndAnswersReadable) {
  // The export writes local time and the expected date is spelt out below, so the zone is fixed
  // first; tzset makes the change take effect. It stays set for later tests in the same process.
  setenv("TZ", "UTC", 1);
  tzset();
  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Created);
  record.startAdventure({3, "ハルカ ", 2, true, kNow});
  JudgementEntry j = entry(RecordVerdict::RightOtherForm);
  // Holds quotes and a comma as well as Japanese, so it survives only if the field is quoted and
  // its quotes are doubled.
  const std::string remark = "答えは「x=…」の形で、\"分数\"で書こう,ね";
  j.remark = remark;
  record.write(j);
  j = entry(RecordVerdict::TimeUp);
  j.typed = "";
  // With the text empty, the upper part of the problem has to be made from its codes: r12r is
  // exported as √12. The first row has a text and shows that instead.
  j.part1Codes = "r12r\r";
  j.part1Text = "";
  record.write(j);
  record.close();

  const std::string csv = dir.dir() + "out.csv";
  std::string why;
  ASSERT_TRUE(ExportRecord(path, csv, why)) << why;
  const std::string bytes = test::ReadAll(csv);
  // The UTF-8 byte order mark, by which spreadsheets recognise the encoding. It is cut off before
  // parsing, or it would stick to the first column name.
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const CsvRows rows = ParseCsv(bytes.substr(3));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"日時", "冒険の書", "名前", "冒険", "レベル", "問題の組", "問題ファイル", "問題番号",
                                               "問題（上）", "問題（下）", "答え", "判定", "ひとこと", "HPの増減", "かかった秒数",
                                               "練習で正解した日時"}));
  // The date is kNow + 5 in UTC. Level 2 appears as 中級, the space after the name and the \r after
  // the problem are gone, and -3 stays a number without an apostrophe. The last field is empty
  // because the judgement was not reviewed.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2026-12-11 14:40:05", "3", "ハルカ", "1", "中級", "MON22", "12", "4",
                                               "つぎの方程式を解け", "2x+3=8", "x=5/2", "正解（別の形）", remark,
                                               "-3", "17", ""}));
  EXPECT_EQ(rows[2][8], "√12");
  EXPECT_EQ(rows[2][10], "");
  EXPECT_EQ(rows[2][11], "時間切れ");
  // Looked for in the raw bytes, since the parsed rows no longer tell how lines ended.
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

TEST_F(LearningRecordTest, ExportingWhatCannotBeReadOrWrittenFailsWithAReason) {
  std::string why;
  EXPECT_FALSE(ExportRecord(path, dir.dir() + "out.csv", why));  // no record yet
  EXPECT_NE(why.find(path), std::string::npos);
  std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
  // Emptied so that the check below can't pass on the reason left by the call before.
  why.clear();
  EXPECT_FALSE(ExportRecord(path, dir.dir() + "out.csv", why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(test::ReadAll(path), std::string(5000, 'x'));  // the export never sets anything aside
  // With the garbage still there, open would set it aside and not return Created.
  fs::remove(path);
  // A sound record is needed here, so that the missing target folder is the one thing that can
  // fail. The reason must then name the output file, not the record.
  ASSERT_EQ(record.open(path, kNow), LearningRecord::Opened::Created);
  record.close();
  why.clear();
  EXPECT_FALSE(ExportRecord(path, dir.dir() + "no-such-folder/out.csv", why));
  EXPECT_NE(why.find("out.csv"), std::string::npos);
}

}  // namespace
}  // namespace nomorika
