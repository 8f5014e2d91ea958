#pragma once
// The data directories and the static tables read once at start-up.
#include <array>
#include <cstdint>
#include <string>

namespace nomorika {

struct Directories {
  std::string appDir;  // the game's own files; always ends in '/'
  std::string tableDir;  // the game's DATA2: the tables and the ending's words, only read
  std::string dataDir;   // the books and the learning record: DATA2 unless kept elsewhere
  std::string mapDir, monDir, graDir, soundDir;
  std::string helpFile;
};

constexpr int kMaxFoods = 31, kMaxItems = 31, kMaxLevels = 50, kTopLevel = 30;
constexpr int kMaxTileRecords = 100, kMaxTileCode = 120, kMaxFigures = 50, kMaxMonsterPictures = 65,
              kMaxGlyphs = 41;

// The cell grids of the picture strips, in cells (32 x 32 pixels; glyphs 8 x 16): a coordinate
// table may only name a cell inside them, and the strips are at least this large.
constexpr int kTileStripCols = 16, kTileStripRows = 4;
constexpr int kFigureStripCols = 16, kFigureStripRows = 2;
constexpr int kMonsterStripCols = 16, kMonsterStripRows = 4;
constexpr int kGlyphStripCols = 37, kGlyphStripRows = 1;

struct Tables {
  std::array<std::string, kMaxFoods + 1> foodName;
  std::array<int, kMaxFoods + 1> foodPrice{}, foodHeal{};
  std::array<std::string, kMaxItems + 1> itemName;
  std::array<int, kMaxLevels + 2> levelMaxHp{};
  std::array<std::int32_t, kMaxLevels + 2> levelExp{};
  int levelCount = 0;  // the levels LEVEL.DAT gives; 0 until the tables are read
  std::array<int, kMaxTileRecords + 1> tileCodes{};
  std::array<int, kMaxTileCode + 1> tileCol{}, tileRow{};
  std::array<int, kMaxFigures + 1> figureCol{}, figureRow{};
  std::array<std::int32_t, kMaxMonsterPictures + 1> monsterTileCol{}, monsterTileRow{};
  std::array<std::int32_t, kMaxGlyphs> glyphCol{}, glyphRow{};  // glyphs 0..40
  bool read = false;  // all eight files read
};

struct Game;
// Sets the directories and the help file from appDir (dataDir only when it is not set yet).
void SetDirectories(Game& g);
// Sets the directories, then reads the eight table files.
// Throws DataError naming the file and line when one is missing or malformed, or names a
// strip cell outside its strip's grid.
void LoadTables(Game& g);
// Reads the table files unless they have been read (the directories set already): the setup
// screen needs none of them, so they are read after it is on screen or when first needed.
void EnsureTables(Game& g);

}  // namespace nomorika
