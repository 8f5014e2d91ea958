#include "state/pictures.h"

#include <filesystem>

#include "base/datafile.h"
#include "state/game.h"

namespace nomorika {
namespace {

// The strips are at least as large as the cell grids the coordinate tables may name.
constexpr int kCellPx = 32;  // map tiles and figures; glyphs are 8 x 16

Surface load(Game& g, const char* name, int minWidth, int minHeight) {
  Surface s;
  std::string path = findNoCase(g.dirs.graDir, name);
  if (!g.host.loadImage(path, s)) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw DataError(name, 0, "ファイルが見つかりません。（" + path + "）");
    throw DataError(name, 0, "PNG 形式の画像として読み込めません。（" + path + "）");
  }
  if (s.width < minWidth || s.height < minHeight)
    throw DataError(name, 0, "横 " + std::to_string(minWidth) + "、縦 " + std::to_string(minHeight) +
                                 " ピクセル以上の画像が必要ですが、この画像は横 " + std::to_string(s.width) + "、縦 " +
                                 std::to_string(s.height) + " ピクセルです。");
  return s;
}

// Reads the strip into `s` unless it holds one already.
void need(Game& g, Surface& s, const char* name, int minWidth, int minHeight) {
  if (s.width == 0) s = load(g, name, minWidth, minHeight);
}

void needButtons(Game& g) { need(g, g.pictures.buttons, "buttons.png", 128, 32); }

}  // namespace

void LoadPictures(Game& g) {
  Pictures& p = g.pictures;
  need(g, p.tiles, "tiles.png", kTileStripCols * kCellPx, kTileStripRows * kCellPx);
  need(g, p.figures, "figures.png", kFigureStripCols * kCellPx, kFigureStripRows * kCellPx);
  need(g, p.figureMask, "figures_mask.png", kFigureStripCols * kCellPx, kFigureStripRows * kCellPx);
  needButtons(g);
  need(g, p.monsters, "monsters.png", kMonsterStripCols * kCellPx, kMonsterStripRows * kCellPx);
  need(g, p.portrait, "portrait.png", 2 * kCellPx, kCellPx);
  // The glyph strip goes straight to the notation renderer, the only part that draws with it.
  need(g, g.notation.canvas.glyphs, "glyphs.png", kGlyphStripCols * 8, kGlyphStripRows * 16);
}

void LoadSetupPictures(Game& g) { needButtons(g); }

}  // namespace nomorika
