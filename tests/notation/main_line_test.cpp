// The main line, powers, the brace and second line, the width limit, backspace and the end
// code, checked pixel for pixel against pictures built from the glyph strip.
#include <gtest/gtest.h>

#include "notation_fixture.h"
#include "scripted_host.h"
#include "state/game.h"

namespace nomorika::test {
namespace {

using namespace glyphs;

// Left edge in pixels of a main-line column: columns are 8 apart after a margin of 24, so column 7
// starts at 80.
int CellX(int col) { return 8 * col + 24; }

TEST_F(NotationTest, PowerInTheMainLine) {
  // x²+2x=3: the raised 2 replaces the plain 2 in column 1; the cursor stands in column 7.
  EXPECT_EQ(type("x2j+2x=3"), "x2j+2x=3");
  // Eight codes fill only seven columns, because "j" changes the digit before it and takes no
  // column of its own.
  EXPECT_EQ(st.cursorCol, 7);
  Sketch want = sketch();
  const int cells[] = {X, Sq, Plus, 2, X, Equals, 3};
  for (int col = 0; col < 7; ++col) want.glyph(cells[col], CellX(col), 10);
  want.glyph(Cursor, CellX(7), 10);
  EXPECT_TRUE(Shows(want));
}

// Glyph 25 is Equals and stands just before the raised 2 at 26, so digit + 24 gives 25 for a 1 and
// 26 for a 2.
TEST_F(NotationTest, PowerOfOneShowsTheEqualsGlyph) {
  EXPECT_EQ(type("1j"), "1j");
  EXPECT_TRUE(Shows(sketch().glyph(Equals, 24, 10).glyph(Cursor, 32, 10)));
}

TEST_F(NotationTest, PowerAfterAnythingButOneToFourIsIgnored) {
  for (std::string before : {"x", "5", "9", "0", "+", "", "k", "("}) {
    SCOPED_TRACE("after \"" + before + "\"");
    // Two fresh rigs are compared, one with the extra "j" and one without. An ignored "j" still
    // redraws the cursor, so the plain rig is sent an empty code to match; with nothing typed
    // before, its picture would otherwise have no cursor at all.
    NotationRig plain, withJ;
    plain.type(before);
    DrawNotation(plain.st, plain.tables, "", 3);  // only the cursor is redrawn
    withJ.type(before + "j");
    EXPECT_EQ(withJ.st.typedCodes, plain.st.typedCodes);
    EXPECT_EQ(withJ.st.cursorCol, plain.st.cursorCol);
    EXPECT_TRUE(SamePicture(withJ.pic().kept(), plain.pic().kept()));
  }
}

TEST_F(NotationTest, BraceMovesTypingToTheSecondLine) {
  EXPECT_EQ(type("x+y=3[x-y=1"), "x+y=3[x-y=1");
  // The second line sits 36 pixels lower, so its glyphs are drawn at y = 10 + 36 = 46, starting
  // again from column 0. braceCol keeps the column where the first line stopped, here 5.
  EXPECT_EQ(st.lineDy, 36);
  EXPECT_EQ(st.braceCol, 5);
  Sketch want = sketch();
  const int first[] = {X, Plus, Y, Equals, 3}, second[] = {X, Minus, Y, Equals, 1};
  for (int col = 0; col < 5; ++col) {
    want.glyph(first[col], CellX(col), 10);
    want.glyph(second[col], CellX(col), 46);
  }
  want.glyph(BraceUp, 8, 21).glyph(BraceDown, 8, 38).glyph(Cursor, CellX(5), 46);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, BackspaceOverTheBraceErasesIt) {
  type("x+y=3[");
  // The erasing cells start one pixel left of the brace, at (7, 21) and (7, 38).
  EXPECT_EQ(type("\b"), "x+y=3");
  EXPECT_EQ(st.lineDy, 0);
  // The cursor returns to the column where the brace was typed, so typing can go on along the
  // first line.
  EXPECT_EQ(st.cursorCol, 5);
  Sketch want = sketch();
  const int first[] = {X, Plus, Y, Equals, 3};
  for (int col = 0; col < 5; ++col) want.glyph(first[col], CellX(col), 10);
  want.glyph(Cursor, CellX(5), 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, BraceIsErasedFromOnePixelLeftOfIt) {
  // Whatever stands in the column left of the brace goes too: the erasing cell is at x = 7.
  pic().box(0, 0, 8, 89, kWhite);
  type("[\b");
  // Each erasing cell is 16 rows high: the upper covers rows 21 to 36 and the lower rows 38 to 53.
  // Row 37 lies between them and column 6 lies outside both, so these keep their white.
  for (int y = 21; y < 37; ++y) {
    EXPECT_EQ(pic().kept().at(7, y), kBlack) << y;
    EXPECT_EQ(pic().kept().at(6, y), kWhite) << y;
  }
  for (int y = 38; y < 54; ++y) EXPECT_EQ(pic().kept().at(7, y), kBlack) << y;
  EXPECT_EQ(pic().kept().at(7, 37), kWhite);
}

TEST_F(NotationTest, TheTwentyEighthCodeIsDrawnThenDropped) {
  const std::string codes = "1234567890123456789012345678";
  // Only 27 codes are kept. The last one is drawn in column 27 and then dropped, and since the
  // cursor stays in that column it replaces the glyph, which is why the sketch shows no 28th
  // digit.
  EXPECT_EQ(type(codes), codes.substr(0, 27));
  EXPECT_EQ(st.cursorCol, 27);
  Sketch want = sketch();
  for (int col = 0; col < 27; ++col) want.glyph(codes[col] - '0', CellX(col), 10);
  want.glyph(Cursor, CellX(27), 10);
  EXPECT_TRUE(Shows(want));
}

TEST_F(NotationTest, EndCodeReturnsTheNotationAndStartsAfresh) {
  type("x+1");
  EXPECT_EQ(type("\r"), "x+1");
  // The cursor at the end is blanked; the glyphs stay.
  EXPECT_TRUE(Shows(sketch().glyph(X, 24, 10).glyph(Plus, 32, 10).glyph(1, 40, 10)));
  EXPECT_EQ(st.typedCodes, "");
  EXPECT_EQ(st.cursorCol, 0);
  // With nothing typed, the end code itself comes back, so a caller can tell an empty finish from
  // an ordinary code, which here returns the notation so far.
  EXPECT_EQ(type("\r"), "\r");
}

TEST_F(NotationTest, EndCodeResetsEveryField) {
  type("k3k2[");  // an open fraction on the second line
  type("r5");
  // Set by hand so that its reset is checked along with the fields that typing changes.
  st.shiftMode = 1;
  EXPECT_EQ(type("\r"), "k3k2[r5");
  EXPECT_EQ(st.cursorCol, 0);
  EXPECT_EQ(st.fracDy, 0);
  EXPECT_EQ(st.lineDy, 0);
  EXPECT_EQ(st.braceCol, 0);
  EXPECT_EQ(st.fracStage, 0);
  EXPECT_EQ(st.fracSlot, 0);
  EXPECT_EQ(st.rootStage, 0);
  EXPECT_EQ(st.rootSlot, 0);
  EXPECT_EQ(st.shiftMode, 0);
  EXPECT_EQ(st.fracStartCol[0], 0);
  EXPECT_EQ(st.fracDenCodes[0], "");
  EXPECT_EQ(st.rootStartCol[1], 0);
  // The next notation starts at column 0 of the first line.
  type("7");
  EXPECT_EQ(st.typedCodes, "7");
  // The cursor cell starts at (32, 10), so this is its pixel (4, 2). Had lineDy survived the end
  // code, the cursor would be 36 pixels lower.
  EXPECT_EQ(pic().kept().at(CellX(1) + 4, 12), kWhite);  // the cursor's top bar, first line
}

TEST_F(NotationTest, EmptyCodeAndUnknownCodesOnlyRedrawTheCursor) {
  // Codes are matched whole and by case: "ab" is not read as two codes, and "X" and "K" are
  // unknown although "x" and "k" are accepted. One state serves all six, as none of them changes
  // it.
  for (std::string code : {"", "X", " ", "q", "ab", "K"}) {
    SCOPED_TRACE("code \"" + code + "\"");
    EXPECT_EQ(DrawNotation(st, tables, code, 3), "");
    EXPECT_EQ(st.cursorCol, 0);
    EXPECT_TRUE(Shows(sketch().glyph(Cursor, 24, 10)));
  }
}

TEST_F(NotationTest, BackspaceWithNothingTypedOnlyRedrawsTheCursor) {
  EXPECT_EQ(type("\b\b"), "");
  EXPECT_EQ(st.cursorCol, 0);
  EXPECT_TRUE(Shows(sketch().glyph(Cursor, 24, 10)));
}

TEST_F(NotationTest, BackspaceOverAPowerRemovesItsDigitToo) {
  // One backspace takes two codes, "j" and its digit, but the cursor moves back only one column,
  // from 2 to 1.
  EXPECT_EQ(type("x2j\b"), "x");
  EXPECT_EQ(st.cursorCol, 1);
  EXPECT_TRUE(Shows(sketch().glyph(X, 24, 10).glyph(Cursor, 32, 10)));
}

TEST_F(NotationTest, EachTargetIsItsOwnPicture) {
  for (int target : {1, 2, 3, 0, 9}) {
    SCOPED_TRACE(target);
    NotationRig t;
    t.type("7", target);
    for (int other : {1, 2, 3}) {
      // Targets other than 1 and 2 fall back to picture 3, so 0 and 9 draw there. The pictures not
      // named must stay black, without even a cursor.
      bool named = other == target || (other == 3 && target != 1 && target != 2);
      Sketch want = t.sketch(other);
      if (named) want.glyph(7, 24, 10).glyph(Cursor, 32, 10);
      EXPECT_TRUE(t.Shows(want, other)) << "picture " << other;
    }
  }
}

TEST_F(NotationTest, TargetsHaveTheBattleWindowSizes) {
  EXPECT_EQ(pic(1).width(), 369);
  EXPECT_EQ(pic(1).height(), 49);
  EXPECT_EQ(pic(2).width(), 369);
  EXPECT_EQ(pic(2).height(), 81);
  EXPECT_EQ(pic(3).width(), 281);
  EXPECT_EQ(pic(3).height(), 89);
  EXPECT_EQ(pic(3).kept().at(0, 0), kBlack);
}

TEST_F(NotationTest, GlyphReplacesItsWholeCellAndIsKept) {
  pic().box(0, 0, 281, 89, kWhite);
  // Keeping is switched off first to show that DrawGlyph turns it on itself; the glyph must reach
  // the kept image, from which repaint() restores the screen.
  pic().setKeep(false);
  DrawGlyph(st, tables, Blank, 100, 40, 3);
  EXPECT_TRUE(pic().keep());
  for (int y = 39; y <= 56; ++y)
    for (int x = 99; x <= 108; ++x) {
      bool inside = x >= 100 && x < 108 && y >= 40 && y < 56;
      EXPECT_EQ(pic().kept().at(x, y), inside ? kBlack : kWhite) << x << "," << y;
    }
  pic().repaint();
  EXPECT_EQ(pic().screen(), pic().kept());
}

TEST_F(NotationTest, GlyphCellsComeFromTheGlyphTables) {
  // A glyph is found through its table entry, not its number.
  tables.glyphCol[7] = 3;
  DrawGlyph(st, tables, 7, 24, 10, 3);
  EXPECT_TRUE(Shows(sketch().glyph(3, 24, 10)));
  DrawGlyph(st, tables, 41, 24, 10, 3);  // no such glyph: nothing drawn
  DrawGlyph(st, tables, -1, 24, 10, 3);
  EXPECT_TRUE(Shows(sketch().glyph(3, 24, 10)));
}

TEST_F(NotationTest, CodesAreKeptWithoutAPicture) {
  // The picture for the default target is released, yet codes and cursor column must still advance
  // as usual.
  st.canvas.kaitouw.reset();
  EXPECT_EQ(type("k3k2kr5r"), "k3k2kr5r");
  EXPECT_EQ(st.cursorCol, 3);
}

TEST(NotationOnTheGame, TheGameHoldsTheNotationState) {
  ScriptedHost host;
  Game game(host);
  SetGlyphCellsInStripOrder(game.tables);
  game.notation.canvas = MakeNotationCanvas(ShippedGlyphStrip());
  EXPECT_EQ(DrawNotation(game, "x", 1), "x");
  // RedrawCode and DrawGlyph only paint at the given place. The end code below therefore returns
  // "x" alone, without the 2 or the 3.
  EXPECT_EQ(RedrawCode(game, "2", 100, 20, 1), "");
  DrawGlyph(game, 3, 200, 20, 1);
  Sketch want(369, 49);
  want.glyph(X, 24, 10).glyph(Cursor, 32, 10).glyph(2, 100, 20).glyph(3, 200, 20);
  EXPECT_TRUE(SamePicture(game.notation.canvas.pracg1->kept(), want.s));
  EXPECT_EQ(DrawNotation(game, "\r", 1), "x");
}

}  // namespace
}  // namespace nomorika::test
