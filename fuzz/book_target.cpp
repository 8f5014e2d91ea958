// Adventure books: the first byte chooses whether the rest is SAVE1.DAT or TAKARA1.DAT (the
// other stays well formed). Whatever ReadBook accepts keeps the hero on the map, the level in
// its table, HP between 0 and the level's maximum, the bag within the food and item tables, each crest in its own slot, the travel
// ability 0..3 and every chest's kind, content and state usable; recorded with SaveBook and read
// again, it gives the same hero, position, bag, crests and chests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/datafile.h"
#include "fuzz_support.h"
#include "state/books.h"

using namespace nomorika;
using namespace nomorika::fuzz;

namespace {

constexpr const char* kFiles[] = {"DATA2/SAVE1.DAT", "DATA2/TAKARA1.DAT"};

void RequireSound(const Game& g) {
  Require(g.hero.heroLevel >= 1 && g.hero.heroLevel <= kTopLevel, "level " + std::to_string(g.hero.heroLevel));
  Require(g.hero.heroHp >= 0 && g.hero.heroHp <= g.tables.levelMaxHp[std::size_t(g.hero.heroLevel)],
          "HP " + std::to_string(g.hero.heroHp) + " at level " + std::to_string(g.hero.heroLevel));
  Require(g.pos.heroX >= 1 && g.pos.heroX <= kMapWidth && g.pos.heroY >= 1 && g.pos.heroY <= kMapHeight,
          "hero at (" + std::to_string(g.pos.heroX) + ", " + std::to_string(g.pos.heroY) + ")");
  for (int i = 1; i <= 8; ++i) {
    Require(g.bag.foodBag[i] >= 0 && g.bag.foodBag[i] <= kMaxFoods, "food " + std::to_string(g.bag.foodBag[i]));
    Require(g.bag.itemBag[i] >= 0 && g.bag.itemBag[i] <= kMaxItems, "item " + std::to_string(g.bag.itemBag[i]));
  }
  Require(g.hero.travelAbility >= 0 && g.hero.travelAbility <= 3, "travel ability " + std::to_string(g.hero.travelAbility));
  for (int i = 1; i <= 4; ++i)
    Require(g.bag.crests[i] == 0 || g.bag.crests[i] == 22 + i,
            "crest " + std::to_string(g.bag.crests[i]) + " in slot " + std::to_string(i));
  Require(g.chests.chestCount >= 0 && g.chests.chestCount <= kMaxChests, "chest count " + std::to_string(g.chests.chestCount));
  for (int k = 1; k <= g.chests.chestCount; ++k) {
    const int kind = g.chests.chestKind[k], content = g.chests.chestContent[k], state = g.chests.chestState[k];
    const bool contentFits = kind == 9 || (kind == 1 && content >= 0) || (kind == 2 && content >= 1 && content <= kMaxItems) ||
                             (kind == 3 && content >= 1 && content <= kMaxFoods);
    Require(contentFits && state >= -1 && state <= 4,
            "chest " + std::to_string(k) + ": " + std::to_string(kind) + "," + std::to_string(content) + "," + std::to_string(state));
  }
}

struct Book {
  std::string name;
  HeroRecord hero;
  PositionRecord pos;
  Bag bag;
  Chests chests;
};

Book Read(Game& g) {
  g.hero = {};
  g.pos = {};
  g.bag = {};
  g.chests = {};
  Book b;
  b.name = ReadBook(g, "1");
  b.hero = g.hero;
  b.pos = g.pos;
  b.bag = g.bag;
  b.chests = g.chests;
  return b;
}

bool HasCarriageReturn(const Book& b) {
  for (const std::string* t : {&b.name, &b.pos.mapName, &b.pos.townMap})
    if (t->find('\r') != std::string::npos) return true;
  return false;
}

void RequireSame(const Book& a, const Book& b) {
  Require(a.name == b.name, "the name \"" + a.name + "\" read back as \"" + b.name + "\"");
  Require(a.hero.heroLevel == b.hero.heroLevel && a.hero.heroHp == b.hero.heroHp && a.hero.heroExp == b.hero.heroExp &&
              a.hero.heroGold == b.hero.heroGold && a.hero.travelAbility == b.hero.travelAbility &&
              a.hero.travelMode == b.hero.travelMode,
          "the hero read back otherwise");
  Require(a.pos.mapName == b.pos.mapName && a.pos.heroX == b.pos.heroX && a.pos.heroY == b.pos.heroY &&
              a.pos.townMap == b.pos.townMap,
          "the position read back otherwise: map \"" + a.pos.mapName + "\" as \"" + b.pos.mapName + "\", town \"" +
              a.pos.townMap + "\" as \"" + b.pos.townMap + "\"");
  Require(a.bag.foodBag == b.bag.foodBag && a.bag.itemBag == b.bag.itemBag && a.bag.crests == b.bag.crests,
          "the bag read back otherwise");
  Require(a.chests.chestCount == b.chests.chestCount, "the chests read back otherwise");
  for (int k = 1; k <= a.chests.chestCount; ++k)
    Require(a.chests.chestKind[k] == b.chests.chestKind[k] && a.chests.chestContent[k] == b.chests.chestContent[k] &&
                a.chests.chestState[k] == b.chests.chestState[k],
            "chest " + std::to_string(k) + " read back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzGame* fg = new FuzzGame;  // kept for the whole run
  const std::string file = kFiles[data[0] % std::size(kFiles)];
  WriteScratch(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  Game& g = fg->g;
  Book first;
  bool read = true;
  try {
    first = Read(g);
    RequireSound(g);
  } catch (const DataError& e) {
    read = false;
    Require(e.file == file.substr(file.find('/') + 1), "a fault of " + file + " blamed on " + e.file);
  }
  if (read) {
    Require(ReadBookName(g, 1) == first.name, "the book list shows another name than the book");
    g.hero.heroName = first.name;
    const std::string saveBefore = ScratchBytes("DATA2/SAVE1.DAT"), chestsBefore = ScratchBytes("DATA2/TAKARA1.DAT");
    if (SaveBook(g, "1")) {
      try {
        RequireSame(first, Read(g));
      } catch (const DataError& e) {
        Broken(std::string("a recorded book is refused: ") + e.what());
      }
    } else {
      // The reader still takes a carriage return inside a text, which the writer cannot
      // store; such a book is not recorded, and must at least stay as it was.
      Require(HasCarriageReturn(first), "a book that was read could not be recorded");
      Require(ScratchBytes("DATA2/SAVE1.DAT") == saveBefore && ScratchBytes("DATA2/TAKARA1.DAT") == chestsBefore,
              "a book that was not recorded changed");
    }
    WriteScratch("DATA2/SAVE1.DAT", DefaultFile("DATA2/SAVE1.DAT"));
    WriteScratch("DATA2/TAKARA1.DAT", DefaultFile("DATA2/TAKARA1.DAT"));
  } else {
    WriteScratch(file, DefaultFile(file));
  }
  return 0;
}
