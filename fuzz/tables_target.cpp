// The static tables: the first byte chooses the file the rest of the input stands for; the
// other seven stay well formed. Whatever LoadTables accepts must name cells inside the strips
// and draw: every tile code on the map, every figure, every glyph and a notation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/datafile.h"
#include "fuzz_support.h"
#include "map/map_drawing.h"
#include "notation/notation.h"

using namespace nomorika;
using namespace nomorika::fuzz;

namespace {

// The coordinate tables first, in the order they are read: selectors 0 to 4 draw.
constexpr const char* kFiles[] = {"GRA2/mapban.dat", "GRA2/mapxy.dat", "GRA2/ch1xy.dat", "GRA2/moncxy.dat",
                                  "GRA2/numxy.dat",  "DATA2/FOOD.DAT", "DATA2/ITEM.DAT", "DATA2/LEVEL.DAT"};
constexpr std::size_t kCoordinateTables = 5;

template <class Column>
void RequireCells(const Column& col, const Column& row, std::size_t from, int cols, int rows, const char* what) {
  for (std::size_t n = from; n < col.size(); ++n)
    Require(col[n] >= 0 && col[n] < cols && row[n] >= 0 && row[n] < rows,
            std::string(what) + " " + std::to_string(n) + " lies outside its strip: (" + std::to_string(col[n]) + ", " +
                std::to_string(row[n]) + ")");
}

void DrawEverything(Game& g) {
  // Every tile code 0..120 on the map at once, the hero and four people over them.
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x)
      g.map.mapCell[x][y] = std::to_string(((y - 1) * kMapWidth + (x - 1)) % (kMaxTileCode + 1));
  g.flags.mapAnimating = 1;
  for (int n = 1; n <= kMapEvents; ++n) {
    g.map.eventKind[n] = std::to_string(n);
    for (int k = 1; k <= kWaypoints; ++k) {
      g.map.eventPathX[k][n] = 2 * n;
      g.map.eventPathY[k][n] = 2;
    }
  }
  g.hero.travelMode = 1;
  g.pos.heroDir = 0;
  DrawMap(g);
  // Then every figure: the hero in each direction and way of travel, the people of each kind.
  for (int round = 0; round < 5; ++round) {
    for (int n = 1; n <= kMapEvents; ++n) g.map.eventKind[n] = std::to_string(std::min(4 * round + n, kMaxEventKind));
    g.pos.heroDir = round % 4;
    g.hero.travelMode = round == 4 ? 1 : round + 1;
    for (int frame = 0; frame < 2; ++frame) {
      AnimateHero(g);
      AnimateEvents(g);
    }
  }
  // Every glyph, and a notation with a fraction and a root.
  for (int glyph = 0; glyph < kMaxGlyphs; ++glyph) DrawGlyph(g, glyph, (glyph % 30) * kGlyphWidth, 0, 3);
  for (char c : std::string("x+1=2j3[4]<5r")) DrawNotation(g, std::string(1, c), 1);
  DrawNotation(g, std::string(1, kEndCode), 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzGame* fg = new FuzzGame;  // kept for the whole run
  const std::size_t which = data[0] % std::size(kFiles);
  const std::string file = kFiles[which];
  WriteScratch(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  Game& g = fg->g;
  g.tables = Tables{};
  bool loaded = true;
  try {
    LoadTables(g);
  } catch (const DataError& e) {
    loaded = false;
    Require(e.file == file.substr(file.find('/') + 1), "a fault of " + file + " blamed on " + e.file);
  }
  if (loaded) {
    const Tables& t = g.tables;
    RequireCells(t.tileCol, t.tileRow, 0, kTileStripCols, kTileStripRows, "tile code");
    RequireCells(t.figureCol, t.figureRow, 0, kFigureStripCols, kFigureStripRows, "figure");
    RequireCells(t.monsterTileCol, t.monsterTileRow, 0, kMonsterStripCols, kMonsterStripRows, "monster picture");
    RequireCells(t.glyphCol, t.glyphRow, 0, kGlyphStripCols, kGlyphStripRows, "glyph");
    if (which < kCoordinateTables) {
      Surface glyphs = g.notation.canvas.glyphs;
      g.notation = NotationState{};
      g.notation.canvas = MakeNotationCanvas(std::move(glyphs));
      DrawEverything(g);
    }
  }
  WriteScratch(file, DefaultFile(file));
  return 0;
}
