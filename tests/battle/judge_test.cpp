// Judging a round: the six kinds of outcome with their sounds, lines and changes.
#include <gtest/gtest.h>

#include <limits>

#include "battle/judge.h"
#include "state/battle_state.h"
#include "state/records.h"

namespace nomorika {
namespace {

SlotProblem Problem() {
  SlotProblem p;
  p.missDamage = 5;
  p.rewardExp = 10;
  p.rewardGold = 20;
  // A damage of -1 marks a right answer; other negative amounts heal. "2" stands here twice to
  // show that the first match counts: it must win with the first remark and not cost 7.
  const struct {
    const char* codes;
    int damage;
    const char* message;
  } answers[] = {{"2", -1, "せいかい！"}, {"3", 4, "おしい！"}, {"4", 0, "かすった"}, {"5", -3, "いいね"},
                 {"2", 7, "にばんめ"},    {"x=1", -1, "それもせいかい"}};
  for (const auto& a : answers) {
    // Slots count from 1, so "2" is in slot 1 and "3" in slot 2, the one a later test changes by
    // number.
    ++p.answerCount;
    p.answerCodes[p.answerCount] = a.codes;
    p.answerDamage[p.answerCount] = a.damage;
    p.answerMessage[p.answerCount] = a.message;
  }
  return p;
}

// What a round comes to: its verdict, sound and lines, and the hero after it.
struct Outcome {
  Verdict verdict;
  const char *sound, *msg1, *msg2;
  // The HP is the amount left after the round, while experience and gold are gains on top of the
  // 100 and 500 that ExpectRound starts with. The result is what ApplyJudgement returns.
  int hpAfter, expGain, goldGain, result;
};

// Judges `answer` for a hero with `hp`, 100 experience and 500 gold, and applies it.
void ExpectRound(const SlotProblem& p, const std::string& answer, int hp, const Outcome& o) {
  HeroRecord h;
  h.heroName = "たろう ";
  h.heroHp = hp;
  h.heroExp = 100;
  h.heroGold = 500;
  // The lines are made before the hero changes, so they name the problem's amount and not what
  // really happened to the HP. A heal of 3 at 40 HP says 3, though the maximum of 42 lets only 2
  // through.
  const Judgement j = Judge(p, h.heroName, answer);
  EXPECT_EQ(j.verdict, o.verdict);
  EXPECT_EQ(j.sound, o.sound);
  EXPECT_EQ(j.msg1, o.msg1);
  EXPECT_EQ(j.msg2, o.msg2);
  EXPECT_EQ(ApplyJudgement(h, 42, j), o.result);
  EXPECT_EQ(h.heroHp, o.hpAfter);
  EXPECT_EQ(h.heroExp, 100 + o.expGain);
  EXPECT_EQ(h.heroGold, 500 + o.goldGain);
}

// The cases below fill this in order, with the Outcome's eight values written flat at the end. A
// field added or moved here shifts the values in each of them.
struct JudgeCase {
  const char* name;
  std::string answer;
  int hp;             // before
  int rewardExp = 10;  // the problem's reward
  Outcome outcome;
};

class JudgeTable : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTable, SoundLinesAndChanges) {
  const JudgeCase& c = GetParam();
  SlotProblem p = Problem();
  // Set for each case so that one of them can give a reward too wide for the four characters of
  // the line.
  p.rewardExp = c.rewardExp;
  ExpectRound(p, c.answer, c.hp, c.outcome);
}

// The names become parts of the test names, so they must be unique and made of letters, digits and
// underscores. The reward of 12345 is paid in full though its line shows 2345. The last two cases
// end in defeat, by 5 - 5 = 0 and by 2 - 4, which is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Battle, JudgeTable,
    ::testing::Values(
        JudgeCase{"right", "2", 40, 10, Verdict::Right, "3", "せいかい！", "たろう は  10の経験値と、  20ｺﾞｰﾙﾄﾞを手に入れた！", 40, 10, 20, 99},
        JudgeCase{"second_right_answer", "x=1", 40, 10, Verdict::Right, "3", "それもせいかい", "たろう は  10の経験値と、  20ｺﾞｰﾙﾄﾞを手に入れた！", 40, 10, 20, 99},
        JudgeCase{"five_digit_reward_shows_its_last_four", "2", 40, 12345, Verdict::Right, "3", "せいかい！", "たろう は2345の経験値と、  20ｺﾞｰﾙﾄﾞを手に入れた！", 40, 12345, 20, 99},
        JudgeCase{"anticipated_wrong", "3", 40, 10, Verdict::AnticipatedWrong, "1", "おしい！", "たろう は   4の精神的ダメ－ジを受けた！", 36, 0, 0, 0},
        JudgeCase{"anticipated_wrong_costing_nothing", "4", 40, 10, Verdict::AnticipatedWrong, "1", "かすった", "たろう は   0の精神的ダメ－ジを受けた！", 40, 0, 0, 0},
        JudgeCase{"negative_damage_heals_to_the_maximum_only", "5", 40, 10, Verdict::AnticipatedWrong, "1", "いいね", "たろう は   3の精神的ダメ－ジを受けた！", 42, 0, 0, 0},
        JudgeCase{"unrecognised", "22", 40, 10, Verdict::Unrecognised, "24", "残念だがまちがってるぞ！！", "たろう は   5の精神的ダメ－ジを受けた！", 35, 0, 0, 0},
        JudgeCase{"an_extra_code_is_unrecognised", "2k", 40, 10, Verdict::Unrecognised, "24", "残念だがまちがってるぞ！！", "たろう は   5の精神的ダメ－ジを受けた！", 35, 0, 0, 0},
        JudgeCase{"failed_flight", "\x01", 40, 10, Verdict::FailedFlight, "22", "逃げられるわけないだろう！！", "たろう は   5の精神的ダメ－ジを受けた！", 35, 0, 0, 0},
        JudgeCase{"no_answer_costs_nothing", "\r", 3, 10, Verdict::NoAnswer, "20", "なにをやっているんだ！！", "ちゃんと答えろよ", 3, 0, 0, 0},
        JudgeCase{"time_up", "\x1b", 40, 10, Verdict::TimeUp, "23", "まだできないのかよ！！", "たろう は   5の精神的ダメ－ジを受けた！", 35, 0, 0, 0},
        JudgeCase{"hp_exactly_zero_is_defeat", "22", 5, 10, Verdict::Unrecognised, "24", "残念だがまちがってるぞ！！", "たろう は   5の精神的ダメ－ジを受けた！", 0, 0, 0, -1},
        JudgeCase{"hp_below_zero_stops_at_zero", "3", 2, 10, Verdict::AnticipatedWrong, "1", "おしい！", "たろう は   4の精神的ダメ－ジを受けた！", 0, 0, 0, -1}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

TEST(Judge, AmountsAreRightAlignedInFourCharactersWithoutASign) {
  // The sign goes first, then all but the last four digits: -32768 becomes 32768 and shows as
  // "2768". Shorter amounts are filled with spaces on the left.
  const std::pair<long long, const char*> cases[] = {{0, "   0"}, {7, "   7"}, {45, "  45"}, {1234, "1234"},
                                                     {12345, "2345"}, {-3, "   3"}, {-32768, "2768"}};
  for (auto [v, text] : cases) EXPECT_EQ(AmountText(v), text) << v;
}

TEST(Judge, ExperienceAndGoldSaturateAtTheStoredLimits) {
  SlotProblem p = Problem();
  p.rewardExp = 32767;
  p.rewardGold = 32767;
  HeroRecord h;
  h.heroHp = 10;
  // Only 5 experience and 100 gold are left before the limit, so a reward of 32767 would overflow
  // both if it were simply added.
  h.heroExp = std::numeric_limits<std::int32_t>::max() - 5;
  h.heroGold = std::numeric_limits<std::int32_t>::max() - 100;
  EXPECT_EQ(ApplyJudgement(h, 42, Judge(p, "a", "2")), kBattleWon);
  EXPECT_EQ(h.heroExp, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(h.heroGold, std::numeric_limits<std::int32_t>::max());
  // A damage far below zero heals only to the maximum.
  p.answerDamage[2] = -32768;
  // Slot 2 holds "3", now with a heal of 32768. The win before left the HP at 10, and the sum
  // stops at the maximum of 42.
  EXPECT_EQ(ApplyJudgement(h, 42, Judge(p, "a", "3")), kBattleGoesOn);
  EXPECT_EQ(h.heroHp, 42);
}

// A problem the maths understands: unlisted answers are judged by their mathematics.
TEST(Judge, UnlistedAnswersAreJudgedByTheirMathematics) {
  SlotProblem p;
  p.part1Text = "つぎの方程式を解いて、x=の形で答えよう。";
  // The solution is x=3, since 2 * 3 + 1 = 7. Problem, Answers and typed codes end in \r in this
  // test, unlike the bare ones above.
  p.part2Codes = "2x+1=7\r";
  p.missDamage = 5;
  p.rewardExp = 10;
  p.rewardGold = 20;
  const struct {
    const char* codes;
    int damage;
    const char* message;
  } answers[] = {{"x=3\r", -1, "せいかい！"}, {"x=4\r", 3, "おしい！"}};
  for (const auto& a : answers) {
    ++p.answerCount;
    p.answerCodes[p.answerCount] = a.codes;
    p.answerDamage[p.answerCount] = a.damage;
    p.answerMessage[p.answerCount] = a.message;
  }
  // "3=x" wins with the listed remark, and "x=+4" is known as the listed x=4 and costs its 3. A
  // bare "3" and "x=k2k6k", which is 6/2, have the right value in the wrong form and cost nothing.
  // "x=5" is wrong and costs the 5 of a miss, as does the equation typed back, though x=3
  // satisfies it.
  const struct {
    const char* typed;
    Outcome outcome;
  } cases[] = {
      {"3=x\r", Verdict::Right, "3", "せいかい！", "たろう は  10の経験値と、  20ｺﾞｰﾙﾄﾞを手に入れた！", 40, 10, 20, kBattleWon},
      {"x=+4\r", Verdict::AnticipatedWrong, "1", "おしい！", "たろう は   3の精神的ダメ－ジを受けた！", 37, 0, 0, kBattleGoesOn},
      {"3\r", Verdict::RightOtherForm, "1", "答えは合っているよ。x= の形で書こう", "たろう は   0の精神的ダメ－ジを受けた！", 40, 0, 0, kBattleGoesOn},
      {"x=k2k6k\r", Verdict::RightOtherForm, "1", "答えは合っているよ。もっと簡単にしよう", "たろう は   0の精神的ダメ－ジを受けた！", 40, 0, 0, kBattleGoesOn},
      {"x=5\r", Verdict::Unrecognised, "24", "残念だがまちがってるぞ！！", "たろう は   5の精神的ダメ－ジを受けた！", 35, 0, 0, kBattleGoesOn},
      {"2x+1=7\r", Verdict::Unrecognised, "24", "残念だがまちがってるぞ！！", "たろう は   5の精神的ダメ－ジを受けた！", 35, 0, 0, kBattleGoesOn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ExpectRound(p, c.typed, 40, c.outcome);
  }
}

}  // namespace
}  // namespace nomorika
