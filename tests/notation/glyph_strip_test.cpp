// The shipped glyph strip and its coordinate table.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "notation_fixture.h"
#include "base/datafile.h"

namespace nomorika::test {
namespace {

// The white pixels of glyph g's cell, as (column, row) pairs.
std::vector<std::pair<int, int>> Ink(int g) {
  std::vector<std::pair<int, int>> out;
  const Surface& s = ShippedGlyphStrip();
  // Row-by-row order is fixed, so two cells with the same picture give equal vectors and can be
  // compared directly. A pixel that is neither white nor black fails the calling test without
  // stopping the scan.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      if (s.at(8 * g + x, y) == kWhite) out.push_back({x, y});
      else EXPECT_EQ(s.at(8 * g + x, y), kBlack) << "glyph " << g << " at " << x << "," << y;
  return out;
}

TEST(GlyphStrip, HasThirtySevenDistinctCells) {
  const Surface& s = ShippedGlyphStrip();
  // The strip is larger than its cells: 37 cells of 8 pixels end at column 295, leaving columns
  // 296 to 302 and rows 16 to 18 as a margin that must stay black.
  EXPECT_EQ(s.width, 303);
  EXPECT_EQ(s.height, 19);
  std::set<std::vector<std::pair<int, int>>> seen;
  for (int g = 0; g < kGlyphCount; ++g) {
    auto ink = Ink(g);
    if (g == 35) {
      EXPECT_TRUE(ink.empty()) << "the blank glyph is all black";
      continue;
    }
    EXPECT_FALSE(ink.empty()) << "glyph " << g;
    // insert() reports false in second when an equal picture is already in the set. The blank
    // glyph never gets here.
    EXPECT_TRUE(seen.insert(ink).second) << "glyph " << g << " repeats another";
  }
  // Nothing outside the 37 cells.
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (x >= 8 * kGlyphCount || y >= 16) {
        EXPECT_EQ(s.at(x, y), kBlack) << x << "," << y;
      }
}

TEST(GlyphStrip, CursorIsAnIBeamInTheMiddleColumns) {
  for (auto [x, y] : Ink(34)) {
    EXPECT_GE(x, 2);
    EXPECT_LE(x, 6);
  }
}

TEST(GlyphStrip, RootSignReachesTheTopRightPixel) {
  auto ink = Ink(19);
  EXPECT_NE(std::find(ink.begin(), ink.end(), std::pair{7, 0}), ink.end());
}

TEST(GlyphStrip, BraceHalvesMeetAtTheLeftAndLeaveTheLastColumnFree) {
  // The erasing cells start one pixel left of the brace, so its last column must be empty.
  for (int g : {17, 18})
    for (auto [x, y] : Ink(g)) EXPECT_LT(x, 7) << "glyph " << g;
  // The joining ends are the bottom-left pixel of the upper half and the top-left pixel of the
  // lower half; the outer tips are in column 6.
  auto upper = Ink(17), lower = Ink(18);
  EXPECT_NE(std::find(upper.begin(), upper.end(), std::pair{0, 15}), upper.end());
  EXPECT_NE(std::find(upper.begin(), upper.end(), std::pair{6, 0}), upper.end());
  EXPECT_NE(std::find(lower.begin(), lower.end(), std::pair{0, 0}), lower.end());
  EXPECT_NE(std::find(lower.begin(), lower.end(), std::pair{6, 15}), lower.end());
}

TEST(GlyphStrip, RaisedDigitsSitHigh) {
  for (int g : {26, 27, 28})
    for (auto [x, y] : Ink(g)) EXPECT_LE(y, 7) << "glyph " << g;
}

TEST(GlyphStrip, CoordinateTableListsTheCellsInOrder) {
  TextFile f = readTextFile(NOMORIKA_SOURCE_DIR "/content/GRA2/", "numxy.dat");
  auto records = readRecords(f);
  // ASSERT stops the test here on a wrong count, because the loop below indexes records by glyph
  // number.
  ASSERT_EQ(records.size(), std::size_t(kGlyphCount));
  Tables t;
  // The notation tests fill their tables with this same helper, so a match here ties their set-up
  // to the shipped table.
  SetGlyphCellsInStripOrder(t);
  for (int g = 0; g < kGlyphCount; ++g) {
    EXPECT_EQ(records[g].integer(0, "column"), t.glyphCol[g]);
    EXPECT_EQ(records[g].integer(1, "row"), t.glyphRow[g]);
  }
}

}  // namespace
}  // namespace nomorika::test
