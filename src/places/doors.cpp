// Doors open for a key good enough for their lock; the gate opens for all four crests. Keys
// are never used up, so every step onto a door asks again.
#include "places/doors.h"

#include "map/map_file.h"
#include "places/place_texts.h"
#include "sound/sound.h"
#include "state/game.h"

namespace nomorika {

namespace {

const char* KeyPrefix(int level) {
  switch (level) {
    case 1: return "銀の";
    case 2: return "金の";
    case 3: return "魔法の";
    default: return "";
  }
}

}  // namespace

void DoorEvent(Game& g) {
  PositionRecord& pos = g.pos;
  if (!InCellTable(pos.heroX, pos.heroY)) return;
  const int lock = CellDigitOf(g.map.mapCell[pos.heroX][pos.heroY]);
  const int doorX = pos.heroX, doorY = pos.heroY;
  pos.heroX = pos.prevX;
  pos.heroY = pos.prevY;
  const int key = KeyLevel(g, false);
  const std::string& name = g.hero.heroName;
  auto pass = [&] {
    PlayEffect(g, "22");
    pos.heroX = doorX;
    pos.heroY = doorY;
  };

  if (lock >= 1 && lock <= 4) {
    const std::string caption = std::string(KeyPrefix(lock)) + "鍵の扉";
    if (lock <= key) {
      ShowPages(g, {name + "は、" + KeyPrefix(key) + "鍵を使った"}, caption);
      pass();
    } else {
      ShowPages(g, {std::string(KeyPrefix(lock)) + "鍵がなければ通れません"}, caption);
    }
  } else if (lock == 5) {
    const auto& c = g.bag.crests;
    if (c[1] != 0 && c[2] != 0 && c[3] != 0 && c[4] != 0) {
      ShowPages(g, {name + "よ、よくぞ４つの紋章を集めたな", "ここを通り、最後の導師のもとへ行くのじゃ"}, "冒険の扉");
      pass();
    } else {
      ShowPages(g, {name + "よ、４つの紋章を集めてくるのじゃ"}, "冒険の扉");
    }
  }
}

}  // namespace nomorika
