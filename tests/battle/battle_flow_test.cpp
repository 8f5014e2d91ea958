// The battle window's rounds through the scripted host: presenting, answering, the clock, the
// commands, defeat and the faults mended in them.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/deadw_design.h"
#include "battle/encounter.h"
#include "battle_fixture.h"
#include "sound/sound.h"
#include "state/main_window_names.h"

namespace nomorika {
namespace {

using test::BattleTest;
using test::Answer;
using test::MonsterPlan;

// The scripted actions run inside FightMonster, so they are queued before it is called. The locals
// carry what the window showed at each moment out to the checks below, since the captions change
// as the battle goes on.
TEST_F(BattleTest, ARightAnswerOnTheKeypadWinsItsRewardsAndBringsTheMapBack) {
  bool keypadOffAtFirst = false, keypadOnAfterFight = false;
  Twips place;
  Pixel monster = 0, portrait = 0;
  std::string text1, prompt, clock;
  bool pictureShown = false, textShown = false;
  onBattle([&](Form& w) {
    place = w.place;
    keypadOffAtFirst = !w["c1"].enabled && !w[pracw::enter].enabled && !w.keyPreview;
    monster = w[pracw::mp].picture->screen().at(5, 5);
    portrait = w[pracw::sp].picture->screen().at(5, 5);
    text1 = w[pracw::pract1].caption;
    textShown = w[pracw::pract1].visible && !w[pracw::pracg1].visible;
    pictureShown = w[pracw::pracg2].visible && !w[pracw::pract2].visible;
    prompt = w[pracw::lmado].caption;
    clock = w[pracw::ato].caption;
    clickControl(w, pracw::Command1);
    keypadOnAfterFight = w["c1"].enabled && w[pracw::enter].enabled && w.keyPreview && w.focus == pracw::enter &&
                         !w[pracw::Command2].visible && !w[pracw::Command1].enabled;
    typeOnKeypad(w, "2");
    clickControl(w, pracw::enter);
  });
  ok();
  // The map's music has to be loaded before the call log is cleared, so that the halt and play
  // counted at the end belong to the battle alone.
  LoadWave(g, g.dirs.soundDir + "field.wav", 1);  // the map's music
  host.soundImpl.calls.clear();
  g.win.Rpgw.place.left = 3000;  // wherever the main window stands
  // Switched off by hand, so that finding the timer on afterwards proves the battle's end started
  // it.
  g.win.Rpgw[rpgw::Timer1].enabled = false;
  FightMonster(g, 1, 3);

  // The left edge is 3660, which puts the right edge at 12660, or 9660 from the main window's left
  // edge wherever that window stands.
  EXPECT_EQ(place.left, 3000 + 9660 - 9000);
  EXPECT_EQ(place.top, g.win.Rpgw.place.top);
  EXPECT_EQ(place.width, 9000);
  // The fixture places monster n at column n % 16 and row n / 16, so monster 1 is cell (1, 0).
  EXPECT_EQ(monster, test::MonsterCellColor(1, 0));
  EXPECT_EQ(portrait, test::kPortraitOnBlack);
  EXPECT_EQ(text1, "もんだい 3");
  EXPECT_TRUE(textShown);
  EXPECT_TRUE(pictureShown);
  EXPECT_EQ(prompt, " コマンドを選択して下さい。");
  EXPECT_EQ(clock, " 30 秒");
  EXPECT_TRUE(keypadOffAtFirst);
  EXPECT_TRUE(keypadOnAfterFight);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, "せいかい！");
  EXPECT_EQ(seen[0].second, "たろう は  10の経験値と、  20ｺﾞｰﾙﾄﾞを手に入れた！");
  // The hero starts with 100 experience and 500 gold; the rewards of 10 and 20 are added once.
  EXPECT_EQ(g.hero.heroExp, 110);
  EXPECT_EQ(g.hero.heroGold, 520);
  EXPECT_FALSE(battle().shown);
  EXPECT_FALSE(battle()[pracw::Timer1].enabled);
  EXPECT_TRUE(g.win.Rpgw[rpgw::Timer1].enabled);
  EXPECT_NE(g.win.Rpgw[rpgw::Label2].caption.find("520G"), std::string::npos);
  EXPECT_EQ(effects(), (std::vector<std::string>{"6", "3"}));
  EXPECT_EQ(count("halt 1"), 1);      // the map's music stopped for the battle
  ASSERT_EQ(count("play 1 "), 1);     // and plays again after it, with the repeat argument 1
  EXPECT_EQ(host.soundImpl.calls.back().substr(host.soundImpl.calls.back().size() - 2), " 1");
}

TEST_F(BattleTest, EnterTypedOnceJudgesOnceAndTheKeyboardTypesCodes) {
  // Starts at -1, so a script that never ran cannot pass for one that saw no judgement. The count
  // is taken after the carriage return and before the Enter key, which tells the two events apart;
  // a second judgement would also show as a second OK window.
  int judgedBeforeEnter = -1;
  onBattle([&](Form& w) {
    clickControl(w, pracw::Command1);
    typeChar(w, U' ');   // dropped
    typeChar(w, U'2');
    typeChar(w, U'\r');  // the key press of Enter is not the judge's
    judgedBeforeEnter = int(seen.size());
    pressKey(w, key::Enter);
  });
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(judgedBeforeEnter, 0);
  EXPECT_EQ(shown("clickw"), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, "せいかい！");
  EXPECT_EQ(g.hero.heroExp, 110);
}

// The click on enter returns only after the OK window is closed and the next round is set up. What
// is read between the two answers is therefore the fresh round: keypad off, commands back and no
// typed codes. Each answer needs its own ok().
TEST_F(BattleTest, AWrongAnswerKeepsTheProblemAndStartsAFreshRound) {
  std::string prompt, answerCodes;
  bool keypadOff = false, commandsBack = false;
  onBattle([&](Form& w) {
    Answer("9")(w);  // unrecognised
    prompt = w[pracw::lmado].caption;
    keypadOff = !w["c9"].enabled && !w.keyPreview;
    commandsBack = w[pracw::Command1].enabled && w[pracw::Command2].visible && w[pracw::Command3].visible;
    answerCodes = g.notation.typedCodes;
    // The same answer that wins problem 1 elsewhere wins here, so the problem has not moved on.
    // The wrong answer cost 5 HP, from 40 to 35.
    Answer("2")(w);
  });
  ok();
  ok();
  FightMonster(g, 1, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "残念だがまちがってるぞ！！");
  EXPECT_EQ(prompt, " コマンドを選択して下さい。");
  EXPECT_TRUE(keypadOff);
  EXPECT_TRUE(commandsBack);
  EXPECT_EQ(answerCodes, "");
  EXPECT_EQ(g.hero.heroHp, 35);
  EXPECT_EQ(effects(), (std::vector<std::string>{"6", "24", "3"}));
}

// The keyboard alone carries a pupil through every kind of round: each new round starts with
// the focus on 問題と戦う, whatever ended the one before (a wrong answer, a failed flight, a meal
// or a time-out), so Enter fights, typed keys answer and Enter judges.
TEST_F(BattleTest, EveryRoundStartsWithTheFocusOnFightWhateverEndedTheLastOne) {
  g.bag.foodBag[1] = 1;
  host.randomImpl.values = {0.0};  // the flight fails
  std::vector<std::string> focusAtRound;
  onBattle([&](Form& w) {
    // Records the focus before the first key, because Enter fights only when the focus is on that
    // command. The digit then goes in as a typed character, and the second Enter judges it.
    auto fightByKeys = [&](char32_t digit) {
      focusAtRound.push_back(w.focus);
      EXPECT_TRUE(pressKey(w, key::Enter));  // 問題と戦う
      EXPECT_TRUE(typeChar(w, digit));
      EXPECT_TRUE(pressKey(w, key::Enter));  // judged
    };
    fightByKeys(U'9');  // wrong
    focusAtRound.push_back(w.focus);
    clickControl(w, pracw::Command3);  // caught
    focusAtRound.push_back(w.focus);
    clickControl(w, pracw::Command2);  // a meal, the bag left with Escape
    focusAtRound.push_back(w.focus);
    pressKey(w, key::Enter);
    // The meal started a new round at 30 seconds, so six ticks of 5 bring the clock to 0.
    tick(w, 6);  // time is up while answering
    fightByKeys(U'2');
  });
  auto okByEnter = [this] {
    host.then("clickw", [this](Form& c) {
      seen.push_back({battle()["msg1"].caption, battle()["msg2"].caption});
      EXPECT_EQ(c.focus, "Command1");
      EXPECT_TRUE(pressKey(c, key::Enter));
    });
  };
  // The queue follows the order in which windows open: wrong answer, failed flight, the bag, the
  // scolding for the meal, the time-out and the right answer. A window added to or dropped from a
  // round has to be matched here.
  okByEnter();
  okByEnter();
  host.then("itemw", [](Form& item) { EXPECT_TRUE(pressKey(item, key::Escape)); });
  okByEnter();
  okByEnter();
  okByEnter();
  FightMonster(g, 1, 1);
  // An empty script proves that every queued window really opened; a skipped round would leave its
  // action behind.
  EXPECT_TRUE(host.script.empty());
  EXPECT_EQ(focusAtRound, std::vector<std::string>(5, pracw::Command1));
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[4].first, "せいかい！");
  EXPECT_FALSE(battle().shown);
}

