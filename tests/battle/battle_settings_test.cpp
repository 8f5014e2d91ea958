// The player's settings in the battle: the time a round may take (the files' limits, doubled,
// or no countdown at all), the kind words in place of the scolding remarks, and the mute key.
// A change made during a battle counts from the next round.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/judge.h"
#include "battle_fixture.h"
#include "sound/sound.h"
#include "state/learning_record.h"

namespace nomorika {
namespace {

using test::BattleTest;
using test::Answer;
using test::MonsterPlan;

TEST(RoundLimit, TheFilesLimitDoubledOrNone) {
  const struct {
    int file;
    TimePressure pressure;
    int limit;
  } cases[] = {{30, TimePressure::Normal, 30}, {30, TimePressure::Slow, 60},  {45, TimePressure::Slow, 90},
               {30, TimePressure::None, 0},    {0, TimePressure::Slow, 0},     {0, TimePressure::Normal, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundLimit(c.file, c.pressure), c.limit) << c.file << " " << int(c.pressure);
}

class BattleSettingsTest : public BattleTest {
 protected:
  BattleSettingsTest() {
    MonsterPlan plan;
    plan.timeLimit = 30;
    writeMonster(1, plan);
  }
  int warnings() const { return count("load " + g.dirs.soundDir + "warning.wav"); }
};

TEST_F(BattleSettingsTest, SlowDoublesTheLimitAndTheWarningComesBelowSixteenOfIt) {
  g.settings.timePressure = TimePressure::Slow;
  std::string atStart, atHalf;
  int warnedAtHalf = -1, warnedNearEnd = -1, okBeforeTimeUp = -1;
  onBattle([&](Form& w) {
    atStart = w[pracw::ato].caption;
    tick(w, 6);  // thirty seconds: the file's whole limit
    atHalf = w[pracw::ato].caption;
    warnedAtHalf = warnings();
    tick(w, 3);  // fifteen left
    warnedNearEnd = warnings();
    tick(w, 2);
    okBeforeTimeUp = shown("clickw");
    tick(w);  // sixty seconds: the time runs out
    Answer("2")(w);
  });
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(atStart, " 60 秒");
  EXPECT_EQ(atHalf, " 30 秒");
  EXPECT_EQ(warnedAtHalf, 0);
  EXPECT_EQ(warnedNearEnd, 1);
  EXPECT_EQ(okBeforeTimeUp, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "まだできないのかよ！！");
  EXPECT_EQ(g.hero.heroHp, 35);
}

// A file's limit of 0 stays what it was: the first tick of ふつう or ゆっくり runs out the time.
TEST_F(BattleSettingsTest, AFilesLimitOfNothingStillTimesOutAtOnce) {
  MonsterPlan plan;
  plan.timeLimit = 0;
  writeMonster(1, plan);
  for (TimePressure pressure : {TimePressure::Normal, TimePressure::Slow}) {
    SCOPED_TRACE(int(pressure));
    g.settings.timePressure = pressure;
    seen.clear();
    std::string atStart;
    onBattle([&](Form& w) {
      atStart = w[pracw::ato].caption;
      tick(w);
      Answer("2")(w);
    });
    ok();
    ok();
    FightMonster(g, 1, 1);
    EXPECT_EQ(atStart, " 0 秒");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "まだできないのかよ！！");
  }
}

TEST_F(BattleSettingsTest, WithoutALimitTheClockSaysSoAndNothingTimesOut) {
  g.settings.timePressure = TimePressure::None;
  g.dirs.dataDir = dir.dir() + "DATA2/";
  ASSERT_NE(g.record.open(g.dirs.dataDir + kRecordFileName, host.clockImpl.wall), LearningRecord::Opened::Unavailable);
  g.record.startAdventure({2, g.hero.heroName, 1, false, host.clockImpl.wall});
  std::set<std::string> clocks;
  int okBeforeAnswer = -1;
  onBattle([&](Form& w) {
    clocks.insert(w[pracw::ato].caption);
    clickControl(w, pracw::Command1);
    for (int i = 0; i < 100; ++i) {  // over eight minutes
      tick(w);
      clocks.insert(w[pracw::ato].caption);
    }
    okBeforeAnswer = shown("clickw");
    typeOnKeypad(w, "2");
    clickControl(w, pracw::enter);
  });
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(clocks, std::set<std::string>{kNoCountdown});
  EXPECT_EQ(okBeforeAnswer, 0);
  EXPECT_EQ(warnings(), 0);
  EXPECT_EQ(g.hero.heroHp, 40);
  // The record still notes how long the round took.
  const std::vector<RecordRow> rows = g.record.rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].judgement.verdict, RecordVerdict::Right);
  EXPECT_EQ(rows[0].judgement.seconds, 500);
}

