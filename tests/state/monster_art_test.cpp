// The monster pictures the battle window copies and the hero's portraits: every monster the
// game can meet has a picture of its own in the cell its table names, and the portraits show
// the hero on the black battle ground and on the red of the lost-battle notice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/datafile.h"
#include "common/art.h"
#include "state/records.h"

namespace nomorika {
namespace {

const std::string kArtDir = std::string(NOMORIKA_SOURCE_DIR) + "/content/art/";
const std::string kGraDir = std::string(NOMORIKA_SOURCE_DIR) + "/content/GRA2/";
constexpr int kCell = 32;
constexpr Pixel kRed = rgb(255, 0, 0);

using CellPos = std::pair<int, int>;

std::vector<CellPos> monsterCells() {
  std::vector<CellPos> cells;
  for (const Record& r : readRecords(readTextFile(kGraDir, "moncxy.dat")))
    cells.emplace_back(r.integer(0, "column"), r.integer(1, "row"));
  return cells;
}

std::vector<Pixel> cellPixels(const Surface& s, CellPos c) {
  std::vector<Pixel> out;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) out.push_back(s.at(c.first * kCell + x, c.second * kCell + y));
  return out;
}

bool inside(const Surface& s, CellPos c) {
  return c.first >= 0 && c.second >= 0 && (c.first + 1) * kCell <= s.width && (c.second + 1) * kCell <= s.height;
}

TEST(MonsterArt, StripHasTheBattleWindowsSizeAndNoMask) {
  ArtStrip art = readArtFile(kArtDir + "monsters.art");
  EXPECT_EQ(art.figure.width, 16 * kCell);
  EXPECT_EQ(art.figure.height, 4 * kCell);
  EXPECT_EQ(art.mask.width, 0) << "the battle copies a monster plainly onto black";
}

TEST(MonsterArt, EveryMonsterHasAPictureInItsCell) {
  ArtStrip art = readArtFile(kArtDir + "monsters.art");
  std::vector<CellPos> cells = monsterCells();
  ASSERT_GE(cells.size(), std::size_t(kMonsterFiles));
  for (int n = 1; n <= kMonsterFiles; ++n) {
    CellPos c = cells[n - 1];
    ASSERT_TRUE(inside(art.figure, c)) << "monster " << n;
    std::vector<Pixel> px = cellPixels(art.figure, c);
    std::set<Pixel> colours(px.begin(), px.end());
    int drawn = 0;
    for (Pixel p : px) drawn += p != kBlack;
    EXPECT_GT(drawn, 0) << "monster " << n << " points at an empty cell";
    // A picture, not a blot: several colours, and a good part of the cell covered.
    EXPECT_GE(colours.size(), 4u) << "monster " << n;
    EXPECT_GE(drawn, kCell * kCell / 8) << "monster " << n;
    // Drawn on black: some of the black ground shows around the monster.
    EXPECT_TRUE(colours.count(kBlack)) << "monster " << n << " covers its whole cell";
  }
}

TEST(MonsterArt, NoTwoMonstersShareAPicture) {
  ArtStrip art = readArtFile(kArtDir + "monsters.art");
  std::vector<CellPos> cells = monsterCells();
  ASSERT_GE(cells.size(), std::size_t(kMonsterFiles));
  for (int a = 1; a <= kMonsterFiles; ++a) {
    std::vector<Pixel> pa = cellPixels(art.figure, cells[a - 1]);
    for (int b = a + 1; b <= kMonsterFiles; ++b) {
      EXPECT_NE(cells[a - 1], cells[b - 1]) << "monsters " << a << " and " << b << " share a cell";
      std::vector<Pixel> pb = cellPixels(art.figure, cells[b - 1]);
      // Different at a glance, not by a stray pixel: at least a tenth of the cell differs.
      int differing = 0;
      for (std::size_t i = 0; i < pa.size(); ++i) differing += pa[i] != pb[i];
      EXPECT_GE(differing, kCell * kCell / 10) << "monsters " << a << " and " << b << " look alike";
    }
  }
}

bool cornersAre(const Surface& s, int cell, Pixel ground) {
  const int x0 = cell * kCell, x1 = x0 + kCell - 1;
  return s.at(x0, 0) == ground && s.at(x1, 0) == ground;
}

TEST(PortraitArt, TheHeroOnBlackAndOnRed) {
  ArtStrip art = readArtFile(kArtDir + "portrait.art");
  ASSERT_EQ(art.figure.width, 2 * kCell);
  ASSERT_EQ(art.figure.height, kCell);
  EXPECT_EQ(art.mask.width, 0) << "the portraits are copied plainly";
  // The top corners lie outside the bust: the ground shows there.
  EXPECT_TRUE(cornersAre(art.figure, 0, kBlack));
  EXPECT_TRUE(cornersAre(art.figure, 1, kRed));

  std::vector<Pixel> onBlack = cellPixels(art.figure, {0, 0});
  std::vector<Pixel> onRed = cellPixels(art.figure, {1, 0});
  for (const auto* cell : {&onBlack, &onRed}) {
    std::set<Pixel> colours(cell->begin(), cell->end());
    EXPECT_GE(colours.size(), 4u) << "a portrait shows a face, not a single colour";
  }
  // The same hero in both: where the hero is drawn on black, the red portrait has the very
  // same pixel, and the red ground shows only where the black one does.
  int hero = 0;
  for (std::size_t i = 0; i < onBlack.size(); ++i) {
    if (onBlack[i] != kBlack) {
      ++hero;
      EXPECT_EQ(onRed[i], onBlack[i]) << "pixel " << i % kCell << ", " << i / kCell;
    } else {
      EXPECT_EQ(onRed[i], kRed) << "pixel " << i % kCell << ", " << i / kCell;
    }
  }
  EXPECT_GE(hero, kCell * kCell / 3) << "the bust fills a good part of the portrait";
}

}  // namespace
}  // namespace nomorika
