#pragma once
// Shared set-up of the notation tests: the shipped glyph strip, a fresh canvas, and a
// sketch picture to build the expected image from glyph cells and lines.
#include <gtest/gtest.h>

#include <string>

#include "notation/notation.h"
#include "common/art.h"
#include "state/tables.h"

namespace nomorika::test {

inline const Surface& ShippedGlyphStrip() {
  static const Surface strip = readArtFile(NOMORIKA_SOURCE_DIR "/content/art/glyphs.art").figure;
  return strip;
}

// What a target should show, built from the glyph strip.
struct Sketch {
  Surface s;
  explicit Sketch(int w, int h) : s(w, h, kBlack) {}
  Sketch& glyph(int g, int x, int y) {
    blit(s, x, y, kGlyphWidth, kGlyphHeight, ShippedGlyphStrip(), kGlyphWidth * g, 0);
    return *this;
  }
  Sketch& line(int x1, int y1, int x2, int y2, Pixel c = kWhite) {
    drawLine(s, x1, y1, x2, y2, c);
    return *this;
  }
  Sketch& dot(int x, int y, Pixel c = kWhite) {
    s.set(x, y, c);
    return *this;
  }
};

// Equal pictures, or the first differing pixel.
inline ::testing::AssertionResult SamePicture(const Surface& got, const Surface& want) {
  if (got.width != want.width || got.height != want.height)
    return ::testing::AssertionFailure() << "size " << got.width << "x" << got.height << " instead of "
                                         << want.width << "x" << want.height;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x)
      if (got.at(x, y) != want.at(x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << got.at(x, y) << " instead of "
               << want.at(x, y);
  return ::testing::AssertionSuccess();
}

// A notation state with its own canvas, and the helpers to type into it and check it.
struct NotationRig {
  NotationRig() {
    SetGlyphCellsInStripOrder(tables);
    st.canvas = MakeNotationCanvas(ShippedGlyphStrip());
  }

  // Sends each character of `codes` as one code; returns the last result.
  std::string type(const std::string& codes, int target = 3) {
    std::string last;
    for (char c : codes) last = DrawNotation(st, tables, std::string(1, c), target);
    return last;
  }

  Picture& pic(int target = 3) { return *NotationTarget(st.canvas, target); }
  Sketch sketch(int target = 3) { return Sketch(pic(target).width(), pic(target).height()); }

  // The kept image and the screen both show `want`.
  ::testing::AssertionResult Shows(const Sketch& want, int target = 3) {
    auto kept = SamePicture(pic(target).kept(), want.s);
    if (!kept) return kept << " (kept image)";
    auto screen = SamePicture(pic(target).screen(), want.s);
    if (!screen) return screen << " (screen)";
    return ::testing::AssertionSuccess();
  }

  Tables tables;
  NotationState st;
};

class NotationTest : public ::testing::Test, public NotationRig {};

// Glyph numbers the tests draw by name.
namespace glyphs {
constexpr int Plus = 10, Minus = 11, LParen = 15, RParen = 16, BraceUp = 17, BraceDown = 18,
              Root = 19, X = 20, Y = 21, Equals = 25, Sq = 26, Less = 29, Cursor = 34, Blank = 35;
}

}  // namespace nomorika::test
