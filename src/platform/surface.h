#pragma once
// Plain 32-bit pixel surfaces and picture boxes: all the game's pictures are drawn here,
// whatever displays them afterwards.
#include <cstdint>
#include <string>
#include <vector>

namespace nomorika {

// 0xFFRRGGBB; the top byte is always 0xFF so a surface can be shown as it is.
using Pixel = std::uint32_t;

constexpr Pixel rgb(int r, int g, int b) {
  return 0xFF000000u | (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) |
         std::uint32_t(b & 255);
}
constexpr Pixel kBlack = rgb(0, 0, 0);
constexpr Pixel kWhite = rgb(255, 255, 255);

// The block-copy raster operations the game uses: copy, AND (masks) and XOR (figures).
enum class RasterOp { Copy, And, Xor };

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Surface() = default;
  Surface(int w, int h, Pixel fill = kBlack);

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Pixel at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  void set(int x, int y, Pixel p) {
    if (contains(x, y)) pixels[std::size_t(y) * width + x] = p;
  }
  void fill(Pixel p);
  bool operator==(const Surface&) const = default;
};

// Copies a w x h block from (sx, sy) of src to (dx, dy) of dst, clipped to both surfaces.
void blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
          RasterOp op = RasterOp::Copy);
// A one-pixel line from (x1, y1) to (x2, y2); the end point is drawn too.
void drawLine(Surface& s, int x1, int y1, int x2, int y2, Pixel color);
// A filled box covering x..x+w-1, y..y+h-1, clipped.
void fillBox(Surface& s, int x, int y, int w, int h, Pixel color);

// A picture box: what is on the screen, and the image kept for repaints. Drawing in "kept"
// mode lands in both; drawing in "screen only" mode is lost when the picture is repainted.
class Picture {
 public:
  Picture() = default;
  Picture(int w, int h, Pixel back = kBlack);

  int width() const { return screen_.width; }
  int height() const { return screen_.height; }
  const Surface& screen() const { return screen_; }
  const Surface& kept() const { return kept_; }

  bool keep() const { return keep_; }
  void setKeep(bool on) { keep_ = on; }

  void blitFrom(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op);
  void line(int x1, int y1, int x2, int y2, Pixel color);
  void box(int x, int y, int w, int h, Pixel color);
  // Clears to the background colour, and the printed rows.
  void clear();
  // The window was uncovered: the screen shows the kept image again.
  void repaint();

  // Text pictures keep their printed rows; the binding draws them in the picture's font.
  void print(const std::string& row);
  const std::vector<std::string>& rows() const { return rows_; }

  Pixel background() const { return back_; }
  // Grows each time the screen changes, so a display knows when to redraw.
  std::uint64_t serial() const { return serial_; }

  // The parts of the screen changed since the display last took them: x, y, width, height
  // each, none when nothing changed. The display then redraws only those parts: the hero's
  // cell and the people's cells of an animation tick, not the box around all of them.
  struct Changed {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Changed&) const = default;
  };
  std::vector<Changed> takeChanged();

 private:
  template <class F> void draw(int x, int y, int w, int h, F f);
  void touch(int x, int y, int w, int h);
  Surface screen_, kept_;
  Pixel back_ = kBlack;
  bool keep_ = true;
  std::vector<std::string> rows_;
  std::uint64_t serial_ = 0;
  std::vector<Changed> changed_;  // apart from one another; overlapping drawings are joined
};

}  // namespace nomorika