// The battle window must be answered: its close box does nothing.
TEST_F(BattleTest, TheBattleWindowsCloseBoxDoesNothing) {
  bool stillOpen = false;
  onBattle([&](Form& w) {
    closeFromOutside(w, 0);
    // Read before the answer, because winning closes the window anyway.
    stillOpen = w.shown;
    Answer("2")(w);
  });
  ok();
  EXPECT_NO_THROW(FightMonster(g, 1, 1));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(g.hero.heroExp, 110);
}

struct ClockCase {
  int limit;
  std::vector<std::string> shown;  // ato after each tick, to the time-out
  int warnedAtTick;                // 1 = the first
};

class BattleClock : public BattleTest, public ::testing::WithParamInterface<ClockCase> {};

// The limit comes from a monster file written for the case. The tick that reaches 0 also judges
// the round, so it is kept out of the loop and the count of OK windows is taken just before it.
TEST_P(BattleClock, CountsDownInFivesWarnsBelowSixteenAndTimesOut) {
  const ClockCase& c = GetParam();
  MonsterPlan plan;
  plan.timeLimit = c.limit;
  writeMonster(1, plan);
  std::vector<std::string> ato;
  std::vector<int> warnings;
  int clickwsBeforeTimeUp = -1;
  onBattle([&](Form& w) {
    // Stops one entry short of the table, leaving the final 0 to the tick after the loop.
    for (std::size_t i = 0; i + 1 < c.shown.size(); ++i) {
      tick(w);
      ato.push_back(w[pracw::ato].caption);
      warnings.push_back(host.soundImpl.count("load " + g.dirs.soundDir + "warning.wav"));
    }
    clickwsBeforeTimeUp = shown("clickw");
    tick(w);  // the time runs out
    ato.push_back(w[pracw::ato].caption + "");
    Answer("2")(w);
  });
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(ato.back(), " " + std::to_string(c.limit) + " 秒");  // a fresh round after the time-out
  // The caption 0 cannot be read here: by the time the last tick returns, the judgement is over
  // and a new round shows the full limit, as just checked. The entry is replaced so that the whole
  // list can be compared with the table.
  ato.back() = " 0 秒";
  EXPECT_EQ(ato, c.shown);
  // The warning is loaded once, at the first reading below 16, and later ticks must leave the
  // count at 1.
  for (std::size_t i = 0; i < warnings.size(); ++i) EXPECT_EQ(warnings[i], int(i) + 1 >= c.warnedAtTick ? 1 : 0) << "tick " << i + 1;
  EXPECT_EQ(clickwsBeforeTimeUp, 0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "まだできないのかよ！！");
  EXPECT_EQ(g.hero.heroHp, 35);
  EXPECT_GE(count("halt 2"), 1);  // the warning stopped
}

