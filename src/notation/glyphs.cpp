// The glyph strip and the three target pictures: where every notation stroke lands.
#include <algorithm>
#include <cstdlib>

#include "notation/notation_internal.h"
#include "state/game.h"

namespace nomorika {

// numxy.dat is checked against this grid when it is read, so every glyph cell lies in the strip.
static_assert(kGlyphCount == kGlyphStripCols * kGlyphStripRows, "the glyph strip's grid and its glyph count agree");

NotationCanvas MakeNotationCanvas(Surface glyphStrip) {
  NotationCanvas c;
  c.pracg1 = std::make_shared<Picture>(369, 49, kBlack);
  c.pracg2 = std::make_shared<Picture>(369, 81, kBlack);
  c.kaitouw = std::make_shared<Picture>(281, 89, kBlack);
  c.glyphs = std::move(glyphStrip);
  return c;
}

// Any number other than 1 or 2, zero and negatives included, selects kaitouw. The canvas keeps
// ownership, so the pointer is good only while it holds that picture.
Picture* NotationTarget(NotationCanvas& canvas, int target) {
  if (target == 1) return canvas.pracg1.get();
  if (target == 2) return canvas.pracg2.get();
  return canvas.kaitouw.get();
}

void SetGlyphCellsInStripOrder(Tables& t) {
  // Entries from kGlyphCount up point at cell 0, so each index DrawGlyph accepts still copies from
  // inside the strip.
  for (int g = 0; g < kMaxGlyphs; ++g) {
    t.glyphCol[g] = g < kGlyphCount ? g : 0;
    t.glyphRow[g] = 0;
  }
}

void DrawGlyph(NotationState& st, const Tables& t, int g, int x, int y, int target) {
  // This check must come before the table reads below, which use g as an index.
  if (g < 0 || g >= kMaxGlyphs) return;
  Picture* pic = NotationTarget(st.canvas, target);
  if (!pic) return;
  // The glyph shows at once and stays for repaints; all three pictures keep what is drawn.
  for (Picture* p : {st.canvas.pracg1.get(), st.canvas.pracg2.get(), st.canvas.kaitouw.get()})
    if (p) p->setKeep(true);
  // The source corner is the glyph's cell times the cell size: in strip order glyph 20 starts at
  // x=160, y=0. Copy replaces the whole 8x16 cell, so drawing Blank covers what stood there.
  pic->blitFrom(x, y, kGlyphWidth, kGlyphHeight, st.canvas.glyphs, kGlyphWidth * t.glyphCol[g],
                kGlyphHeight * t.glyphRow[g], RasterOp::Copy);
}

void DrawGlyph(Game& g, int glyph, int x, int y, int target) {
  DrawGlyph(g.notation, g.tables, glyph, x, y, target);
}

namespace notation {

void Ink::line(int x1, int y1, int x2, int y2, Pixel color) const {
  Picture* pic = NotationTarget(st.canvas, target);
  if (!pic) return;
  pic->setKeep(true);
  pic->line(x1, y1, x2, y2, color);
}

void Ink::erase(int x1, int y1, int x2, int y2) const {
  Picture* pic = NotationTarget(st.canvas, target);
  if (!pic) return;
  pic->setKeep(true);
  // Corners may come in either order, and the +1 counts both ends: x from 24 to 31 is 8 pixels,
  // one cell.
  pic->box(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, kBlack);
}

// A result of 0 or more makes DrawNotation draw the glyph, keep the code and advance one cell; -1
// sends it on to the step codes. The numbers missing here are drawn without a code of their own:
// brace halves 17 and 18, root 19, raised digits 26 to 28, cursor 34 and blank 35.
int GlyphOfCode(char code) {
  if (code >= '0' && code <= '9') return code - '0';
  switch (code) {
    case '+': return 10;
    case '-': return 11;
    case 'p': return 12;
    case '*': return 13;
    case '/': return 14;
    case '(': return 15;
    case ')': return 16;
    case 'x': return 20;
    case 'y': return 21;
    case 'a': return 22;
    case 'b': return 23;
    case 'c': return 24;
    case '=': return 25;
    case '<': return 29;
    case '>': return 30;
    case 'n': return 31;
    case 'm': return 32;
    case ',': return 33;
    case '.': return 36;
    default: return -1;
  }
}

}  // namespace notation

bool KeptCode(char code) {
  // Backspace and the end code give false, since they act on the typed codes and are not stored
  // among them.
  return notation::GlyphOfCode(code) >= 0 || code == 'j' || code == '[' || code == 'k' || code == 'r';
}

namespace notation {

// Empty text, a last code that is no digit and the digit 0 all give 0, which the power steps
// reject. After "x2" the result 2 selects raised glyph 24 + 2 = 26.
int LastDigit(const std::string& codes) {
  if (codes.empty()) return 0;
  char c = codes.back();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace notation
}  // namespace nomorika
