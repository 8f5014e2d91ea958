#pragma once
// The maths notation renderer: typesets the one-character notation codes of problems and
// answers into the battle window's pictures, keeping the accepted codes as the answer text.
//
// Each procedure comes twice: on the game, and on a notation state with the glyph tables
// alone, so tests, the render tool and benchmarks need no game and no window.
#include <string>

#include "state/notation_state.h"

namespace nomorika {

struct Game;
struct Tables;

constexpr char kBackspaceCode = '\b';
constexpr char kEndCode = '\r';
constexpr int kGlyphCount = 37;  // glyphs 0..36 in the strip
constexpr int kGlyphWidth = 8, kGlyphHeight = 16;

// Applies one code (a one-character string, or empty to redraw the cursor) to target 1
// (pracg1), 2 (pracg2) or any other (kaitouw). Returns the kept codes, or for the end code
// the finished notation's codes (a lone end code when nothing was typed).
std::string DrawNotation(Game& g, const std::string& code, int target);
std::string DrawNotation(NotationState& st, const Tables& t, const std::string& code, int target);

// Whether a typed code can stay in the typed codes: a code with a glyph of its own, or the
// power, brace, fraction and root steps. The renderer passes over any other character, so an
// answer holding one can never be typed.
bool KeptCode(char code);

// Copies glyph g's cell to (x, y) of the target's picture, on the screen and in the kept image.
void DrawGlyph(Game& g, int glyph, int x, int y, int target);
void DrawGlyph(NotationState& st, const Tables& t, int glyph, int x, int y, int target);

// Draws one code of a fraction's part again with its first cell at (ox, oy); the end code
// finishes the part. Returns an empty string.
std::string RedrawCode(Game& g, const std::string& code, int ox, int oy, int target);
std::string RedrawCode(NotationState& st, const Tables& t, const std::string& code, int ox, int oy,
                       int target);

// Three fresh black pictures of the battle window's sizes, with the glyph strip.
NotationCanvas MakeNotationCanvas(Surface glyphStrip);
// The picture a target number names; null when the canvas has none.
Picture* NotationTarget(NotationCanvas& canvas, int target);
// Glyph g in cell (g, 0): the strip's own order, which numxy.dat also gives.
void SetGlyphCellsInStripOrder(Tables& t);

}  // namespace nomorika
