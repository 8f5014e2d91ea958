// Every judgement of a battle noted in the learning record, through the scripted host: one row
// per round with what was asked, typed, judged and said, and a record that cannot be written
// never stopping the battle.
#include <gtest/gtest.h>

#include "battle/encounter.h"
#include "battle_fixture.h"
#include "places/itemw_design.h"
#include "record_fixture.h"
#include "state/learning_record.h"

namespace nomorika {
namespace {

using test::BattleTest;

// Ten problems the maths understands: 2x+1=7, with x=3 right and x=4 foreseen.
std::string EquationMonster() {
  std::string out;
  for (int i = 1; i <= 10; ++i)
    out += "m\ntつぎの方程式を解こう\np\ng2x+1=7\na\n30,5,10,20\nx=3,-1,せいかい！\nx=4,3,おしい！\ne\n";
  return out;
}

class RecordBattleTest : public BattleTest {
 protected:
  RecordBattleTest() {
    writeMonsterText(1, EquationMonster());
    g.dirs.dataDir = dir.dir() + "DATA2/";
    g.tables.foodName[1] = "水";
    g.tables.foodHeal[1] = 10;
  }
  std::string recordPath() const { return g.dirs.dataDir + kRecordFileName; }
  void openRecord() {
    ASSERT_NE(g.record.open(recordPath(), host.clockImpl.wall), LearningRecord::Opened::Unavailable) << g.record.why();
    g.record.startAdventure({2, g.hero.heroName, 1, false, host.clockImpl.wall});
  }
  static auto answer(const std::string& codes) {
    return [codes](Form& w) {
      clickControl(w, pracw::Command1);
      typeOnKeypad(w, codes);
      clickControl(w, pracw::enter);
    };
  }
};

TEST_F(RecordBattleTest, EveryRoundOfABattleIsOneRowWithWhatWasAskedTypedAndSaid) {
  openRecord();
  g.bag.foodBag[1] = 1;
  host.randomImpl.values = {0.0};  // the flight fails
  host.clockImpl.wall += 60;
  onBattle([&](Form& w) {
    tick(w, 2);
    answer("x=4")(w);  // foreseen wrong, after ten seconds
    answer("5")(w);    // unforeseen
    answer("3")(w);    // right in another form
    clickControl(w, pracw::Command3);  // caught
    clickControl(w, pracw::Command2);  // a meal
    clickControl(w, pracw::Command1);
    clickControl(w, pracw::enter);  // nothing typed
    tick(w, 6);                     // the time runs out
    answer("x=3")(w);
  });
  for (int k = 0; k < 4; ++k) ok();
  host.then("itemw", [](Form& f) {
    clickListLine(f, itemw::List1, 0);
    clickControl(f, itemw::Command1);
    clickControl(f, itemw::Command4);
  });
  host.then("textw", [](Form& f) { clickControl(f, "push"); });
  for (int k = 0; k < 4; ++k) ok();
  FightMonster(g, 1, 1);
  ASSERT_TRUE(host.script.empty());

  const struct {
    RecordVerdict verdict;
    const char *typed, *remark;
    int hp, seconds;
  } want[] = {
      {RecordVerdict::AnticipatedWrong, "x=4", "おしい！", -3, 10},
      {RecordVerdict::Unforeseen, "5", "残念だがまちがってるぞ！！", -5, 0},
      {RecordVerdict::RightOtherForm, "3", "答えは合っているよ。x= の形で書こう", 0, 0},
      {RecordVerdict::FailedFlight, "", "逃げられるわけないだろう！！", -5, 0},
      {RecordVerdict::Meal, "", "なにをやっているんだ！！", 10, 0},
      {RecordVerdict::NoAnswer, "", "なにをやっているんだ！！", 0, 0},
      {RecordVerdict::TimeUp, "", "まだできないのかよ！！", -5, 30},
      {RecordVerdict::Right, "x=3", "せいかい！", 0, 0},
  };
  const std::vector<RecordRow> rows = g.record.rows();
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const JudgementEntry& j = rows[k].judgement;
    EXPECT_EQ(j.verdict, want[k].verdict);
    EXPECT_EQ(j.typed, want[k].typed);
    EXPECT_EQ(j.remark, want[k].remark);
    EXPECT_EQ(j.hpChange, want[k].hp);
    EXPECT_EQ(j.seconds, want[k].seconds);
    EXPECT_EQ(j.levelFolder, "MON21");
    EXPECT_EQ(j.monster, "1");
    EXPECT_EQ(j.problem, 1);
    EXPECT_EQ(j.part1Text, "つぎの方程式を解こう");
    EXPECT_EQ(j.part1Codes, "");
    EXPECT_EQ(j.part2Codes, "2x+1=7\r");
    EXPECT_EQ(j.at, host.clockImpl.wall);
    EXPECT_EQ(rows[k].adventure.book, 2);
    EXPECT_EQ(rows[k].adventure.heroName, "たろう ");
  }
  EXPECT_EQ(g.hero.heroHp, 40 - 3 - 5 - 5 + 10 - 5);
}

// The seconds a round took come from the clock, not only from the countdown's steps of five: an
// answer after 7 s is noted as 7, the next round's after 3 s as 3.
TEST_F(RecordBattleTest, TheSecondsOfARoundAreTheClocks) {
  openRecord();
  onBattle([&](Form& w) {
    host.clockImpl.ms += 7'400;
    answer("x=4")(w);
    host.clockImpl.ms += 3'000;
    answer("x=3")(w);
  });
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(test::SqlValues(recordPath(), "SELECT seconds FROM judgements ORDER BY id"), (std::vector<std::string>{"7", "3"}));
}

// A write that fails (here the record refuses every judgement) is passed over: the rounds go
// on, the battle is won, and nothing is left half-written.
TEST_F(RecordBattleTest, AWriteThatFailsNeverStopsTheBattle) {
  openRecord();
  test::RunSql(recordPath(), "CREATE TRIGGER refuse BEFORE INSERT ON judgements BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  onBattle([&](Form& w) {
    answer("x=4")(w);
    answer("x=3")(w);
  });
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_TRUE(host.script.empty());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, "せいかい！");
  EXPECT_EQ(g.battle.endResult, 99);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(test::SqlValues(recordPath(), "SELECT count(*) FROM judgements"), std::vector<std::string>{"0"});
}

// Without a record (its place cannot be written) the battle is the battle.
TEST_F(RecordBattleTest, ABattleWithoutARecordGoesOnAsEver) {
  std::filesystem::create_directory(recordPath());
  EXPECT_EQ(g.record.open(recordPath(), 0), LearningRecord::Opened::Unavailable);
  onBattle(answer("x=3"));
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(g.battle.endResult, 99);
  EXPECT_EQ(g.hero.heroExp, 110);
}

}  // namespace
}  // namespace nomorika
