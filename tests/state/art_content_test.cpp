// The shipped picture strips and the coordinate tables that point into them: every picture the
// map drawing asks for must exist, lie inside its strip and actually show something.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/art.h"
#include "base/datafile.h"
#include "state/tables.h"

namespace nomorika {
namespace {

const std::string kArtDir = std::string(NOMORIKA_SOURCE_DIR) + "/content/art/";
const std::string kGraDir = std::string(NOMORIKA_SOURCE_DIR) + "/content/GRA2/";
constexpr int kCell = 32;

ArtStrip readStrip(const std::string& name) { return readArtFile(kArtDir + name); }

using CellPos = std::pair<int, int>;

std::vector<CellPos> readCells(const std::string& name) {
  std::vector<CellPos> cells;
  for (const Record& r : readRecords(readTextFile(kGraDir, name))) {
    EXPECT_EQ(r.size(), 2u) << name << " line " << r.line();
    cells.emplace_back(r.integer(0, "column"), r.integer(1, "row"));
  }
  return cells;
}

bool insideStrip(const Surface& strip, CellPos c) {
  return c.first >= 0 && c.second >= 0 && (c.first + 1) * kCell <= strip.width &&
         (c.second + 1) * kCell <= strip.height;
}

// True when every pixel of the cell is black: a cell that was never drawn.
bool allBlack(const Surface& s, CellPos c) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (s.at(c.first * kCell + x, c.second * kCell + y) != kBlack) return false;
  return true;
}

bool sameCellPixels(const Surface& s, CellPos a, CellPos b) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (s.at(a.first * kCell + x, a.second * kCell + y) != s.at(b.first * kCell + x, b.second * kCell + y))
        return false;
  return true;
}

struct StripCase {
  const char* file;
  int width, height;
  bool masked;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << c.file; }

class ShippedStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(ShippedStrip, ParsesWithItsSizeAndMask) {
  const StripCase& c = GetParam();
  ArtStrip art = readStrip(c.file);
  EXPECT_EQ(art.figure.width, c.width);
  EXPECT_EQ(art.figure.height, c.height);
  if (c.masked) {
    EXPECT_EQ(art.mask.width, c.width);
    EXPECT_EQ(art.mask.height, c.height);
  } else {
    EXPECT_EQ(art.mask.width, 0) << "a ground strip is copied as it is and needs no mask";
  }
}

INSTANTIATE_TEST_SUITE_P(Art, ShippedStrip,
                         ::testing::Values(StripCase{"tiles.art", 512, 128, false},
                                           StripCase{"figures.art", 512, 64, true},
                                           StripCase{"buttons.art", 128, 32, false}),
                         [](const ::testing::TestParamInfo<StripCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(ArtTiles, EveryTileCodeHasADrawnCellInsideTheStrip) {
  ArtStrip tiles = readStrip("tiles.art");
  std::vector<int> codes;
  for (const Record& r : readRecords(readTextFile(kGraDir, "mapban.dat"))) codes.push_back(r.integer(0, "tile code"));
  std::vector<CellPos> cells = readCells("mapxy.dat");

  ASSERT_EQ(codes.size(), cells.size()) << "mapban.dat and mapxy.dat are read as a pair";
  EXPECT_LE(codes.size(), std::size_t(kMaxTileRecords));
  std::set<int> seen;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_GE(codes[i], 0);
    EXPECT_LE(codes[i], kMaxTileCode);
    EXPECT_TRUE(seen.insert(codes[i]).second) << "tile code " << codes[i] << " is listed twice";
    ASSERT_TRUE(insideStrip(tiles.figure, cells[i])) << "tile code " << codes[i];
    EXPECT_FALSE(allBlack(tiles.figure, cells[i])) << "tile code " << codes[i] << " points at an empty cell";
  }
  // Codes that are not listed fall back to cell (0, 0): it must be plain ground.
  EXPECT_FALSE(allBlack(tiles.figure, {0, 0}));
}

TEST(ArtTiles, CodesWithAMeaningOfTheirOwnHaveTheirOwnPicture) {
  std::vector<int> codes;
  for (const Record& r : readRecords(readTextFile(kGraDir, "mapban.dat"))) codes.push_back(r.integer(0, "tile code"));
  std::vector<CellPos> cells = readCells("mapxy.dat");
  ASSERT_EQ(codes.size(), cells.size());
  auto cellOf = [&](int code) -> CellPos {
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == code) return cells[i];
    ADD_FAILURE() << "tile code " << code << " has no picture";
    return {-1, -1};
  };
  // The five doors, the three kinds of special ground and the night tile each look different
  // from one another and from ordinary grass.
  const int special[] = {31, 32, 33, 34, 35, 74, 75, 80, 98};
  std::set<CellPos> distinct;
  for (int code : special) {
    CellPos c = cellOf(code);
    EXPECT_NE(c, cellOf(0)) << "tile code " << code << " looks like grass";
    EXPECT_TRUE(distinct.insert(c).second) << "tile code " << code << " shares its picture";
  }
  for (int code : {81, 82}) EXPECT_NE(cellOf(code), cellOf(0));
}