// From 32 the clock reads 27, 22, 17 and 12, so the warning comes at tick 4, and the step from 2
// stops at 0 instead of going to -3. From 30 it comes at 15 on tick 3, and from 20 on the very
// first tick.
INSTANTIATE_TEST_SUITE_P(Battle, BattleClock,
                         ::testing::Values(ClockCase{30, {" 25 秒", " 20 秒", " 15 秒", " 10 秒", " 5 秒", " 0 秒"}, 3},
                                           ClockCase{32, {" 27 秒", " 22 秒", " 17 秒", " 12 秒", " 7 秒", " 2 秒", " 0 秒"}, 4},
                                           ClockCase{20, {" 15 秒", " 10 秒", " 5 秒", " 0 秒"}, 1}));

struct EncounterCase {
  const char* name;
  int digit, encounterFlag;
  double r1, r2;
  int slot;  // 0: no monster
};

class Encounters : public BattleTest, public ::testing::WithParamInterface<EncounterCase> {};

// Every cell of the map gets the same digit, so the hero's place does not matter. The two draws
// are supplied in order, and the fallback of 0.5 serves whatever else asks for a random number
// during the fight.
TEST_P(Encounters, TheCellDigitAndTwoDrawsDecide) {
  const EncounterCase& c = GetParam();
  test::MapPlan field;
  field.encounter = std::to_string(c.encounterFlag) + ",1,2,3,4";
  std::string row;
  for (int x = 1; x <= 20; ++x) row += std::to_string(c.digit) + (x < 20 ? "," : "");
  field.grid = std::vector<std::string>(12, row);
  writeMap("50", field);
  startOn("50", 10, 6);
  host.randomImpl.values = {c.r1, c.r2};
  host.randomImpl.fallback = 0.5;
  // A fight is scripted only when a monster is due; otherwise the unused actions would stay in the
  // queue.
  if (c.slot) {
    onBattle(Answer("2"));
    ok();
  }
  // Starting from 10 shows that meeting a monster advances its slot's problem number, which wraps
  // to 1. Slot 0 means no monster, so slot 1 stands in for it here.
  g.pacing.nextProblem[c.slot ? c.slot : 1] = 10;
  TryEncounter(g);
  EXPECT_EQ(shown("pracw"), c.slot ? 1 : 0);
  if (c.slot) {
    EXPECT_EQ(g.battle.monsterSlot, c.slot);
    EXPECT_EQ(g.battle.problemNo, 1);  // 10 wrapped to 1
    EXPECT_EQ(g.battle.loadedMonsters[c.slot], std::to_string(c.slot));
  }
  // With encounters on, both draws are used even when no monster comes; with them off, neither is
  // touched.
  EXPECT_EQ(host.randomImpl.values.size(), c.encounterFlag == 1 ? 0u : 2u);
}

