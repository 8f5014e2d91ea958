// Fractions and roots: "k" before the denominator, between the parts and after the
// numerator; "r" before and after the radicand. Closing a fraction centres the shorter part.
#include <algorithm>

#include "notation/notation_internal.h"
#include "state/game.h"

namespace nomorika {
namespace notation {
namespace {

bool SlotOk(int slot) { return slot >= 0 && slot < kFracSlots; }

// Redraws `codes` as one part of a fraction with its first cell at (ox, oy), then finishes
// the part with the end code at (endX, endY).
void RedrawPart(const Ink& ink, const std::string& codes, int ox, int oy, int endX, int endY) {
  for (char c : codes) RedrawCode(ink.st, ink.t, std::string(1, c), ox, oy, ink.target);
  RedrawCode(ink.st, ink.t, std::string(1, kEndCode), endX, endY, ink.target);
}

// Draws one code of a part with `pen`. `withRelations`: relation signs are drawn too
// (RedrawCode itself leaves them out).
void PenCode(const Ink& ink, RedrawPen& pen, char code, int ox, int oy, bool withRelations) {
  int x = kCell * pen.redrawCol + ox;
  int g = GlyphOfCode(code);
  bool relation = code == '<' || code == '>' || code == 'n' || code == 'm';
  if (g >= 0 && (withRelations || !relation)) {
    ink.glyphAt(g, x, oy);
    pen.redrawCol += 1;
  } else if (code == 'r') {
    pen.redrawRootStage += 1;
    if (pen.redrawRootStage == 1) {
      ink.glyphAt(glyph::Root, x, oy);
      pen.redrawCol += 1;
      pen.redrawRootStart = pen.redrawCol;
    } else if (pen.redrawRootStart != pen.redrawCol) {
      ink.line(kCell * pen.redrawRootStart + ox, oy, kCell * pen.redrawCol + ox + 4, oy);
      pen.redrawRootStage = 0;
    } else {
      pen.redrawRootStage = 1;
    }
  } else if (code == 'j') {
    int d = LastDigit(pen.redrawnCodes);
    if (d >= 1 && d <= 4) ink.glyphAt(glyph::RaisedBase + d, kCell * (pen.redrawCol - 1) + ox, oy);
  }
  pen.redrawnCodes += code;
}

}  // namespace

void FractionStep(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  // No slot for a seventh fraction: its opening code is ignored like any unusable code.
  // (An open fraction always has its slot.)
  if (!SlotOk(st.fracSlot)) return;
  const int f = st.fracSlot;
  const int L = st.lineDy;
  st.fracStage += 1;

  if (st.fracStage == 1) {
    st.fracStartCol[f] = st.cursorCol;
    st.fracDy = kDenDy;
    st.typedCodes += 'k';
    st.fracCodePos[f] = std::int32_t(st.typedCodes.size()) + 1;
    ink.glyphAt(glyph::Blank, at.x + 2, at.y);
    return;
  }

  const int s = st.fracStartCol[f];
  if (st.fracStage == 2) {
    if (st.cursorCol == s) {  // an empty denominator cannot be closed
      st.fracStage = 1;
      return;
    }
    st.fracDenEndCol[f] = st.cursorCol;
    st.cursorCol = s;
    st.fracDy = kNumDy;
    st.typedCodes += 'k';
    st.fracDenLen[f] = std::int32_t(st.typedCodes.size()) - st.fracCodePos[f];
    st.fracDenCodes[f] = st.typedCodes.substr(st.fracCodePos[f] - 1, st.fracDenLen[f]);
    ink.glyphAt(glyph::Blank, at.x + 2, at.y);
    return;
  }

  if (st.cursorCol == s) {  // an empty numerator cannot be closed
    st.fracStage = 2;
    return;
  }
  const int c = st.cursorCol, d = st.fracDenEndCol[f];
  st.fracStage = 0;
  st.typedCodes += 'k';
  st.fracNumLen[f] =
      std::int32_t(st.typedCodes.size()) - st.fracCodePos[f] - st.fracDenLen[f] - 1;
  st.fracNumCodes[f] = st.typedCodes.substr(st.fracCodePos[f] + st.fracDenLen[f], st.fracNumLen[f]);
  ink.glyphAt(glyph::Blank, at.x + 2, at.y);

  const int left = kCell * s + X0;
  if (c == d) {
    ink.line(left + 2, L + Y0 + 8, kCell * c + X0 + 4, L + Y0 + 8);
  } else if (c > d) {
    // The denominator goes centred under the longer numerator.
    ink.erase(left, L + Y0 + 10, left + kCell * st.fracDenLen[f], L + Y0 + 25);
    st.fracShiftX[f] = 4 * (c - d) + left;
    RedrawPart(ink, st.fracDenCodes[f], st.fracShiftX[f], L + Y0 + 10, at.x, at.y);
    ink.line(left + 4, L + Y0 + 8, kCell * c + X0 + 4, L + Y0 + 8);
  } else {
    // The numerator goes centred over the longer denominator. The erasing box stops at the
    // fraction's first cell, so the cell before the fraction keeps its glyph.
    int boxLeft = std::max(at.x - kCell * st.fracNumLen[f] - kCell, left);
    ink.erase(boxLeft, at.y, at.x, at.y + 15);
    st.fracShiftX[f] = 4 * (d - c) + left;
    RedrawPart(ink, st.fracNumCodes[f], st.fracShiftX[f], L + Y0 + kNumDy, at.x, at.y);
    ink.line(left + 4, L + Y0 + 9, kCell * d + X0 + 4, L + Y0 + 9);
  }
  st.fracDy = 0;
  st.fracNumEndCol[f] = c;
  st.fracEndCol[f] = std::max(c, d);
  st.cursorCol = st.fracEndCol[f];
  st.fracSlot += 1;
  // The closed fraction is drawn afresh, so no shift mode of its reopened numerator survives.
  st.shiftMode = 0;
  st.shiftHome = false;
}

bool RootStep(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  // No slot for a sixth root: its opening code is ignored like any unusable code.
  if (st.rootStage == 0 && st.rootSlot >= kRootSlots) return false;
  st.rootStage += 1;
  if (st.rootStage == 1) {
    ink.glyphAt(glyph::Root, at.x, at.y);
    st.cursorCol += 1;
    st.rootSlot += 1;
    st.rootStartCol[st.rootSlot] = st.cursorCol;
    st.typedCodes += 'r';
    return true;
  }
  const int start = st.rootSlot >= 1 ? st.rootStartCol[st.rootSlot] : st.cursorCol;
  if (start == st.cursorCol) {  // an empty radicand cannot be closed
    st.rootStage = 1;
    return false;
  }
  // The overline runs along the cells' top row and joins the root sign's top stroke.
  ink.line(kCell * start + X0, at.y, kCell * st.cursorCol + X0 + 4, at.y);
  st.rootStage = 0;
  st.typedCodes += 'r';
  return false;
}

void UndoFraction(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  const int L = st.lineDy;
  if (st.fracStage == 1) {
    if (!SlotOk(st.fracSlot)) return;
    st.fracStage = 0;
    st.fracDy = 0;
    st.cursorCol = st.fracStartCol[st.fracSlot] - 1;
  } else if (st.fracStage == 2) {
    if (!SlotOk(st.fracSlot)) return;
    st.fracStage = 1;
    st.fracDy = kDenDy;
    st.cursorCol = st.fracDenEndCol[st.fracSlot] - 1;
  } else {
    // The closing code went: the fraction opens again at its numerator.
    st.fracSlot = std::max(0, st.fracSlot - 1);
    const int f = st.fracSlot;
    const int s = st.fracStartCol[f];
    const int left = kCell * s + X0;
    st.fracStage = 2;
    st.fracDy = kNumDy;
    st.cursorCol = st.fracNumEndCol[f] - 1;
    if (st.fracNumEndCol[f] < st.fracDenEndCol[f]) {
      st.fracShiftCount[f] = st.fracNumEndCol[f] - s + 1;
      st.shiftMode = 1;
      st.shiftHome = false;
    }
    if (st.fracDenEndCol[f] < st.fracNumEndCol[f]) {
      ink.erase(left, L + Y0 + 9, kCell * st.cursorCol + X0 + 4, L + Y0 + 25);
      RedrawPart(ink, st.fracDenCodes[f], left, L + Y0 + 10, at.x, at.y);
    }
    ink.erase(left + 2, L + Y0 + 8, kCell * st.fracEndCol[f] + X0 + 12, L + Y0 + 9);
  }
  st.cursorCol += 1;
}

void UndoRoot(const Ink& ink, Pos at) {
  NotationState& st = ink.st;
  if (st.rootStage == 1) {
    ink.glyphAt(glyph::Blank, at.x + 2, at.y);
    st.rootStage = 0;
    st.rootSlot = std::max(0, st.rootSlot - 1);
    return;
  }
  if (st.rootSlot < 1) return;
  // The closing code went: the overline goes and the root is open again.
  ink.line(kCell * st.rootStartCol[st.rootSlot] + X0 + 1, at.y, kCell * (st.cursorCol + 1) + X0,
           at.y, kBlack);
  st.cursorCol += 1;
  st.rootStage = 1;
}

void ShiftStep(const Ink& ink) {
  NotationState& st = ink.st;
  if (!st.shiftMode || !SlotOk(st.fracSlot)) return;
  const int f = st.fracSlot;
  if (!st.shiftHome) {
    // Blank the rightmost centred cell, at the numerator's level where it was drawn.
    int x = st.fracShiftX[f] + kCell * st.fracShiftCount[f] - kCell;
    int y = st.lineDy + Y0 + kNumDy;
    ink.glyphAt(glyph::Cursor, x, y);
    ink.glyphAt(glyph::Blank, x + 2, y);
  }
  st.fracShiftCount[f] -= 1;
  if (st.fracShiftCount[f] <= 0) {
    st.shiftMode = 0;
    st.shiftHome = false;
  }
}

void MoveNumeratorHome(const Ink& ink) {
  NotationState& st = ink.st;
  st.shiftHome = true;
  const int f = st.fracSlot;
  if (!SlotOk(f)) return;
  const int L = st.lineDy;
  const int left = kCell * st.fracStartCol[f] + X0;
  const int top = L + Y0 + kNumDy;
  const int centredCells = st.fracNumEndCol[f] - st.fracStartCol[f];
  ink.erase(left, top, std::max(left, st.fracShiftX[f] + kCell * centredCells - 1), top + 15);
  std::size_t from = std::size_t(std::max(0, st.fracCodePos[f] + st.fracDenLen[f]));
  RedrawPen pen;
  if (from < st.typedCodes.size())
    for (char c : st.typedCodes.substr(from)) PenCode(ink, pen, c, left, top, true);
}

}  // namespace notation

std::string RedrawCode(NotationState& st, const Tables& t, const std::string& code, int ox, int oy,
                       int target) {
  using namespace notation;
  const Ink ink{st, t, target};
  RedrawPen& pen = st.redraw;
  if (code.size() != 1) return {};
  if (code[0] == kEndCode) {
    int x = kCell * pen.redrawCol + ox;
    // The part is finished whole: a root left open in it (its fraction was closed first) ends
    // with it, or the next part would start inside that root.
    pen = RedrawPen{};
    ink.glyphAt(glyph::Blank, x + 2, oy);
    return {};
  }
  PenCode(ink, pen, code[0], ox, oy, false);
  return {};
}

std::string RedrawCode(Game& g, const std::string& code, int ox, int oy, int target) {
  return RedrawCode(g.notation, g.tables, code, ox, oy, target);
}

}  // namespace nomorika