// The map shows an opened chest with the cell in the strip's last row under the closed chest.
TEST(ArtTiles, EachChestTileHasAnOpenedPictureUnderIt) {
  ArtStrip tiles = readStrip("tiles.art");
  std::vector<int> codes;
  for (const Record& r : readRecords(readTextFile(kGraDir, "mapban.dat"))) codes.push_back(r.integer(0, "tile code"));
  std::vector<CellPos> cells = readCells("mapxy.dat");
  ASSERT_EQ(codes.size(), cells.size());
  for (int chest : {70, 71}) {
    SCOPED_TRACE("tile code " + std::to_string(chest));
    CellPos closed{-1, -1};
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == chest) closed = cells[i];
    ASSERT_TRUE(insideStrip(tiles.figure, closed));
    const CellPos opened{closed.first, 3};
    EXPECT_FALSE(allBlack(tiles.figure, opened));
    EXPECT_FALSE(sameCellPixels(tiles.figure, opened, closed));
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_NE(cells[i], opened) << "tile code " << codes[i] << " uses it";
  }
}

TEST(ArtFigures, EveryFigureNumberHasADrawnMaskedCell) {
  ArtStrip figures = readStrip("figures.art");
  std::vector<CellPos> cells = readCells("ch1xy.dat");
  // Figure numbers run from 1 (hero facing south) to 50 (event kind 18, frame 2).
  ASSERT_EQ(cells.size(), std::size_t(kMaxFigures));
  for (std::size_t n = 1; n <= cells.size(); ++n) {
    CellPos c = cells[n - 1];
    ASSERT_TRUE(insideStrip(figures.figure, c)) << "figure " << n;
    EXPECT_FALSE(allBlack(figures.figure, c)) << "figure " << n << " points at an empty cell";
    EXPECT_FALSE(allBlack(figures.mask, c)) << "figure " << n << " has no drawn pixel in its mask";
    // The ground must show around a figure: the mask keeps some white.
    bool someClear = false;
    for (int y = 0; y < kCell && !someClear; ++y)
      for (int x = 0; x < kCell && !someClear; ++x)
        someClear = figures.mask.at(c.first * kCell + x, c.second * kCell + y) == kWhite;
    EXPECT_TRUE(someClear) << "figure " << n << " would cover its cell like a tile";
  }
}

TEST(ArtFigures, WalkersHaveTwoDifferentFrames) {
  ArtStrip figures = readStrip("figures.art");
  std::vector<CellPos> cells = readCells("ch1xy.dat");
  ASSERT_EQ(cells.size(), std::size_t(kMaxFigures));
  auto differ = [&](int a, int b) { return !sameCellPixels(figures.figure, cells[a - 1], cells[b - 1]); };
  // The hero on foot in each direction: 1/2 south, 3/4 west, 5/6 east, 7/8 north.
  for (int f = 1; f <= 7; f += 2) EXPECT_TRUE(differ(f, f + 1)) << "hero figures " << f << " and " << f + 1;
  // The four directions look different from one another.
  for (int a = 1; a <= 7; a += 2)
    for (int b = a + 2; b <= 7; b += 2) EXPECT_TRUE(differ(a, b)) << "hero figures " << a << " and " << b;
  // Every event kind but the sign (kind 6) steps in place.
  for (int kind = 1; kind <= 18; ++kind) {
    if (kind == 6) continue;
    int first = 2 * (kind + 6) + 1;
    EXPECT_TRUE(differ(first, first + 1)) << "event kind " << kind;
  }
}

TEST(ArtMonsters, SixtyFivePicturesLieInTheMonsterStrip) {
  // The monster strip holds 16 x 4 cells of 32 x 32 pixels.
  Surface monsterStrip(16 * kCell, 4 * kCell);
  std::vector<CellPos> cells = readCells("moncxy.dat");
  ASSERT_EQ(cells.size(), std::size_t(kMaxMonsterPictures));
  std::set<CellPos> used;
  for (std::size_t n = 0; n < cells.size(); ++n) {
    EXPECT_TRUE(insideStrip(monsterStrip, cells[n])) << "monster picture " << n + 1;
    used.insert(cells[n]);
  }
  EXPECT_EQ(used.size(), 64u) << "every cell of the strip is used";
}

TEST(ArtButtons, EachDirectionButtonIsDrawnAndDistinct) {
  ArtStrip buttons = readStrip("buttons.art");
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(allBlack(buttons.figure, {i, 0})) << "button " << i + 1;
    for (int j = i + 1; j < 4; ++j)
      EXPECT_FALSE(sameCellPixels(buttons.figure, {i, 0}, {j, 0})) << "buttons " << i + 1 << " and " << j + 1;
  }
}

}  // namespace
}  // namespace nomorika
