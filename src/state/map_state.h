#pragma once
// The model of the current map and the animation of its figures.
#include <array>
#include <string>

namespace nomorika {

constexpr int kMapWidth = 20, kMapHeight = 12;  // cells; per-cell tables also have index 0
constexpr int kMapEvents = 4, kWaypoints = 8, kStoreGoods = 8, kMapEntries = 4, kMapChests = 6;
constexpr int kCellPixels = 32;
constexpr int kMaxEventKind = 18;  // the figure table ends with the figures of kind 18

// A table over the cells, indexed [x][y] with x 0..20 and y 0..12.
template <class T>
using CellTable = std::array<std::array<T, kMapHeight + 1>, kMapWidth + 1>;

inline bool InCellTable(int x, int y) { return x >= 0 && x <= kMapWidth && y >= 0 && y <= kMapHeight; }

struct MapState {
  // The cells and the tables laid over them.
  CellTable<std::string> mapCell;
  CellTable<int> entryAt{}, chestAt{}, eventAt{}, heroMark{};

  // The header of the current map.
  int eastMap = 0, westMap = 0, northMap = 0, southMap = 0;
  std::string mapTitle;
  int exitX = 0, exitY = 0;
  int encounterFlag = 0;
  std::array<std::string, 5> areaMonsters;  // 1..4

  // Entries 1..4.
  std::array<int, kMapEntries + 1> entryMap{}, entryToX{}, entryToY{};

  // Events 1..4 and the store's goods.
  std::array<std::string, kMapEvents + 1> eventKind;
  std::array<std::array<std::string, kMapEvents + 1>, 3> eventText;  // [line 1..2][event]
  std::array<std::array<int, kMapEvents + 1>, kWaypoints + 1> eventPathX{}, eventPathY{};  // [k][event]
  std::array<int, kMapEvents + 1> eventStep{};
  std::array<int, kStoreGoods + 1> storeStock{};

  // Animation of the figures.
  int heroFrame = 1;
  int eventFrame = 1;
  int eventTurn = 0;
  bool wasInactive = false;  // the last timer tick found the main window inactive

  // Changing maps and walking.
  int entryX = 0, entryY = 0;  // where the next map places the hero; 0 = keep his coordinates
  int footstepToggle = 1;
  std::string musicMap;  // the map whose area music was chosen last
  int stepCount = 0;     // steps since the last encounter test
  int bagAction = 1;     // the bag window's chosen action; a new map starts it afresh
  int finaleDone = 0;    // 1 once the final sequence has run to its end
};

}  // namespace nomorika
