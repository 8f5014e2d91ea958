// What the learning record window makes of a book's rows: the unit of each problem, each unit's
// problems met, right at the first try and median time (the weakest first), the mistakes newest
// first, and the right and wrong answers of the last thirty days.
#include "state/record_summary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/datafile.h"
#include "fixtures.h"

namespace nomorika {
namespace {

// 2026-12-11 12:00 UTC; the tests read days in UTC.
constexpr std::int64_t kNoon = 1'797'000'000 - 1'797'000'000 % 86400 + 43200;
constexpr std::int64_t kDay = 86400;

class RecordSummaryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    units.parse("MON21", "MON21/UNITS.TXT", {"# notes", "1 1 正の数・負の数: 加法", "1 2 正の数・負の数: 加法", "2 1 一元一次方程式: 移項"});
  }
  // A judgement of adventure `adventure` on problem `problem` of monster `monster`.
  RecordRow row(RecordVerdict v, const std::string& monster, int problem, std::int64_t at, int seconds = 10, std::int64_t adventure = 1) {
    RecordRow r;
    r.id = ++lastId;
    r.adventureId = adventure;
    r.judgement.at = at;
    r.judgement.levelFolder = "MON21";
    r.judgement.monster = monster;
    r.judgement.problem = problem;
    r.judgement.verdict = v;
    r.judgement.seconds = seconds;
    return r;
  }
  ProblemUnits units;
  std::int64_t lastId = 0;
};

TEST_F(RecordSummaryTest, UnitsAreReadByMonsterAndProblemAndBadLinesNamed) {
  EXPECT_EQ(units.of("MON21", "1", 2), "正の数・負の数: 加法");
  EXPECT_EQ(units.of("mon21", "2", 1), "一元一次方程式: 移項");
  EXPECT_TRUE(units.has("MON21", 2, 1));
  EXPECT_FALSE(units.has("MON21", 2, 2));
  // A problem without a unit goes by its level and monster.
  EXPECT_EQ(units.of("MON21", "2", 2), "初級のモンスター2");
  EXPECT_EQ(units.of("MON23", "12", 1), "上級のモンスター12");

  const struct {
    const char *line, *why;
  } bad[] = {{"1 1", "no unit"}, {"x 1 加法", "no monster"}, {"1 加法", "no problem"}, {"35 1 加法", "monster past 34"},
             {"1 11 加法", "problem past 10"}, {"0 1 加法", "monster 0"}, {"1 1 \xff\xfe", "not UTF-8"}};
  for (const auto& b : bad) {
    ProblemUnits u;
    try {
      u.parse("MON22", "MON22/UNITS.TXT", {"1 1 加法", b.line});
      ADD_FAILURE() << b.why;
    } catch (const DataError& e) {
      EXPECT_EQ(e.file, "MON22/UNITS.TXT") << b.why;
      EXPECT_EQ(e.line, 2) << b.why;
    }
    EXPECT_FALSE(u.has("MON22", 1, 1)) << b.why;  // none of a bad file is taken
  }
}

TEST_F(RecordSummaryTest, AUnitsFileIsFoundBesideTheMonstersAndAMissingOneLeavesMonsterNames) {
  test::GameDirFixture dir;
  dir.writeBytes("MON22/units.txt", "3 4 連立方程式: 代入法\n");
  ProblemUnits u;
  u.read(dir.dir(), "MON22");
  u.read(dir.dir(), "MON23");  // none there
  EXPECT_EQ(u.of("MON22", "3", 4), "連立方程式: 代入法");
  EXPECT_EQ(u.of("MON23", "3", 4), "上級のモンスター3");
}

