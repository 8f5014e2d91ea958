#pragma once
// The battle window and its rounds: the problem presented, the hero's labels, the commands
// (fight, food, flee, help), the keypad, the round's clock, the OK window, defeat and the end.
#include <string>

namespace nomorika {

struct Game;
struct Form;
struct SlotProblem;
enum class TimePressure;
struct NotationState;
struct Tables;

// One part of a problem as a window shows it: its notation typeset into the picture named, or,
// where it has none, its text in the label named.
struct PartView {
  const std::string& codes;
  const std::string& text;
  const char *picture, *label;
};
// Shows a problem's two parts; the pictures of parts 1 and 2 are targets 1 and 2 of `st`.
void ShowProblemParts(Form& w, NotationState& st, const Tables& t, const PartView& part1, const PartView& part2);

// The battle window, loaded afresh (and wired) when it is not loaded yet.
Form& BattleWindow(Game& g);
// Loads the battle window afresh for a new battle, with the hero's name.
Form& LoadBattleWindow(Game& g);
// The problem of the current battle (monsterSlot, problemNo).
const SlotProblem& CurrentProblem(Game& g);

void PresentProblem(Game& g);
void ShowBattleStatus(Game& g);
void BeginRound(Game& g);
// A round's limit in seconds under the player's time pressure: the file's, or doubled (0 when
// there is no countdown).
int RoundLimit(int fileLimit, TimePressure pressure);
// The clock of a round without a countdown, under its heading "制限時間".
inline constexpr const char* kNoCountdown = "なし";
// Shows the battle window modally at the main window's top right; returns when it has closed.
void OpenBattle(Game& g);
void WaitForOk(Game& g);
// result: -1 defeat (back to town), 99 won, 0 fled.
void EndBattle(Game& g, int result);
void HeroDefeated(Game& g);
void SetBattleTimer(Game& g, bool on);

// The window's handlers, as the pupil reaches them.
void FightCommand(Game& g);
void FoodCommand(Game& g);
void FleeCommand(Game& g);
void KeypadKey(Game& g, const std::string& code);
void EnterKey(Game& g);
bool BattleKeyPress(Game& g, char32_t ch);
void BattleTick(Game& g);

}  // namespace nomorika
