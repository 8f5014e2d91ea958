#pragma once
// The records of the hero and the adventure. Tables are indexed from 1 like the data files;
// index 0 is spare working space unless a comment says otherwise.
#include <array>
#include <cstdint>
#include <string>

namespace nomorika {

constexpr int kTrue = -1;
constexpr int kFalse = 0;

struct HeroRecord {
  std::string heroName;  // at most 8 characters; an odd-length name carries one trailing blank
  int heroLevel = 0;     // 1..30
  int heroHp = 0;
  std::int32_t heroExp = 0;
  std::int32_t heroGold = 0;
  int travelAbility = 0;  // 0..3
  int travelMode = 0;     // 1 on foot .. 4
  std::int32_t savedGold = 0;  // gold when the book was last read or recorded (not stored)
};

struct PositionRecord {
  std::string mapName;  // a map number as text, "101"
  std::int32_t heroX = 0, heroY = 0;
  std::int32_t prevX = 0, prevY = 0;
  int heroDir = 0;  // 1 west, 2 east, 3 north, 0 south
  std::string townMap;
};

struct Bag {
  std::array<int, 9> foodBag{};   // slots 1..8
  std::array<int, 9> itemBag{};   // slots 1..8
  std::array<int, 5> crests{};    // slots 1..4
};

constexpr int kMaxChests = 100;
struct Chests {
  std::array<int, kMaxChests + 1> chestKind{};
  std::array<int, kMaxChests + 1> chestContent{};
  std::array<int, kMaxChests + 1> chestState{};  // -1 opened, 0 closed, above 0 locked
  int chestCount = 0;
};

// What the book list shows for an empty book.
inline const char* const kUnregistered = "未登録";

// How an adventure is played: its problem level (1 初級, 2 中級, 3 上級) and the setup screen's
// frequency, the scroll bar's value (1 少ない .. 9 多い). 0 where it is not known.
struct BookSettings {
  int level = 0;
  int frequency = 0;
  bool operator==(const BookSettings&) const = default;
};

struct BookChoice {
  std::array<std::string, 9> slotNames;  // 1..8
  int slotIndex = 0;                     // 0 = none chosen
  BookSettings played;                   // what the adventure was started with; kept beside the book
  // What the last chosen book's settings put on the setup screen, and what stood there before,
  // so that choosing another book puts back whatever the pupil has not changed since.
  BookSettings restored, beforeRestore;
};

constexpr int kMonsterFiles = 34;
struct Pacing {
  int encounterSteps = 0;
  std::array<int, kMonsterFiles + 1> nextProblem{};  // 1..34, each 0..10
};

struct Messages {
  std::array<std::string, 14> msgLines;  // 1..13
  int msgLineCount = 0;
  int yesNoAnswer = 0;
};

struct ControlFlags {
  int commandBusy = 0;
  int mapPaused = kFalse;
  int endingMode = 0;
  int keyArmed = 0;
  int mapAnimating = 0;
  int mapChange = 0;
};

}  // namespace nomorika
