#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>

namespace nomorika {

Surface::Surface(int w, int h, Pixel fillWith)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(std::size_t(width) * height, fillWith) {}

void Surface::fill(Pixel p) { std::fill(pixels.begin(), pixels.end(), p); }

void blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
          RasterOp op) {
  // Clip against the source, then against the destination, moving both origins together.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min({w, src.width - sx, dst.width - dx});
  h = std::min({h, src.height - sy, dst.height - dy});
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    const Pixel* from = &src.pixels[std::size_t(sy + row) * src.width + sx];
    Pixel* to = &dst.pixels[std::size_t(dy + row) * dst.width + dx];
    switch (op) {
      case RasterOp::Copy: std::copy(from, from + w, to); break;
      case RasterOp::And:
        for (int i = 0; i < w; ++i) to[i] &= from[i];
        break;
      case RasterOp::Xor:
        for (int i = 0; i < w; ++i) to[i] = (to[i] ^ from[i]) | 0xFF000000u;
        break;
    }
  }
}

void drawLine(Surface& s, int x1, int y1, int x2, int y2, Pixel color) {
  // Bresenham, both ends included.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    s.set(x1, y1, color);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void fillBox(Surface& s, int x, int y, int w, int h, Pixel color) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, s.width), y1 = std::min(y + h, s.height);
  for (int row = y0; row < y1; ++row)
    std::fill(&s.pixels[std::size_t(row) * s.width + x0], &s.pixels[std::size_t(row) * s.width + x0] + std::max(x1 - x0, 0), color);
}

Picture::Picture(int w, int h, Pixel back) : screen_(w, h, back), kept_(w, h, back), back_(back) {}

template <class F> void Picture::draw(F f) {
  f(screen_);
  if (keep_) f(kept_);
  ++serial_;
}

void Picture::blitFrom(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
  draw([&](Surface& s) { blit(s, dx, dy, w, h, src, sx, sy, op); });
}
void Picture::line(int x1, int y1, int x2, int y2, Pixel color) {
  draw([&](Surface& s) { drawLine(s, x1, y1, x2, y2, color); });
}
void Picture::box(int x, int y, int w, int h, Pixel color) {
  draw([&](Surface& s) { fillBox(s, x, y, w, h, color); });
}
void Picture::clear() {
  draw([&](Surface& s) { s.fill(back_); });
  rows_.clear();
}
void Picture::repaint() {
  screen_ = kept_;
  ++serial_;
}
void Picture::print(const std::string& row) {
  rows_.push_back(row);
  ++serial_;
}

}  // namespace nomorika
