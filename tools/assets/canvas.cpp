/*
 * Stores a picture as one byte per pixel, row after row, and draws shapes into it. Lines,
 * rectangles, ellipses and copied pictures all end in set(), so clipping and horizontal wrapping
 * are decided there alone, with at() applying the same rule to reads.
 */
#include "canvas.h"

#include <cstdlib>

namespace assets {

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

std::uint8_t Canvas::at(int x, int y) const {
  if (wrapX_) {
    // The second modulo is needed because % keeps the sign in C++: at width 640, x = -1 gives -1,
    // then 639. Rows never wrap.
    x = ((x % width_) + width_) % width_;
  }
  if (!inside(x, y)) {
    return kTransparent;
  }
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::set(int x, int y, std::uint8_t index) {
  if (wrapX_) {
    x = ((x % width_) + width_) % width_;
  }
  if (inside(x, y)) {
    pixels_[static_cast<std::size_t>(y * width_ + x)] = index;
  }
}

void Canvas::fillRect(int x, int y, int w, int h, std::uint8_t index) {
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      set(column, row, index);
    }
  }
}

void Canvas::frameRect(int x, int y, int w, int h, std::uint8_t index) {
  fillRect(x, y, w, 1, index);
  fillRect(x, y + h - 1, w, 1, index);
  fillRect(x, y, 1, h, index);
  fillRect(x + w - 1, y, 1, h, index);
}

void Canvas::line(int x0, int y0, int x1, int y1, std::uint8_t index) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    set(x0, y0, index);
    if (x0 == x1 && y0 == y1) {
      return;
    }
    // Both tests use the error from before either step, so one pass may move diagonally. From (0,
    // 0) to (2, 1) the error starts at 1, twice is 2, and both tests pass, giving (1, 1).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Canvas::fillEllipse(int cx, int cy, int rx, int ry, std::uint8_t index) {
  const long long rx2 = static_cast<long long>(rx) * rx;
  const long long ry2 = static_cast<long long>(ry) * ry;
  for (int y = -ry; y <= ry; ++y) {
    for (int x = -rx; x <= rx; ++x) {
      // The ellipse equation multiplied out avoids division, so a zero radius simply leaves a
      // straight line.
      if (x * x * ry2 + y * y * rx2 <= rx2 * ry2) {
        set(cx + x, cy + y, index);
      }
    }
  }
}

void Canvas::draw(const Canvas& source, int x, int y) {
  drawScaled(source, x, y, 1);
}

void Canvas::drawScaled(const Canvas& source, int x, int y, int scale) {
  for (int row = 0; row < source.height(); ++row) {
    for (int column = 0; column < source.width(); ++column) {
      const std::uint8_t index = source.at(column, row);
      if (index != kTransparent) {
        fillRect(x + column * scale, y + row * scale, scale, scale, index);
      }
    }
  }
}

}  // namespace assets
