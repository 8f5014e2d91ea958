#pragma once
// A scripted pupil who plays a whole adventure through the rules and a host without a display:
// he walks with the direction buttons along the prover's plan, answers every problem with an
// answer its monster file lists (a wrong one every so often, when asked to), eats, rests at
// inns, opens chests with 調べる, trades, and meets the master.
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "battle/monster_file.h"
#include "prover.h"
#include "scripted_host.h"
#include "state/game.h"

namespace nomorika::test {

// A host whose modal windows are answered by whoever stands behind `onModal`, as they come,
// with a seeded generator, so that monsters appear as often as in play and every run is the same.
class PupilHost : public ScriptedHost {
 public:
  explicit PupilHost(unsigned seed) : random_(seed) {}
  std::function<void(Form&)> onOpen;   // once, when a modal window opens
  std::function<void(Form&)> onModal;  // again and again while it stays open
  void showModal(Form& f) override;
  Random& random() override { return random_; }

 private:
  class Seeded : public Random {
   public:
    explicit Seeded(unsigned seed) : engine_(seed) {}
    double fraction() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

   private:
    std::mt19937 engine_;
  } random_;
};

// What the pupil did, for the figures a test prints.
struct PupilLog {
  int steps = 0;       // direction buttons pressed
  int battles = 0;     // battle windows opened (the master's five included)
  int answers = 0, wrongAnswers = 0;
  int defeats = 0, nights = 0, meals = 0, foodsBought = 0, recordings = 0;
  int chests = 0, trades = 0;
  std::vector<std::pair<std::string, int>> arrivals;  // the hero's level on first entering each area
  int levelAtMaster = 0;
  std::vector<std::string> lines;  // what happened, step by step of the plan
};

class Pupil {
 public:
  // wrongEvery: 0 answers every problem right; 5 gives a listed wrong answer at every fifth.
  Pupil(Game& g, PupilHost& host, const datacheck::World& world, int wrongEvery);

  // Plays the plan to its end. Throws std::runtime_error naming the step that cannot be done.
  void follow(const std::vector<datacheck::PlanStep>& plan);
  const PupilLog& log() const { return log_; }

 private:
  enum class BagIntent { Cancel, Eat, ThrowAway };

  void respond(Form& f);
  void fight(Form& f);
  void readMessage(Form& f);
  void useBag(Form& f);
  void shop(Form& f);

  datacheck::Place here() const;
  datacheck::Abilities abilities() const;
  bool blockedNow(const datacheck::Place& p) const;
  void press(int direction);
  void walkTo(const datacheck::Place& target);
  void meet(const datacheck::Place& at, int towards);
  void noteArea();

  int maxHp() const;
  void lookAfterHealth(bool beforeMaster = false);
  void restAtInn();
  void earnGold(long more);
  void record();

  void openChest(const datacheck::PlanStep& s);
  void trade(const datacheck::PlanStep& s);
  void meetMaster(const datacheck::PlanStep& s);

  const MonsterProblem& problemNow();
  [[noreturn]] void fail(const std::string& what) const;

  Game& g_;
  PupilHost& host_;
  const datacheck::World& world_;
  datacheck::PathFinder paths_;
  datacheck::Blocked figures_;
  int wrongEvery_;
  BagIntent bagIntent_ = BagIntent::Cancel;
  int throwItem_ = 0;
  int wantFood_ = 0;        // the store row to buy, 0 for none
  bool answerYes_ = true;   // to the message window's questions
  bool wrongGiven_ = false; // the current battle has had its wrong answer
  bool resting_ = false;
  std::map<std::string, MonsterFile> monsters_;
  std::string currentStep_;
  PupilLog log_;
};

}  // namespace nomorika::test
