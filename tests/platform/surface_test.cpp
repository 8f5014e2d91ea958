#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace nomorika {

void PrintTo(const Picture::Changed& c, std::ostream* os) { *os << c.x << ',' << c.y << ' ' << c.w << 'x' << c.h; }

namespace {

// Distinct pixels, so a copy from the wrong place shows.
Surface Numbered(int w, int h, std::uint32_t base) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.set(x, y, 0xFF000000u | (base + std::uint32_t(y * w + x)));
  return s;
}

// What a block copy must leave, pixel by pixel: a destination pixel inside the block takes the
// source pixel at the same place in the block when that lies inside the source.
Surface Expected(const Surface& dst, std::int64_t dx, std::int64_t dy, std::int64_t w, std::int64_t h,
                 const Surface& src, std::int64_t sx, std::int64_t sy) {
  Surface out = dst;
  for (std::int64_t y = 0; y < dst.height; ++y)
    for (std::int64_t x = 0; x < dst.width; ++x) {
      std::int64_t bx = x - dx, by = y - dy;
      if (bx < 0 || by < 0 || bx >= w || by >= h) continue;
      std::int64_t fx = sx + bx, fy = sy + by;
      if (fx < 0 || fy < 0 || fx >= src.width || fy >= src.height) continue;
      out.set(int(x), int(y), src.at(int(fx), int(fy)));
    }
  return out;
}

struct BlitCase {
  const char* what;
  int dx, dy, w, h, sx, sy;
};

class BlitClipping : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitClipping, CopiesExactlyTheOverlapWithoutOverflow) {
  const BlitCase& c = GetParam();
  const Surface src = Numbered(9, 6, 0x100);
  Surface dst = Numbered(11, 7, 0x800000);
  const Surface want = Expected(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
  blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, RasterOp::Copy);
  EXPECT_EQ(dst, want);
}