// The second draws are written as sevenths to sit at the edges. For digit 4 with a first draw of
// 0.5, 2.5/7 brings nothing while 3.0/7 brings slot 3. Draws of exactly 1.0 must still give a
// valid slot.
INSTANTIATE_TEST_SUITE_P(
    Battle, Encounters,
    ::testing::Values(EncounterCase{"digit0_highest_draw_brings_slot1", 0, 1, 0.99, 6.0 / 7, 1},
                      EncounterCase{"digit0_v1_plus_k4_is_no_monster", 0, 1, 0.99, 4.99 / 7, 0},
                      EncounterCase{"digit1_is_slot1_too", 1, 1, 0.99, 0.999, 1},
                      EncounterCase{"digit4_v3_k2_is_no_monster", 4, 1, 0.5, 2.5 / 7, 0},
                      EncounterCase{"digit4_v3_k3_brings_slot3", 4, 1, 0.5, 3.0 / 7, 3},
                      EncounterCase{"digit9_v9_brings_slot4", 9, 1, 0.999, 0.0, 4},
                      EncounterCase{"draws_at_their_upper_bound_stay_in_range", 9, 1, 1.0, 1.0, 4},
                      EncounterCase{"no_encounters_on_this_map", 9, 0, 0.999, 0.999, 0}),
    [](const ::testing::TestParamInfo<EncounterCase>& info) { return std::string(info.param.name); });

