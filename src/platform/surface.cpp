#include "platform/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace nomorika {

Surface::Surface(int w, int h, Pixel fillWith)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(std::size_t(width) * height, fillWith) {}

void Surface::fill(Pixel p) { std::fill(pixels.begin(), pixels.end(), p); }

void blit(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
          RasterOp op) {
  // Clip against the source, then against the destination, moving both origins together. The
  // sums are taken in 64 bits: no origin or size an int can hold overflows them.
  std::int64_t x = dx, y = dy, fx = sx, fy = sy, cw = w, ch = h;
  if (fx < 0) { x -= fx; cw += fx; fx = 0; }
  if (fy < 0) { y -= fy; ch += fy; fy = 0; }
  if (x < 0) { fx -= x; cw += x; x = 0; }
  if (y < 0) { fy -= y; ch += y; y = 0; }
  cw = std::min({cw, std::int64_t(src.width) - fx, std::int64_t(dst.width) - x});
  ch = std::min({ch, std::int64_t(src.height) - fy, std::int64_t(dst.height) - y});
  if (cw <= 0 || ch <= 0) return;
  // Inside both surfaces now, so every index below fits their sizes.
  for (std::int64_t row = 0; row < ch; ++row) {
    const Pixel* from = &src.pixels[std::size_t(fy + row) * std::size_t(src.width) + std::size_t(fx)];
    Pixel* to = &dst.pixels[std::size_t(y + row) * std::size_t(dst.width) + std::size_t(x)];
    switch (op) {
      case RasterOp::Copy: std::copy(from, from + cw, to); break;
      case RasterOp::And:
        for (std::int64_t i = 0; i < cw; ++i) to[i] &= from[i];
        break;
      case RasterOp::Xor:
        for (std::int64_t i = 0; i < cw; ++i) to[i] = (to[i] ^ from[i]) | 0xFF000000u;
        break;
    }
  }
}

void drawLine(Surface& s, int x1, int y1, int x2, int y2, Pixel color) {
  // Bresenham, both ends included, in 64 bits so that no pair of ends overflows the error terms.
  std::int64_t x = x1, y = y1;
  const std::int64_t ex = x2, ey = y2;
  // A line wholly to one side of the surface draws nothing.
  if ((x < 0 && ex < 0) || (y < 0 && ey < 0) || (x >= s.width && ex >= s.width) || (y >= s.height && ey >= s.height))
    return;
  const std::int64_t dx = ex > x ? ex - x : x - ex, sx = x < ex ? 1 : -1;
  const std::int64_t dy = -(ey > y ? ey - y : y - ey), sy = y < ey ? 1 : -1;
  std::int64_t err = dx + dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) s.pixels[std::size_t(y) * std::size_t(s.width) + std::size_t(x)] = color;
    if (x == ex && y == ey) break;
    std::int64_t e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

void fillBox(Surface& s, int x, int y, int w, int h, Pixel color) {
  const std::int64_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  const std::int64_t x1 = std::min(std::int64_t(x) + w, std::int64_t(s.width));
  const std::int64_t y1 = std::min(std::int64_t(y) + h, std::int64_t(s.height));
  if (x1 <= x0) return;
  for (std::int64_t row = y0; row < y1; ++row) {
    Pixel* start = &s.pixels[std::size_t(row) * std::size_t(s.width) + std::size_t(x0)];
    std::fill(start, start + (x1 - x0), color);
  }
}

Picture::Picture(int w, int h, Pixel back) : screen_(w, h, back), kept_(w, h, back), back_(back) {}

template <class F> void Picture::draw(int x, int y, int w, int h, F f) {
  f(screen_);
  if (keep_) f(kept_);
  ++serial_;
  touch(x, y, w, h);
}

namespace {
// Past this many separate parts the display is simply given the box around them all.
constexpr std::size_t kMostChangedParts = 16;

long long areaOf(const Picture::Changed& c) { return (long long)c.w * c.h; }
Picture::Changed boxAround(const Picture::Changed& a, const Picture::Changed& b) {
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}
}  // namespace

void Picture::touch(int x, int y, int w, int h) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + std::max(w, 0), width()), bottom = std::min(y + std::max(h, 0), height());
  if (right <= left || bottom <= top) return;
  Changed part{left, top, right - left, bottom - top};
  // Two parts become one where the box around them costs no more pixels than the two apart
  // (a figure over its own cell, a slide over the cell it enters); far parts stay apart.
  for (bool joined = true; joined;) {
    joined = false;
    for (auto it = changed_.begin(); it != changed_.end(); ++it) {
      const Changed box = boxAround(*it, part);
      if (areaOf(box) <= areaOf(*it) + areaOf(part)) {
        part = box;
        changed_.erase(it);
        joined = true;
        break;
      }
    }
  }
  changed_.push_back(part);
  if (changed_.size() > kMostChangedParts) {
    Changed all = changed_.front();
    for (const Changed& c : changed_) all = boxAround(all, c);
    changed_ = {all};
  }
}

std::vector<Picture::Changed> Picture::takeChanged() { return std::exchange(changed_, {}); }

void Picture::blitFrom(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op) {
  draw(dx, dy, w, h, [&](Surface& s) { blit(s, dx, dy, w, h, src, sx, sy, op); });
}
void Picture::line(int x1, int y1, int x2, int y2, Pixel color) {
  draw(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1,
       [&](Surface& s) { drawLine(s, x1, y1, x2, y2, color); });
}
void Picture::box(int x, int y, int w, int h, Pixel color) {
  draw(x, y, w, h, [&](Surface& s) { fillBox(s, x, y, w, h, color); });
}
void Picture::clear() {
  draw(0, 0, width(), height(), [&](Surface& s) { s.fill(back_); });
  rows_.clear();
}
void Picture::repaint() {
  screen_ = kept_;
  ++serial_;
  touch(0, 0, width(), height());
}
void Picture::print(const std::string& row) {
  rows_.push_back(row);
  ++serial_;
  touch(0, 0, width(), height());
}

}  // namespace nomorika
