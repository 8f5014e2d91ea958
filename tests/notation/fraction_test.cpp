// Fractions and roots: the worked layouts pixel for pixel, backspacing through them, shift
// mode, and the limits of six fractions and five roots.
#include <gtest/gtest.h>

#include "notation_fixture.h"

namespace nomorika::test {
namespace {

using namespace glyphs;

TEST_F(NotationTest, TwoThirds) {
  EXPECT_EQ(type("k3k2k"), "k3k2k");
  EXPECT_EQ(st.cursorCol, 1);
  EXPECT_EQ(st.fracDy, 0);
  EXPECT_TRUE(Shows(sketch().glyph(3, 24, 20).glyph(2, 24, 1).line(26, 18, 36, 18).glyph(Cursor, 32, 10)));
  // The bar starts two pixels into the fraction's cell.
  EXPECT_EQ(pic().kept().at(25, 18), kBlack);
  EXPECT_EQ(pic().kept().at(26, 18), kWhite);
}

TEST_F(NotationTest, FiveTwelfthsCentresTheNumerator) {
  EXPECT_EQ(type("k12k5k"), "k12k5k");
  EXPECT_EQ(st.cursorCol, 2);
  EXPECT_EQ(st.fracShiftX[0], 28);
  // The 5 typed at (24, 1) is erased and drawn again at (28, 1).
  EXPECT_TRUE(Shows(sketch()
                        .glyph(1, 24, 20)
                        .glyph(2, 32, 20)
                        .glyph(5, 28, 1)
                        .line(28, 19, 44, 19)
                        .glyph(Cursor, 40, 10)));
}

TEST_F(NotationTest, CentringTheNumeratorKeepsTheCellBeforeTheFraction) {
  EXPECT_EQ(type("x=k12k5k"), "x=k12k5k");
  Sketch want = sketch();
  want.glyph(X, 24, 10).glyph(Equals, 32, 10);
  want.glyph(1, 40, 20).glyph(2, 48, 20).glyph(5, 44, 1).line(44, 19, 60, 19).glyph(Cursor, 56, 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, XPlusOneOverThreeCentresTheDenominator) {
  EXPECT_EQ(type("k3k(x+1)k"), "k3k(x+1)k");
  EXPECT_EQ(st.cursorCol, 5);
  Sketch want = sketch();
  const int num[] = {LParen, X, Plus, 1, RParen};
  for (int i = 0; i < 5; ++i) want.glyph(num[i], 24 + 8 * i, 1);
  want.glyph(3, 40, 20).line(28, 18, 68, 18).glyph(Cursor, 64, 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, CentredNumeratorKeepsItsPower) {
  EXPECT_EQ(type("kx+1kx2jk"), "kx+1kx2jk");
  Sketch want = sketch();
  want.glyph(X, 24, 20).glyph(Plus, 32, 20).glyph(1, 40, 20);
  want.glyph(X, 28, 1).glyph(Sq, 36, 1).line(28, 19, 52, 19).glyph(Cursor, 48, 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, RelationSignInTheShorterPartVanishesButStaysInTheCodes) {
  EXPECT_EQ(type("k1234kx<1k"), "k1234kx<1k");
  Sketch want = sketch();
  for (int i = 0; i < 4; ++i) want.glyph(1 + i, 24 + 8 * i, 20);
  want.glyph(X, 28, 1).glyph(1, 36, 1).line(28, 19, 60, 19).glyph(Cursor, 56, 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, RelationSignInTheLongerPartStays) {
  type("k1kx<2k");
  Sketch want = sketch();
  want.glyph(X, 24, 1).glyph(Less, 32, 1).glyph(2, 40, 1).glyph(1, 32, 20);
  want.line(28, 18, 52, 18).glyph(Cursor, 48, 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, SquareRootOfTwo) {
  EXPECT_EQ(type("r2r"), "r2r");
  EXPECT_EQ(st.cursorCol, 2);
  EXPECT_EQ(st.rootStage, 0);
  EXPECT_TRUE(Shows(sketch().glyph(Root, 24, 10).glyph(2, 32, 10).line(32, 10, 44, 10).glyph(Cursor, 40, 10)));
  // The overline joins the root sign's top stroke at the cell's right edge.
  EXPECT_EQ(pic().kept().at(31, 10), kWhite);
  EXPECT_EQ(pic().kept().at(32, 10), kWhite);
}

TEST_F(NotationTest, EmptyPartsCannotBeClosed) {
  EXPECT_EQ(type("kk"), "k");
  EXPECT_EQ(st.fracStage, 1);
  EXPECT_TRUE(Shows(sketch().glyph(Cursor, 24, 20)));  // still at the denominator's start

  NotationRig num;
  EXPECT_EQ(num.type("k3kk"), "k3k");
  EXPECT_EQ(num.st.fracStage, 2);
  EXPECT_TRUE(num.Shows(num.sketch().glyph(3, 24, 20).glyph(Cursor, 24, 1)));

  NotationRig root;
  EXPECT_EQ(root.type("rr"), "r");
  EXPECT_EQ(root.st.rootStage, 1);
  EXPECT_TRUE(root.Shows(root.sketch().glyph(Root, 24, 10).glyph(Cursor, 32, 10)));
}

TEST_F(NotationTest, BackspaceOverTheMiddleCodeReturnsToTheDenominator) {
  EXPECT_EQ(type("k12k\b"), "k12");
  EXPECT_EQ(st.fracStage, 1);
  EXPECT_TRUE(Shows(sketch().glyph(1, 24, 20).glyph(2, 32, 20).glyph(Cursor, 40, 20)));
}

TEST_F(NotationTest, BackspaceOverTheOpeningCodeReturnsToTheMainLine) {
  EXPECT_EQ(type("2k\b"), "2");
  EXPECT_EQ(st.fracStage, 0);
  EXPECT_TRUE(Shows(sketch().glyph(2, 24, 10).glyph(Cursor, 32, 10)));
}

TEST_F(NotationTest, BackspaceOverTheClosingCodeRedrawsACentredDenominatorInPlace) {
  EXPECT_EQ(type("k3k(x+1)k\b"), "k3k(x+1)");
  EXPECT_EQ(st.fracStage, 2);
  EXPECT_EQ(st.fracSlot, 0);
  EXPECT_EQ(st.cursorCol, 5);
  Sketch want = sketch();
  const int num[] = {LParen, X, Plus, 1, RParen};
  for (int i = 0; i < 5; ++i) want.glyph(num[i], 24 + 8 * i, 1);
  want.glyph(3, 24, 20).glyph(Cursor, 64, 1);
  EXPECT_TRUE(Shows(want));
}

// The kept codes, column and shift mode of a reopened fraction in slot 0.
void ExpectReopened(const NotationState& st, const std::string& kept, int col, int shiftCount) {
  EXPECT_EQ(st.typedCodes, kept);
  EXPECT_EQ(st.cursorCol, col);
  EXPECT_EQ(st.shiftMode, shiftCount > 0 ? 1 : 0);
  EXPECT_EQ(st.fracShiftCount[0], shiftCount);
}

// The denominator 12 of the shift-mode examples.
Sketch TwelveBelow(Sketch s) {
  s.glyph(1, 24, 20).glyph(2, 32, 20);
  return s;
}

TEST_F(NotationTest, ShiftModeBackspacesThroughACentredNumerator) {
  type("k12k5k\b");
  ExpectReopened(st, "k12k5", 1, 1);
  // The cursor stands on the rightmost centred cell; the bar is gone, the denominator whole.
  Sketch den = TwelveBelow(sketch());
  Sketch want = den;
  EXPECT_TRUE(Shows(want.glyph(Cursor, 28, 1)));

  type("\b");
  ExpectReopened(st, "k12k", 0, 0);
  want = den;
  EXPECT_TRUE(Shows(want.glyph(Cursor, 24, 1)));
}

TEST_F(NotationTest, TypingInShiftModeDrawsTheNumeratorAtItsPlace) {
  type("k12k5k\b7");
  // Codes, column and tables as for any typing; shift mode still counts down.
  ExpectReopened(st, "k12k57", 2, 1);
  Sketch den = TwelveBelow(sketch());
  Sketch want = den;
  EXPECT_TRUE(Shows(want.glyph(5, 24, 1).glyph(7, 32, 1).glyph(Cursor, 40, 1)));

  // Closing it again: now the parts are equal, and typing goes on at the main line.
  EXPECT_EQ(type("k"), "k12k57k");
  EXPECT_EQ(st.shiftMode, 0);
  EXPECT_EQ(type("+"), "k12k57k+");
  want = den;
  want.glyph(5, 24, 1).glyph(7, 32, 1).line(26, 18, 44, 18).glyph(Plus, 40, 10).glyph(Cursor, 48, 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, ReclosingRightAfterReopeningDrawsTheFractionAgain) {
  type("k12k5k\bk");
  EXPECT_EQ(st.typedCodes, "k12k5k");
  EXPECT_EQ(st.shiftMode, 0);
  type("=");
  EXPECT_TRUE(Shows(sketch()
                        .glyph(1, 24, 20)
                        .glyph(2, 32, 20)
                        .glyph(5, 28, 1)
                        .line(28, 19, 44, 19)
                        .glyph(Equals, 40, 10)
                        .glyph(Cursor, 48, 10)));
}

TEST_F(NotationTest, BackspaceOverTheClosingRootCodeOpensTheRootAgain) {
  EXPECT_EQ(type("r2r\b"), "r2");
  EXPECT_EQ(st.rootStage, 1);
  EXPECT_EQ(st.cursorCol, 2);
  // The erasing line starts one pixel after the overline's first pixel.
  EXPECT_TRUE(Shows(sketch().glyph(Root, 24, 10).glyph(2, 32, 10).dot(32, 10).glyph(Cursor, 40, 10)));
  EXPECT_EQ(type("+r"), "r2+r");
  EXPECT_EQ(pic().kept().at(47, 10), kWhite);  // the new overline reaches over the +
}

TEST_F(NotationTest, BackspaceOverAnEmptyRootRemovesTheSign) {
  EXPECT_EQ(type("r\b"), "");
  EXPECT_EQ(st.rootStage, 0);
  EXPECT_EQ(st.rootSlot, 0);
  EXPECT_TRUE(Shows(sketch().glyph(Cursor, 24, 10)));
}

TEST_F(NotationTest, ASeventhFractionIsIgnored) {
  std::string six;
  for (int i = 0; i < 6; ++i) six += "k1k2k";
  type(six);
  EXPECT_EQ(st.fracSlot, 6);
  Surface before = pic().kept();
  EXPECT_EQ(type("k"), six);
  EXPECT_EQ(st.fracStage, 0);
  EXPECT_EQ(st.fracDy, 0);
  EXPECT_TRUE(SamePicture(pic().kept(), before));
  EXPECT_EQ(type("3k4"), six + "34");  // typing goes on at the main line
  EXPECT_EQ(st.cursorCol, 8);
}

TEST_F(NotationTest, ASixthRootIsIgnored) {
  std::string five;
  for (int i = 0; i < 5; ++i) five += "r1r";
  type(five);
  Surface before = pic().kept();
  EXPECT_EQ(type("r"), five);
  EXPECT_EQ(st.rootStage, 0);
  EXPECT_EQ(st.rootSlot, 5);
  EXPECT_TRUE(SamePicture(pic().kept(), before));
}

TEST_F(NotationTest, RedrawCodeDrawsAPartAtAnotherPlace) {
  for (char c : std::string("r2r+3<2j")) RedrawCode(st, tables, std::string(1, c), 100, 30, 3);
  // The relation sign takes no cell; every other code lands after the last one drawn.
  EXPECT_EQ(st.redraw.redrawCol, 5);
  EXPECT_EQ(st.redraw.redrawnCodes, "r2r+3<2j");
  Sketch want = sketch();
  want.glyph(Root, 100, 30).glyph(2, 108, 30).line(108, 30, 120, 30);
  want.glyph(Plus, 116, 30).glyph(3, 124, 30).glyph(Sq, 132, 30);
  EXPECT_TRUE(Shows(want));

  RedrawCode(st, tables, "\r", 100, 30, 3);
  EXPECT_EQ(st.redraw.redrawCol, 0);
  EXPECT_EQ(st.redraw.redrawnCodes, "");
  // The next part starts afresh at its own origin.
  RedrawCode(st, tables, "7", 200, 30, 3);
  EXPECT_TRUE(Shows(want.glyph(7, 200, 30)));
}

// A fraction closed while a root in its shorter part is still open leaves nothing behind: the
// next notation that redraws a part with a root looks exactly as it does typed on its own.
TEST(NotationLeftovers, ARootLeftOpenInAClosedFractionDoesNotReachTheNextNotation) {
  struct Case {
    const char* first;  // ends with the root still open when its fraction closes
    int firstTarget;
    const char* second;
  };
  const Case cases[] = {
      {"k234kr3k", 3, "k123kr4rk"},      // open root in the centred numerator; then the same
      {"kr3k234k", 3, "k123kr4rk"},      // open root in the centred denominator
      {"k234kr3k", 3, "kr4rk123kx"},     // the second centres its denominator, and goes on
      {"x=k234kr3k", 1, "k123kr4rk"},    // the problem in pracg1, then the answer in kaitouw
      {"k234kr3k+1", 3, "k12k3kx=k567kr8rk"},  // more after the open root; a fraction before the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    NotationRig after;
    after.type(c.first, c.firstTarget);
    after.type("\r", c.firstTarget);
    after.pic(3).clear();
    const std::string codes = after.type(c.second);

    NotationRig alone;
    EXPECT_EQ(codes, alone.type(c.second));
    EXPECT_TRUE(SamePicture(after.pic().kept(), alone.pic().kept())) << "kept image";
    EXPECT_TRUE(SamePicture(after.pic().screen(), alone.pic().screen())) << "screen";
  }
}

// Each part RedrawCode finishes is finished whole: a root left open in it is closed with it.
TEST_F(NotationTest, RedrawCodeEndsAPartWithItsRootOpen) {
  for (char c : std::string("r2\r")) RedrawCode(st, tables, std::string(1, c), 100, 30, 3);
  EXPECT_EQ(st.redraw.redrawRootStage, 0);
  for (char c : std::string("r5r")) RedrawCode(st, tables, std::string(1, c), 200, 30, 3);
  Sketch want = sketch();
  want.glyph(Root, 100, 30).glyph(2, 108, 30).glyph(Blank, 118, 30);
  want.glyph(Root, 200, 30).glyph(5, 208, 30).line(208, 30, 220, 30);
  EXPECT_TRUE(Shows(want));
}

}  // namespace
}  // namespace nomorika::test
