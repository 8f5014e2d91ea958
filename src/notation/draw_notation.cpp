// DrawNotation: one notation code at a time onto the main line, the second line after the
// brace, and the levels of a fraction; the end code finishes a notation.
#include <algorithm>

#include "notation/notation_internal.h"
#include "state/game.h"

namespace nomorika {
namespace notation {

Pos Position(const NotationState& st) {
  Pos p;
  int slot = st.fracSlot;
  if (st.shiftMode && !st.shiftHome && slot >= 0 && slot < kFracSlots)
    p.x = st.fracShiftX[slot] + kCell * st.fracShiftCount[slot] - kCell;
  else
    p.x = kCell * st.cursorCol + X0;
  p.y = st.lineDy + st.fracDy + Y0;
  return p;
}

void ClearFractionTables(NotationState& st) {
  for (auto* table : {&st.fracStartCol, &st.fracDenEndCol, &st.fracNumEndCol, &st.fracEndCol,
                      &st.fracCodePos, &st.fracDenLen, &st.fracNumLen, &st.fracShiftX,
                      &st.fracShiftCount})
    table->fill(0);
  for (auto& s : st.fracDenCodes) s.clear();
  for (auto& s : st.fracNumCodes) s.clear();
  st.rootStartCol.fill(0);
}

namespace {

std::string EndNotation(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  ClearFractionTables(st);
  st.fracStage = st.rootStage = st.fracSlot = st.rootSlot = st.shiftMode = 0;
  st.fracDy = st.cursorCol = st.lineDy = st.braceCol = 0;
  st.shiftHome = false;
  st.redraw = RedrawPen{};  // nothing of this notation's redrawn parts reaches the next one
  std::string result = st.typedCodes.empty() ? std::string(1, kEndCode) : st.typedCodes;
  st.typedCodes.clear();
  ink.glyphAt(glyph::Blank, at.x, at.y);  // the cursor at the end of the finished notation
  return result;
}

void Power(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  int d = LastDigit(st.typedCodes);
  if (d < 1 || d > 4) return;  // only 1..4 have a raised form (1 shows as "=")
  ink.glyphAt(glyph::RaisedBase + d, kCell * (st.cursorCol - 1) + X0, at.y);
  st.typedCodes += 'j';
}

void Brace(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  if (st.rootStage != 0 || st.lineDy != 0) return;
  ink.glyphAt(glyph::Blank, at.x + 2, at.y);
  ink.glyphAt(glyph::BraceUpper, X0 - 16, Y0 + 11);
  ink.glyphAt(glyph::BraceLower, X0 - 16, Y0 + 28);
  st.lineDy = kSecondLineDy;
  st.braceCol = st.cursorCol;
  st.cursorCol = 0;
  st.typedCodes += '[';
}

// Returns false when nothing was removed and only the cursor is to be redrawn.
bool Backspace(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  std::size_t n = st.typedCodes.size();
  if (st.cursorCol < 1 && n == 0) return false;
  char removed = n > 0 ? st.typedCodes.back() : 0;
  if (n > 0) st.typedCodes.pop_back();
  st.cursorCol -= 1;
  ink.glyphAt(glyph::Blank, at.x + 2, at.y);
  switch (removed) {
    case 'j': {
      // The raised digit goes with its power code.
      std::size_t m = st.typedCodes.size();
      if (st.cursorCol < 1 && m == 0) return false;
      if (m > 0) st.typedCodes.pop_back();
      break;
    }
    case '[':
      ink.glyphAt(glyph::Blank, X0 - 17, Y0 + 11);
      ink.glyphAt(glyph::Blank, X0 - 17, Y0 + 28);
      st.lineDy = 0;
      st.cursorCol = st.braceCol;
      break;
    case 'k': UndoFraction(ink, at); break;
    case 'r': UndoRoot(ink, at); break;
    default: break;
  }
  ShiftStep(ink);
  return true;
}

}  // namespace
}  // namespace notation

std::string DrawNotation(NotationState& st, const Tables& t, const std::string& code, int target) {
  using namespace notation;
  const Ink ink{st, t, target};
  const bool one = code.size() == 1;
  const char c = one ? code[0] : 0;

  if (one && c != kBackspaceCode && c != kEndCode && st.shiftMode && !st.shiftHome)
    MoveNumeratorHome(ink);
  Pos at = Position(st);
  if (one && c == kEndCode) return EndNotation(ink, at);

  bool rootOpened = false;
  bool widthCheck = true;
  if (one) {
    int g = GlyphOfCode(c);
    if (g >= 0) {
      ink.glyphAt(g, at.x, at.y);
      st.typedCodes += c;
      st.cursorCol += 1;
    } else if (c == 'j') {
      Power(ink, at);
    } else if (c == '[') {
      Brace(ink, at);
    } else if (c == 'k') {
      FractionStep(ink, at);
    } else if (c == 'r') {
      rootOpened = RootStep(ink, at);
    } else if (c == kBackspaceCode) {
      widthCheck = Backspace(ink, at);
    }
  }

  // A line holds 27 cells: a code typed beyond them is drawn, then dropped and covered.
  if (widthCheck && st.cursorCol > kLastCol) {
    st.cursorCol = kLastCol;
    if (!st.typedCodes.empty()) {
      char dropped = st.typedCodes.back();
      st.typedCodes.pop_back();
      // A dropped root sign opens no root: its closing code would otherwise stand alone.
      if (dropped == 'r' && rootOpened) {
        st.rootStage = 0;
        st.rootSlot = std::max(0, st.rootSlot - 1);
      }
    }
  }

  at = Position(st);
  ink.glyphAt(glyph::Cursor, at.x, at.y);
  return st.typedCodes;
}

std::string DrawNotation(Game& g, const std::string& code, int target) {
  return DrawNotation(g.notation, g.tables, code, target);
}

}  // namespace nomorika
