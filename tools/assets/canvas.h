#pragma once

#include <cstdint>
#include <vector>

#include "palette.h"

namespace assets {

// A picture of palette indices, row 0 at the top. Drawing outside it is ignored, or wraps round
// horizontally for pictures that tile.
class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t fill = kTransparent);

  int width() const { return width_; }
  int height() const { return height_; }
  bool wrapsX() const { return wrapX_; }
  void setWrapX(bool wrap) { wrapX_ = wrap; }

  std::uint8_t at(int x, int y) const;
  void set(int x, int y, std::uint8_t index);
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  void fillRect(int x, int y, int w, int h, std::uint8_t index);
  void frameRect(int x, int y, int w, int h, std::uint8_t index);
  void line(int x0, int y0, int x1, int y1, std::uint8_t index);
  void fillEllipse(int cx, int cy, int rx, int ry, std::uint8_t index);
  // Copies every pixel of source that is not transparent, its top-left corner at (x, y).
  void draw(const Canvas& source, int x, int y);
  // The same, each pixel blown up to a scale × scale block.
  void drawScaled(const Canvas& source, int x, int y, int scale);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  bool wrapX_ = false;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace assets