struct FlightCase {
  const char* name;
  double draw;
  int heroLevel;  // against monster 1
  bool escapes;
};

class Flight : public BattleTest, public ::testing::WithParamInterface<FlightCase> {};

// A successful flight ends the battle after one OK window with no judgement in it. A failed one
// costs 5 HP and starts a new round, so the script then has to win to let FightMonster return, and
// a second OK window is queued.
TEST_P(Flight, SucceedsAboveSixOnlyAgainstAWeakerMonster) {
  const FlightCase& c = GetParam();
  g.hero.heroLevel = c.heroLevel;
  host.randomImpl.values = {c.draw};
  std::string prompt;
  bool commandsAfter = false;
  onBattle([&](Form& w) {
    clickControl(w, pracw::Command3);
    prompt = w[pracw::lmado].caption;
    if (!c.escapes) {
      commandsAfter = w[pracw::Command1].visible && w[pracw::Command2].visible && w[pracw::Command3].enabled;
      Answer("2")(w);
    }
  });
  ok();
  if (!c.escapes) ok();
  const int hp = g.hero.heroHp, gold = g.hero.heroGold;
  FightMonster(g, 1, 1);
  if (c.escapes) {
    EXPECT_EQ(prompt, "たろう は問題を解かずに逃げ出しました。");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "");  // no judgement, only the OK window
    EXPECT_EQ(g.hero.heroHp, hp);
    EXPECT_EQ(g.hero.heroGold, gold);
    EXPECT_EQ(effects(), (std::vector<std::string>{"6", "14"}));
  } else {
    EXPECT_EQ(prompt, " コマンドを選択して下さい。");  // a new round after the mockery
    EXPECT_TRUE(commandsAfter);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "逃げられるわけないだろう！！");
    // The refusal is seen only beside the OK window, which is why it comes from prompts; the
    // caption read after the click already belongs to the new round.
    EXPECT_EQ(prompts[0], "たろう は逃げられない。");
    EXPECT_EQ(g.hero.heroHp, hp - 5);
  }
  EXPECT_FALSE(battle().shown);
}

