#pragma once
// Pieces shared by the notation renderer's source files (not for other subsystems).
#include <string>

#include "notation/notation.h"
#include "platform/surface.h"
#include "state/tables.h"

namespace nomorika::notation {

// The main line's first cell, the cell width and the last column a cursor may reach.
constexpr int X0 = 24, Y0 = 10, kCell = 8, kLastCol = 27;
// Vertical offsets: a fraction's denominator and numerator, the second line after the brace.
constexpr int kDenDy = 10, kNumDy = -9, kSecondLineDy = 36;

namespace glyph {
constexpr int Equals = 25, RaisedBase = 24, BraceUpper = 17, BraceLower = 18, Root = 19,
              Cursor = 34, Blank = 35;
}

// Everything a drawing step needs: the state, the glyph tables and the target.
struct Ink {
  NotationState& st;
  const Tables& t;
  int target;

  void glyphAt(int g, int x, int y) const { DrawGlyph(st, t, g, x, y, target); }
  // A one-pixel line, both ends included, into the kept image.
  void line(int x1, int y1, int x2, int y2, Pixel color = kWhite) const;
  // A black box with both corners included: (x1, y1) to (x2, y2).
  void erase(int x1, int y1, int x2, int y2) const;
};

struct Pos {
  int x = 0, y = 0;
};

// The glyph of a code that draws a glyph of its own; -1 for any other code.
int GlyphOfCode(char code);
// The numeric value of the last code when it is a digit, else 0.
int LastDigit(const std::string& codes);

// Drawing position of the current cell.
Pos Position(const NotationState& st);

// The fraction and root steps of DrawNotation, their backspace undo and the shift-mode step.
// `at` is the position computed on entry. RootStep returns true when it opened a root.
void FractionStep(const Ink& ink, Pos at);
bool RootStep(const Ink& ink, Pos at);
void UndoFraction(const Ink& ink, Pos at);
void UndoRoot(const Ink& ink, Pos at);
void ShiftStep(const Ink& ink);
// Typing into a numerator that is still shown centred: draw it at its typed place first.
void MoveNumeratorHome(const Ink& ink);
// Clears the fraction and root tables.
void ClearFractionTables(NotationState& st);

}  // namespace nomorika::notation