TEST_F(RecordSummaryTest, AProblemIsMetOnceUntilItIsAnsweredRightAndOnlyAnswersCount) {
  const std::vector<RecordRow> rows = {
      // Adventure 1: 1/1 missed twice, then right (one problem, not right first); 1/2 right at once.
      row(RecordVerdict::Unforeseen, "1", 1, kNoon, 20), row(RecordVerdict::Meal, "1", 1, kNoon, 0),
      row(RecordVerdict::NoAnswer, "1", 1, kNoon, 0), row(RecordVerdict::FailedFlight, "1", 1, kNoon, 0),
      row(RecordVerdict::TimeUp, "1", 1, kNoon, 60), row(RecordVerdict::Right, "1", 1, kNoon, 30),
      row(RecordVerdict::Right, "1", 2, kNoon, 8),
      // The same problem met again later: a problem of its own, right at once.
      row(RecordVerdict::Right, "1", 1, kNoon, 12),
      // Adventure 2, interleaved: 2/1 in another form, then right.
      row(RecordVerdict::RightOtherForm, "2", 1, kNoon, 40, 2), row(RecordVerdict::Right, "1", 2, kNoon, 6),
      row(RecordVerdict::Right, "2", 1, kNoon, 50, 2)};
  const RecordSummary s = SummariseRecord(rows, units, kNoon);
  ASSERT_EQ(s.units.size(), 2u);
  // 一元一次方程式 is weaker (0 of 1 right first) than 加法 (3 of 4).
  EXPECT_EQ(s.units[0].unit, "一元一次方程式: 移項");
  EXPECT_EQ(s.units[0].problems, 1);
  EXPECT_EQ(s.units[0].rightFirstTry, 0);
  EXPECT_EQ(s.units[0].answers, 2);
  EXPECT_EQ(s.units[0].medianSeconds, 45);
  EXPECT_EQ(s.units[1].unit, "正の数・負の数: 加法");
  EXPECT_EQ(s.units[1].problems, 4);
  EXPECT_EQ(s.units[1].rightFirstTry, 3);
  EXPECT_EQ(s.units[1].answers, 6);
  EXPECT_EQ(s.units[1].medianSeconds, 16);  // 6 8 12 20 30 60
  // The mistakes, newest first; a meal, no answer or a failed flight is none.
  ASSERT_EQ(s.mistakes.size(), 3u);
  EXPECT_EQ(s.mistakes[0].judgement.verdict, RecordVerdict::RightOtherForm);
  EXPECT_EQ(s.mistakes[1].judgement.verdict, RecordVerdict::TimeUp);
  EXPECT_EQ(s.mistakes[2].judgement.verdict, RecordVerdict::Unforeseen);
}

TEST_F(RecordSummaryTest, TheWeakestUnitComesFirstAndATieGoesToTheUnitMetMost) {
  units.parse("MON21", "MON21/UNITS.TXT", {"3 1 比例", "4 1 反比例"});
  std::vector<RecordRow> rows;
  // 比例: 1 of 2 right first; 反比例: 2 of 4; 加法: 1 of 1.
  for (auto [monster, verdicts] : std::vector<std::pair<std::string, std::vector<RecordVerdict>>>{
           {"3", {RecordVerdict::Right, RecordVerdict::Unforeseen, RecordVerdict::Right}},
           {"4", {RecordVerdict::Right, RecordVerdict::Right, RecordVerdict::AnticipatedWrong, RecordVerdict::Right,
                  RecordVerdict::TimeUp, RecordVerdict::Right}},
           {"1", {RecordVerdict::Right}}})
    for (RecordVerdict v : verdicts) rows.push_back(row(v, monster, 1, kNoon));
  const RecordSummary s = SummariseRecord(rows, units, kNoon);
  ASSERT_EQ(s.units.size(), 3u);
  EXPECT_EQ(s.units[0].unit, "反比例");
  EXPECT_EQ(s.units[1].unit, "比例");
  EXPECT_EQ(s.units[2].unit, "正の数・負の数: 加法");
}

TEST_F(RecordSummaryTest, TheChartCountsTheLastThirtyDaysByTheLocalDate) {
  const std::vector<RecordRow> rows = {
      row(RecordVerdict::Right, "1", 1, kNoon - 30 * kDay),           // too old
      row(RecordVerdict::Unforeseen, "1", 2, kNoon - 29 * kDay),      // the first day shown
      row(RecordVerdict::Right, "1", 2, kNoon - 29 * kDay),
      row(RecordVerdict::Meal, "1", 1, kNoon - kDay),                 // not an answer
      row(RecordVerdict::TimeUp, "1", 1, kNoon - kDay),
      row(RecordVerdict::Right, "1", 1, kNoon - 12 * 3600),           // today, just after midnight
      row(RecordVerdict::Right, "1", 2, kNoon + 11 * 3600 + 3599),  // today, just before midnight
      row(RecordVerdict::Right, "1", 2, kNoon + 12 * 3600)};          // tomorrow (a clock set back)
  const RecordSummary s = SummariseRecord(rows, units, kNoon);
  EXPECT_EQ(s.days[0].right, 1);
  EXPECT_EQ(s.days[0].wrong, 1);
  EXPECT_EQ(s.days[28].right, 0);
  EXPECT_EQ(s.days[28].wrong, 1);
  EXPECT_EQ(s.days[29].right, 2);
  EXPECT_EQ(s.days[29].wrong, 0);
  int all = 0;
  for (const DayResult& d : s.days) all += d.right + d.wrong;
  EXPECT_EQ(all, 5);

  // In Tokyo the evening of the 10th UTC is already the 11th.
  setenv("TZ", "JST-9", 1);
  tzset();
  const RecordSummary tokyo = SummariseRecord({row(RecordVerdict::Right, "1", 1, kNoon - 12 * 3600 - 1)}, units, kNoon);
  EXPECT_EQ(tokyo.days[29].right, 1);
}

}  // namespace
}  // namespace nomorika
