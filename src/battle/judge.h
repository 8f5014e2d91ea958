#pragma once
// Judging a round: the pupil's answer (or what he did instead) against the answers the monster
// knows, the monster's reaction, and what it costs or brings the hero.
#include <optional>
#include <string>
#include <vector>

#include "maths/judge.h"

namespace nomorika {

struct Game;
struct HeroRecord;
struct SlotProblem;

// What the battle sends instead of an answer.
inline constexpr const char* kNoAnswer = "\r";   // Enter with nothing typed, or a meal
inline constexpr const char* kFlightCode = "\x01";  // a flight that failed
inline constexpr const char* kTimeUpCode = "\x1b";  // the time ran out

// The results of a round.
constexpr int kBattleWon = 99, kHeroDown = -1, kBattleGoesOn = 0;

// RightOtherForm: an unlisted answer whose value is right but not in the form the problem wants;
// it costs nothing.
enum class Verdict { Right, AnticipatedWrong, RightOtherForm, Unrecognised, FailedFlight, NoAnswer, TimeUp };

// A round's outcome before it touches the hero: the sound, the two message lines, and the
// changes (a damage below 0 heals).
struct Judgement {
  Verdict verdict = Verdict::Unrecognised;
  std::string sound, msg1, msg2;
  long long damage = 0, exp = 0, gold = 0;
};

// An amount in a message: its digits without a sign, right-aligned in four characters; a
// longer text keeps its last four.
std::string AmountText(long long v);

// How the maths judges an answer the problem does not list.
maths::UnlistedVerdict JudgeUnlisted(const SlotProblem& p, const std::string& answer);
// With `kindWords`, the remarks for a miss, a time-out, no answer and a failed flight are
// encouraging ones (the monster file's own remarks are never changed).
Judgement Judge(const SlotProblem& p, const std::string& heroName, const std::string& answer,
                bool kindWords = false);
// Every encouraging line the judge may say, for checking that each fits its line.
std::vector<std::string> KindRemarks();
// Applies a judgement: experience and gold saturate at the stored limits, HP stays between 0
// and the level's maximum. Returns kHeroDown when HP has reached 0, kBattleWon for a right
// answer, otherwise kBattleGoesOn.
int ApplyJudgement(HeroRecord& hero, int maxHp, const Judgement& j);

// A meal eaten in the round instead of an answer, for the learning record: the HP before it.
struct Meal {
  int hpBefore = 0;
};

// The whole round's end in the battle window: judges, notes the judgement in the learning
// record, plays the reaction, shows the two lines, waits for OK and clears the answer box.
int JudgeAnswer(Game& g, const std::string& answer, std::optional<Meal> meal = std::nullopt);

}  // namespace nomorika
