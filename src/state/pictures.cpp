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

}  // namespace

void LoadPictures(Game& g) {
  Pictures& p = g.pictures;
  p.tiles = load(g, "tiles.png", kTileStripCols * kCellPx, kTileStripRows * kCellPx);
  p.figures = load(g, "figures.png", kFigureStripCols * kCellPx, kFigureStripRows * kCellPx);
  p.figureMask = load(g, "figures_mask.png", kFigureStripCols * kCellPx, kFigureStripRows * kCellPx);
  p.buttons = load(g, "buttons.png", 128, 32);
  p.monsters = load(g, "monsters.png", kMonsterStripCols * kCellPx, kMonsterStripRows * kCellPx);
  p.portrait = load(g, "portrait.png", 2 * kCellPx, kCellPx);
  // The glyph strip goes straight to the notation renderer, the only part that draws with it.
  g.notation.canvas.glyphs = load(g, "glyphs.png", kGlyphStripCols * 8, kGlyphStripRows * 16);
}

}  // namespace nomorika
