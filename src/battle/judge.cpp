#include "battle/judge.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text.h"
#include "maths/judge.h"
#include "battle/battle.h"
#include "battle/pracw_design.h"
#include "notation/notation.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

// The remarks of a round that costs the miss damage, as written and in kind words.
struct Miss {
  Verdict verdict;
  const char *sound, *remark, *kindRemark;
};
constexpr Miss kMisses[] = {
    {Verdict::Unrecognised, "24", "残念だがまちがってるぞ！！", "おしい！もう一度考えてみよう。"},
    {Verdict::FailedFlight, "22", "逃げられるわけないだろう！！", "にげずに一緒にがんばろう！"},
    {Verdict::TimeUp, "23", "まだできないのかよ！！", "時間切れ。次はきっとできるよ！"}};
// Enter with nothing typed, in kind words: both lines.
constexpr const char* kKindNoAnswer[] = {"わかるところから書いてみよう。", "ゆっくりでいいよ。"};

std::string Damage(const std::string& name, long long v) { return name + "は" + AmountText(v) + "の精神的ダメ－ジを受けた！"; }

std::int32_t Saturated(long long v) {
  return std::int32_t(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The judgement of the current round, as the learning record keeps it.
void RecordJudgement(Game& g, const std::string& answer, const Judgement& j, int hpChange, bool meal) {
  if (!g.record.isOpen()) return;
  const BattleState& b = g.battle;
  const SlotProblem& p = CurrentProblem(g);
  static const struct {
    Verdict verdict;
    RecordVerdict kept;
  } kKept[] = {{Verdict::Right, RecordVerdict::Right},
               {Verdict::RightOtherForm, RecordVerdict::RightOtherForm},
               {Verdict::AnticipatedWrong, RecordVerdict::AnticipatedWrong},
               {Verdict::Unrecognised, RecordVerdict::Unforeseen},
               {Verdict::FailedFlight, RecordVerdict::FailedFlight},
               {Verdict::NoAnswer, RecordVerdict::NoAnswer},
               {Verdict::TimeUp, RecordVerdict::TimeUp}};
  JudgementEntry e;
  for (const auto& k : kKept)
    if (k.verdict == j.verdict) e.verdict = k.kept;
  if (meal) e.verdict = RecordVerdict::Meal;
  e.at = g.host.clock().wallSeconds();
  std::string folder = g.dirs.monDir;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  e.levelFolder = folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
  if (b.monsterSlot >= 1 && b.monsterSlot <= kSlots) e.monster = b.loadedMonsters[b.monsterSlot];
  e.problem = b.problemNo;
  e.part1Codes = p.part1Codes;
  e.part1Text = p.part1Text;
  e.part2Codes = p.part2Codes;
  e.part2Text = p.part2Text;
  if (answer != kNoAnswer && answer != kFlightCode && answer != kTimeUpCode) e.typed = answer;
  e.remark = j.msg1;
  e.hpChange = hpChange;
  // The round's time by the clock, never less than the round's own clock shows (the countdown,
  // or without one the seconds it counted; both go in steps of five).
  const std::int64_t byClock = (g.host.clock().millis() - b.roundStartMillis) / 1000;
  const int shown = b.countdown ? std::clamp(b.roundLimit - b.timeLeft, 0, std::max(b.roundLimit, 0)) : std::max(b.elapsed, 0);
  e.seconds = int(std::clamp<std::int64_t>(std::max<std::int64_t>(byClock, shown), 0, 24 * 3600));
  g.record.write(e);
}

}  // namespace

std::vector<std::string> KindRemarks() {
  std::vector<std::string> out(std::begin(kKindNoAnswer), std::end(kKindNoAnswer));
  for (const Miss& m : kMisses) out.push_back(m.kindRemark);
  return out;
}

maths::UnlistedVerdict JudgeUnlisted(const SlotProblem& p, const std::string& answer) {
  std::vector<maths::ListedAnswer> listed;
  for (int k = 1; k <= std::min(p.answerCount, kSlotAnswers); ++k)
    listed.push_back({p.answerCodes[k], p.answerDamage[k] == -1});
  return maths::AnswerJudge(p.part2Codes, p.part1Text, std::move(listed)).judge(answer);
}

std::string AmountText(long long v) {
  const std::string digits = NumText(v);
  const std::size_t n = charCount(digits);
  return n >= 4 ? charSub(digits, n - 4) : std::string(4 - n, ' ') + digits;
}

Judgement Judge(const SlotProblem& p, const std::string& heroName, const std::string& answer, bool kindWords) {
  Judgement j;
  int found = 0;
  for (int k = 1; k <= std::min(p.answerCount, kSlotAnswers) && !found; ++k)
    if (p.answerCodes[k] == answer) found = k;
  std::string formLine;
  if (!found && answer != kFlightCode && answer != kNoAnswer && answer != kTimeUpCode) {
    // An unlisted answer: the same as a listed one written differently, or right in another form.
    const maths::UnlistedVerdict u = JudgeUnlisted(p, answer);
    if (u.kind == maths::UnlistedVerdict::SameAsListed) found = u.listed + 1;
    if (u.kind == maths::UnlistedVerdict::RightOtherForm) {
      j.verdict = Verdict::RightOtherForm;
      formLine = u.formLine;
    }
  }
  if (found) j.verdict = p.answerDamage[found] == -1 ? Verdict::Right : Verdict::AnticipatedWrong;
  if (answer == kFlightCode) j.verdict = Verdict::FailedFlight;
  if (answer == kNoAnswer) j.verdict = Verdict::NoAnswer;
  if (answer == kTimeUpCode) j.verdict = Verdict::TimeUp;

  switch (j.verdict) {
    case Verdict::Right:
      j.sound = "3";
      j.msg1 = p.answerMessage[found];
      j.msg2 = heroName + "は" + AmountText(p.rewardExp) + "の経験値と、" + AmountText(p.rewardGold) + "ｺﾞｰﾙﾄﾞを手に入れた！";
      j.exp = p.rewardExp;
      j.gold = p.rewardGold;
      break;
    case Verdict::AnticipatedWrong:
      j.sound = "1";
      j.msg1 = p.answerMessage[found];
      j.msg2 = Damage(heroName, p.answerDamage[found]);
      j.damage = p.answerDamage[found];
      break;
    case Verdict::RightOtherForm:
      j.sound = "1";
      j.msg1 = formLine;
      j.msg2 = Damage(heroName, 0);
      break;
    case Verdict::NoAnswer:
      j.sound = "20";
      j.msg1 = kindWords ? kKindNoAnswer[0] : "なにをやっているんだ！！";
      j.msg2 = kindWords ? kKindNoAnswer[1] : "ちゃんと答えろよ";
      break;
    default: {
      // The three that cost the problem's miss damage differ in their sound and remark only.
      for (const Miss& m : kMisses)
        if (m.verdict == j.verdict) {
          j.sound = m.sound;
          j.msg1 = kindWords ? m.kindRemark : m.remark;
        }
      j.msg2 = Damage(heroName, p.missDamage);
      j.damage = p.missDamage;
      break;
    }
  }
  return j;
}

int ApplyJudgement(HeroRecord& hero, int maxHp, const Judgement& j) {
  hero.heroExp = Saturated((long long)hero.heroExp + j.exp);
  hero.heroGold = Saturated((long long)hero.heroGold + j.gold);
  long long hp = (long long)hero.heroHp - j.damage;
  // A negative damage heals, but never past the maximum (nor lowers HP already above it).
  if (j.damage < 0) hp = std::min<long long>(hp, std::max(maxHp, hero.heroHp));
  if (hp <= 0) {
    hero.heroHp = 0;
    return kHeroDown;
  }
  hero.heroHp = int(std::min<long long>(hp, std::numeric_limits<int>::max()));
  return j.verdict == Verdict::Right ? kBattleWon : kBattleGoesOn;
}

int JudgeAnswer(Game& g, const std::string& answer, std::optional<Meal> meal) {
  BattleState& b = g.battle;
  const SlotProblem& p = CurrentProblem(g);
  const Judgement j = Judge(p, g.hero.heroName, answer, b.kindWords);
  const int level = std::clamp(g.hero.heroLevel, 0, kMaxLevels);
  const int hpBefore = meal ? meal->hpBefore : g.hero.heroHp;
  const int result = ApplyJudgement(g.hero, g.tables.levelMaxHp[level], j);
  // Noted before the pupil sees it, so that a program stopped at the OK window keeps it.
  RecordJudgement(g, answer, j, g.hero.heroHp - hpBefore, meal.has_value());
  PlayEffect(g, j.sound);
  Form& w = BattleWindow(g);
  w[pracw::msg1].caption = j.msg1;
  w[pracw::msg2].caption = j.msg2;
  ShowBattleStatus(g);

  SetBattleTimer(g, false);
  WaitForOk(g);
  // The answer box starts clean: no typed codes, column or fraction level carry over.
  DrawNotation(g, std::string(1, kEndCode), 3);
  if (Picture* box = NotationTarget(g.notation.canvas, 3)) box->clear();
  if (b.open) SetBattleTimer(g, true);
  return result;
}

}  // namespace nomorika
