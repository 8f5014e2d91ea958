#pragma once
// The time a pupil needs for one problem: reading it, thinking as its family of problem asks,
// and typing the shortest right answer on the keypad, rounded up to the battle timer's 5 s and
// never below 30 s. mongen writes these limits into the monster files and formcheck holds the
// files to them; content/problems/README.md states the model with its constants.
#include <string>
#include <vector>

namespace mongen {

// Reading: per character of the instruction, and per code of the notation (read, copied to
// paper and worked through: a longer problem takes longer at every step). Typing: per press of
// a key or a button. Times are kept in tenths of a second.
constexpr int kTenthsPerTextChar = 2, kTenthsPerNotationCode = 20, kTenthsPerPress = 40;
// The battle timer counts down in 5 s ticks and sounds its warning below 16 s: from 30 s on,
// the warning never sounds in the first ten seconds.
constexpr int kTimerTick = 5, kShortestLimit = 30;

enum class Family { Value, Expression, Factorisation, Equation, Inequality, Quadratic, Pair, Function };

struct FamilyThinking {
  Family family;
  const char* name;  // what the pupil is asked, for the reader of a report
  int seconds;
};
// The thinking time of each family, one row per family.
const std::vector<FamilyThinking>& ThinkingTimes();
const FamilyThinking& Thinking(Family f);

// The family of a problem, from what it shows and its first right answer (notation codes, the
// comma as "," or as the files' "q").
Family FamilyOf(const std::string& text, const std::string& notation, const std::string& rightAnswer);

// The keypad presses that type the codes: every code has its key, so a fraction costs its three
// "k" and a root its two "r".
int KeyPresses(const std::string& codes);

struct TimeNeed {
  Family family = Family::Value;
  std::string shortest;  // the shortest right answer
  int presses = 0;       // its keys, Enter, and the click on 問題と戦う
  int readingTenths = 0, thinkingTenths = 0, typingTenths = 0;
  int limit = 0;  // seconds, as the file gives it
  // "reading 7.4 s + thinking 25 s (an equation) + typing 6 presses 24 s = 56.4 s"
  std::string sum() const;
};

// The time limit the problem needs. The text is UTF-8; the notation may end with the end code.
// With no right answer, typing counts Enter and the click alone.
TimeNeed NeededTime(const std::string& text, const std::string& notation, const std::vector<std::string>& rightAnswers);

}  // namespace mongen