// The limit lies between 0.599 and 0.6 for a level 2 hero against monster 1. A hero of level 1 is
// only equal to that monster, so even 0.99 fails.
INSTANTIATE_TEST_SUITE_P(Battle, Flight,
                         ::testing::Values(FlightCase{"seven_escapes", 0.6, 2, true},
                                           FlightCase{"six_is_caught", 0.599, 2, false},
                                           FlightCase{"ten_at_the_upper_bound_escapes", 1.0, 2, true},
                                           FlightCase{"monster_equal_to_level_never_lets_go", 0.99, 1, false}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

struct DefeatCase {
  const char* name;
  int gold, savedGold;
};

class Defeat : public BattleTest, public ::testing::WithParamInterface<DefeatCase> {};

// The hero has 5 HP and a wrong answer costs 5, so the first judgement is the defeat. The hero
// comes back with 1 HP, already shown in the battle window while the notice stands over it.
TEST_P(Defeat, TheHeroWakesInTownWithOneHpAndTheRecordedGold) {
  const DefeatCase& c = GetParam();
  g.hero.heroHp = 5;
  g.hero.heroGold = c.gold;
  g.hero.savedGold = c.savedGold;
  g.hero.travelMode = 2;
  // The step that met the monster went onto an entry of another map.
  g.flags.mapChange = 1;
  // Left set on purpose: if the defeat did not clear the entry and the pending map change, the
  // hero would be carried on to that other map instead of the town.
  g.map.entryX = 3;
  g.map.entryY = 4;
  Twips battlePlace, deadPlace;
  std::string hpShown;
  onBattle([&](Form& w) {
    battlePlace = w.place;
    Answer("9")(w);
  });
  ok();
  host.then("deadw", [&](Form& d) {
    deadPlace = d.place;
    defeatLine = d["Label1"].caption;
    hpShown = battle()[pracw::hp].caption;
    EXPECT_EQ(d[deadw::Picture1].picture->screen().at(3, 3), test::kPortraitOnRed);
    EXPECT_FALSE(pressKey(d, key::Escape));  // Esc does not close it
    clickControl(d, deadw::Command1);
  });
  FightMonster(g, 1, 1);
  EXPECT_EQ(defeatLine, "たろう は力尽きてしまいました");
  EXPECT_EQ(hpShown, "1");
  // The notice is centred on the battle window. Across, (9000 - 4365) / 2 is 2317 in whole
  // numbers; down, (7065 - 945) / 2 is 3060.
  EXPECT_EQ(deadPlace.left, battlePlace.left + (9000 - 4365) / 2);
  EXPECT_EQ(deadPlace.top, battlePlace.top + (7065 - 945) / 2);
  EXPECT_EQ(g.hero.heroHp, 1);
  // Gold is set back to the recorded sum, not reduced, so 500 falls to 300 and 100 rises to 300.
  // Experience and level stay as they were.
  EXPECT_EQ(g.hero.heroGold, c.savedGold);
  EXPECT_EQ(g.hero.heroExp, 100);
  EXPECT_EQ(g.hero.heroLevel, 5);
  EXPECT_EQ(g.hero.travelMode, 1);
  EXPECT_EQ(g.pos.mapName, "101");
  EXPECT_EQ(g.flags.mapChange, 101);
  EXPECT_EQ(std::make_pair(g.pos.heroX, g.pos.heroY), std::make_pair(19, 6));
  EXPECT_EQ(std::make_pair(g.pos.prevX, g.pos.prevY), std::make_pair(19, 6));
  EXPECT_EQ(std::make_pair(g.map.entryX, g.map.entryY), std::make_pair(0, 0));
  EXPECT_FALSE(battle().shown);
  EXPECT_EQ(effects(), (std::vector<std::string>{"6", "24", "12"}));
}

INSTANTIATE_TEST_SUITE_P(Battle, Defeat,
                         ::testing::Values(DefeatCase{"gold_earned_since_the_record_is_lost", 500, 300},
                                           DefeatCase{"gold_spent_since_the_record_comes_back", 100, 300}),
                         [](const ::testing::TestParamInfo<DefeatCase>& info) { return std::string(info.param.name); });

// Two rounds end badly after a half-typed answer, so leftovers would have two chances to survive.
// Besides the code string, the drawn answer box, the fraction stage and the cursor column must all
// be back at their start, or the final 2 would be added to the old input.
TEST_F(BattleTest, ATimeOutWhileTypingLeavesNothingForTheNextRound) {
  host.randomImpl.values = {0.0};  // the flight fails
  std::string codesAfter;
  bool boxClean = false;
  onBattle([&](Form& w) {
    clickControl(w, pracw::Command1);
    typeOnKeypad(w, "1k2");
    tick(w, 6);                         // the time runs out while typing
    clickControl(w, pracw::Command3);   // then a flight that fails
    codesAfter = g.notation.typedCodes;
    boxClean = g.notation.canvas.kaitouw->screen() == Surface(281, 89, kBlack) && g.notation.fracStage == 0 &&
               g.notation.cursorCol == 0;
    Answer("2")(w);
  });
  ok();
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(codesAfter, "");
  EXPECT_TRUE(boxClean);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].first, "せいかい！");  // "2" alone was judged
}