// Origins and sizes anywhere in the range of an int: a cell number times the cell size can
// land there, and no sum inside the clipping may overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitClipping,
    ::testing::Values(BlitCase{"inside both", 2, 1, 4, 3, 1, 2}, BlitCase{"over every edge", -3, -2, 40, 40, -1, -4},
                      BlitCase{"source far left", 0, 0, 32, 32, INT_MIN, 0},
                      BlitCase{"source far right", 0, 0, 32, 32, INT_MAX, 0},
                      BlitCase{"source far up", 0, 0, 32, 32, 0, INT_MIN},
                      BlitCase{"source just inside the far left", 0, 0, INT_MAX, 32, INT_MIN + 1, 0},
                      BlitCase{"destination far left", INT_MIN, 0, 32, 32, 0, 0},
                      BlitCase{"destination far right", INT_MAX, INT_MAX, 32, 32, 0, 0},
                      BlitCase{"the largest block", 0, 0, INT_MAX, INT_MAX, 0, 0},
                      BlitCase{"the largest block from before the surface", -1, -1, INT_MAX, INT_MAX, 0, 0},
                      BlitCase{"both origins far left", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                      BlitCase{"a block of no size", 0, 0, INT_MIN, INT_MIN, 0, 0},
                      BlitCase{"a cell far past the strip", 0, 0, 32, 32, 67108863 * 32, 0}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(BlitOps, AndThenXorPutsAFigureOverTheGround) {
  Surface ground(4, 1, rgb(10, 20, 30));
  Surface mask(4, 1, kWhite), figure(4, 1, kBlack);
  mask.set(1, 0, kBlack);
  figure.set(1, 0, rgb(200, 0, 0));
  blit(ground, 0, 0, 4, 1, mask, 0, 0, RasterOp::And);
  blit(ground, 0, 0, 4, 1, figure, 0, 0, RasterOp::Xor);
  EXPECT_EQ(ground.at(0, 0), rgb(10, 20, 30));
  EXPECT_EQ(ground.at(1, 0), rgb(200, 0, 0));
}

struct BoxCase {
  int x, y, w, h;
};

class FillBoxClipping : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FillBoxClipping, FillsExactlyTheOverlap) {
  const BoxCase& c = GetParam();
  Surface s(10, 6, kBlack);
  fillBox(s, c.x, c.y, c.w, c.h, kWhite);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      bool inside = x >= std::int64_t(c.x) && x < std::int64_t(c.x) + c.w && y >= std::int64_t(c.y) &&
                    y < std::int64_t(c.y) + c.h;
      EXPECT_EQ(s.at(x, y), inside ? kWhite : kBlack) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillBoxClipping,
                         ::testing::Values(BoxCase{2, 1, 3, 2}, BoxCase{-4, -4, 6, 6}, BoxCase{5, 3, INT_MAX, INT_MAX},
                                           BoxCase{INT_MAX, 0, INT_MAX, 4}, BoxCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                                           BoxCase{3, 3, -5, 2}));

TEST(DrawLine, ClipsAndKeepsBothEnds) {
  Surface s(8, 8, kBlack);
  drawLine(s, -3, -3, 4, 4, kWhite);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(s.at(i, i), kWhite) << i;
  EXPECT_EQ(s.at(5, 5), kBlack);
  EXPECT_EQ(s.at(1, 0), kBlack);
}

TEST(DrawLine, FarOutsideTheSurfaceDrawsNothing) {
  Surface s(8, 8, kBlack);
  const Surface before = s;
  drawLine(s, INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, kWhite);
  drawLine(s, INT_MAX, 0, INT_MAX, INT_MAX, kWhite);
  drawLine(s, 0, INT_MIN, 7, -1, kWhite);
  EXPECT_EQ(s, before);
}

// The parts of a picture drawn since a display last took them: drawings that overlap become
// one part, drawings apart stay apart, so a display repaints the cells drawn and no more.
struct ChangedCase {
  const char* what;
  std::vector<Picture::Changed> drawn;
  std::vector<Picture::Changed> taken;
};

class ChangedParts : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedParts, AreTheCellsDrawn) {
  Picture p(640, 384);
  for (const auto& d : GetParam().drawn) p.box(d.x, d.y, d.w, d.h, kWhite);
  EXPECT_EQ(p.takeChanged(), GetParam().taken);
  EXPECT_TRUE(p.takeChanged().empty()) << "taken once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedParts,
    ::testing::Values(
        ChangedCase{"nothing", {}, {}},
        // A slide frame: the cell entered and the figure half-way into it.
        ChangedCase{"slide", {{288, 288, 32, 32}, {288, 272, 32, 32}}, {{288, 272, 32, 48}}},
        ChangedCase{"the same cell twice", {{64, 64, 32, 32}, {64, 64, 32, 32}}, {{64, 64, 32, 32}}},
        // An animation tick: the hero and two people far from one another.
        ChangedCase{"far apart",
                    {{96, 128, 32, 32}, {480, 128, 32, 32}, {288, 288, 32, 32}},
                    {{96, 128, 32, 32}, {480, 128, 32, 32}, {288, 288, 32, 32}}},
        // Two cells side by side cost no more as one box.
        ChangedCase{"side by side", {{0, 0, 32, 32}, {32, 0, 32, 32}}, {{0, 0, 64, 32}}},
        // Only diagonal neighbours: one box would repaint two cells more.
        ChangedCase{"diagonal", {{0, 0, 32, 32}, {32, 32, 32, 32}}, {{0, 0, 32, 32}, {32, 32, 32, 32}}},
        // A part joined to another may then reach a third.
        ChangedCase{"chain", {{0, 0, 32, 32}, {64, 0, 32, 32}, {32, 0, 32, 32}}, {{0, 0, 96, 32}}},
        ChangedCase{"clipped to the picture", {{-16, 370, 32, 32}}, {{0, 370, 16, 14}}},
        ChangedCase{"outside", {{700, 10, 32, 32}}, {}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

TEST(ChangedParts, ManyScatteredCellsBecomeOneBox) {
  Picture p(640, 384);
  // Seventeen cells apart from one another: past sixteen, the box around them all.
  for (int i = 0; i < 17; ++i) p.box((i % 9) * 64, (i / 9) * 64, 32, 32, kWhite);
  const std::vector<Picture::Changed> expected = {{0, 0, 8 * 64 + 32, 64 + 32}};
  EXPECT_EQ(p.takeChanged(), expected);
  // A whole clear is the whole picture, whatever was drawn before.
  p.box(10, 10, 4, 4, kWhite);
  p.clear();
  const std::vector<Picture::Changed> whole = {{0, 0, 640, 384}};
  EXPECT_EQ(p.takeChanged(), whole);
}

}  // namespace
}  // namespace nomorika