TEST_F(BattleSettingsTest, AChangeDuringABattleCountsFromTheNextRound) {
  std::vector<std::string> clocks;
  onBattle([&](Form& w) {
    clocks.push_back(w[pracw::ato].caption);
    g.settings.timePressure = TimePressure::None;
    g.settings.kindWords = true;
    tick(w);
    clocks.push_back(w[pracw::ato].caption);
    Answer("9")(w);  // this round's words are still the plain ones
    clocks.push_back(w[pracw::ato].caption);
    Answer("9")(w);
    Answer("2")(w);
  });
  ok();
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(clocks, (std::vector<std::string>{" 30 秒", " 25 秒", kNoCountdown}));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, "残念だがまちがってるぞ！！");
  EXPECT_EQ(seen[1].first, "おしい！もう一度考えてみよう。");
}

TEST_F(BattleSettingsTest, F9MutesWhateverHasTheKeyboard) {
  std::vector<bool> muted;
  std::string answerBox;
  onBattle([&](Form& w) {
    EXPECT_FALSE(w.keyPreview);  // the commands have the keyboard
    EXPECT_TRUE(pressKey(w, kMuteKey));
    muted.push_back(g.settings.mute);
    clickControl(w, pracw::Command1);  // the keypad has it now
    typeOnKeypad(w, "2");
    EXPECT_TRUE(pressKey(w, kMuteKey));
    muted.push_back(g.settings.mute);
    clickControl(w, pracw::enter);  // F9 typed nothing: "2" is judged right
  });
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(muted, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.settingsStore().read(settings_key::mute), "false");
  EXPECT_EQ(g.hero.heroExp, 110);
  std::vector<std::string> volumes;
  for (const std::string& c : host.soundImpl.calls)
    if (c.rfind("volume ", 0) == 0) volumes.push_back(c);
  EXPECT_EQ(volumes, (std::vector<std::string>{"volume 1 0", "volume 2 0", "volume 1 100", "volume 2 100"}));
}

// Kind words change the remarks of a miss, a time-out, no answer and a failed flight, and
// nothing else: not the sound, the damage, the damage line, nor any of the monster's own lines.
TEST(KindWords, ReplaceExactlyTheScoldingRemarks) {
  SlotProblem p;
  p.missDamage = 5;
  p.rewardExp = 10;
  p.rewardGold = 20;
  p.answerCount = 2;
  p.answerCodes[1] = "2";
  p.answerDamage[1] = -1;
  p.answerMessage[1] = "せいかい！";
  p.answerCodes[2] = "3";
  p.answerDamage[2] = 4;
  p.answerMessage[2] = "おしい！";
  const std::vector<std::string> kind = KindRemarks();
  const struct {
    const char* name;
    std::string answer;
    bool replaced;
  } cases[] = {{"right", "2", false},          {"foreseen wrong", "3", false}, {"unforeseen", "9", true},
               {"failed flight", kFlightCode, true}, {"no answer", kNoAnswer, true}, {"time up", kTimeUpCode, true}};
  std::set<std::string> said;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Judgement plain = Judge(p, "たろう ", c.answer);
    const Judgement kindly = Judge(p, "たろう ", c.answer, true);
    EXPECT_EQ(kindly.verdict, plain.verdict);
    EXPECT_EQ(kindly.sound, plain.sound);
    EXPECT_EQ(kindly.damage, plain.damage);
    EXPECT_EQ(kindly.exp, plain.exp);
    EXPECT_EQ(kindly.gold, plain.gold);
    if (!c.replaced) {
      EXPECT_EQ(kindly.msg1, plain.msg1);
      EXPECT_EQ(kindly.msg2, plain.msg2);
      continue;
    }
    EXPECT_NE(kindly.msg1, plain.msg1);
    EXPECT_NE(std::find(kind.begin(), kind.end(), kindly.msg1), kind.end()) << kindly.msg1;
    said.insert(kindly.msg1);
    if (c.answer == kNoAnswer) {
      EXPECT_NE(kindly.msg2, plain.msg2);  // "ちゃんと答えろよ" goes too
      EXPECT_NE(std::find(kind.begin(), kind.end(), kindly.msg2), kind.end()) << kindly.msg2;
      said.insert(kindly.msg2);
    } else {
      EXPECT_EQ(kindly.msg2, plain.msg2);  // the damage line stays
    }
  }
  EXPECT_EQ(said.size(), kind.size());  // every kind line is said somewhere, each its own
}

}  // namespace
}  // namespace nomorika