// Six ticks use up the 30 seconds and two more follow while the bag is open. The clock must wait
// at 0 and no OK window may open over the bag; the time-out is judged after the bag closes. Losing
// only 5 HP shows that the extra ticks did not judge again.
TEST_F(BattleTest, ATimeOutWhileTheBagIsOpenIsJudgedOnceWhenItCloses) {
  g.bag.foodBag[1] = 1;
  std::vector<std::string> whileOpen;
  onBattle([&](Form& w) { clickControl(w, pracw::Command2); Answer("2")(w); });
  host.then("itemw", [&](Form& item) {
    tick(battle(), 8);  // past the time-out, and on
    whileOpen = host.modalShown;
    whileOpen.push_back(battle()[pracw::ato].caption);
    g.host.close(item);
  });
  ok();
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(whileOpen, (std::vector<std::string>{"pracw", "itemw", " 0 秒"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "まだできないのかよ！！");  // the time-out, not the scolding for a meal
  EXPECT_EQ(g.hero.heroHp, 35);
  EXPECT_EQ(shown("clickw"), 2);
  EXPECT_FALSE(battle()[pracw::Timer1].enabled);
}

// Closing the bag counts as the round even though nothing was eaten. Three ticks had brought the
// clock to 15, and the new round starts at 30 again. Unlike a wrong answer or a time-out, the
// scolding takes no HP.
TEST_F(BattleTest, AMealCostsTheRoundButNotTheTime) {
  g.bag.foodBag[1] = 1;
  std::string clockAfter;
  onBattle([&](Form& w) {
    tick(w, 3);
    clickControl(w, pracw::Command2);
    clockAfter = w[pracw::ato].caption;
    Answer("2")(w);
  });
  host.then("itemw", [&](Form& item) { g.host.close(item); });
  ok();
  ok();
  FightMonster(g, 1, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("なにをやっているんだ！！"), std::string("ちゃんと答えろよ")));
  EXPECT_EQ(clockAfter, " 30 秒");
  EXPECT_EQ(g.hero.heroHp, 40);
}

TEST_F(BattleTest, HelpOpensTheContentsWhileTheClockRuns) {
  bool timerOn = false;
  onBattle([&](Form& w) {
    clickControl(w, pracw::Command4);
    // Read straight after the help call, so it shows that asking for help did not pause the
    // countdown.
    timerOn = w[pracw::Timer1].enabled;
    EXPECT_FALSE(pressKey(w, key::Escape));  // Esc does not close the battle
    Answer("2")(w);
  });
  ok();
  FightMonster(g, 1, 1);
  ASSERT_EQ(host.helpCalls.size(), 1u);
  EXPECT_EQ(host.helpCalls[0].first, HelpCommand::Contents);
  EXPECT_TRUE(timerOn);
}

// A slot keeps its monster between battles and is read again only when the map's name for it
// differs from the one loaded. With the file gone, the second fight can succeed only from the
// slot; renaming slot 1 to monster 7 forces a read. Experience goes from 100 to 110, 120 and then
// 170 with the richer reward.
TEST_F(BattleTest, ASlotIsReadOnlyWhenTheMapNamesAnotherMonster) {
  onBattle(Answer("2"));
  ok();
  FightMonster(g, 1, 1);
  dir.remove("MON21/MON1.DAT");  // loaded already: not read again
  onBattle(Answer("2"));
  ok();
  FightMonster(g, 1, 2);
  EXPECT_EQ(g.hero.heroExp, 120);
  MonsterPlan richer;
  richer.rewardExp = 50;
  writeMonster(7, richer);
  g.map.areaMonsters[1] = "7";
  onBattle(Answer("2"));
  ok();
  FightMonster(g, 1, 1);
  EXPECT_EQ(g.hero.heroExp, 170);
  EXPECT_EQ(g.battle.loadedMonsters[1], "7");
  EXPECT_EQ(battle()[pracw::mp].picture->screen().at(1, 1), test::MonsterCellColor(7, 0));
}

TEST_F(BattleTest, NextProblemWrapsFromTenToOne) {
  const std::pair<int, int> cases[] = {{0, 1}, {9, 10}, {10, 1}};
  for (auto [before, after] : cases) {
    g.pacing.nextProblem[2] = before;
    EXPECT_EQ(AdvanceNextProblem(g, 2), after);
    EXPECT_EQ(g.pacing.nextProblem[2], after);
  }
  // Slot 5 lies past the four monsters a map names and gives 0 instead of a problem number.
  EXPECT_EQ(AdvanceNextProblem(g, 5), 0);
}

}  // namespace
}  // namespace nomorika
