/*
 * Turns text grids into shaded sprites. paintGrid looks up each character's ink, shifts its shade
 * by how near the shape's upper and lower edges are, and only then calls outlineShape, so the ring
 * is neither shaded nor taken for part of the shape.
 */
#include "pixel_art.h"

#include <vector>

namespace assets {

namespace {

// Everything outside the grid reads as empty, so short rows are allowed and the shading can look
// two rows up or down without checks.
char cellOf(const std::vector<std::string_view>& grid, int x, int y) {
  if (y < 0 || y >= static_cast<int>(grid.size())) {
    return '.';
  }
  const std::string_view row = grid[static_cast<std::size_t>(y)];
  if (x < 0 || x >= static_cast<int>(row.size())) {
    return '.';
  }
  return row[static_cast<std::size_t>(x)];
}

}  // namespace

void outlineShape(Canvas& canvas, std::uint8_t outline) {
  // Tests run on a copy; on the live canvas each ring pixel would count as shape and the ring
  // would spread. Only the four direct neighbours count, so corners stay open.
  const Canvas shape = canvas;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (shape.at(x, y) != kTransparent) {
        continue;
      }
      const bool touches = shape.at(x - 1, y) != kTransparent ||
                           shape.at(x + 1, y) != kTransparent ||
                           shape.at(x, y - 1) != kTransparent || shape.at(x, y + 1) != kTransparent;
      if (touches) {
        canvas.set(x, y, outline);
      }
    }
  }
}

Canvas paintGrid(int width, int height, const std::vector<std::string_view>& grid,
                 std::initializer_list<Ink> inks, std::uint8_t outline) {
  Canvas canvas(width, height);
  auto solid = [&](int x, int y) { return cellOf(grid, x, y) != '.'; };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char key = cellOf(grid, x, y);
      for (const Ink& ink : inks) {
        if (ink.key != key) {
          continue;
        }
        int s = ink.base;
        // With base 8, the top row of a thick part gets 12, the next 10, and the bottom row 5. A
        // part one pixel thick gets both edges, 8 + 4 - 3 = 9.
        if (!ink.lit) {
          if (!solid(x, y - 1)) {
            s += 4;
          } else if (!solid(x, y - 2)) {
            s += 2;
          }
          if (!solid(x, y + 1)) {
            s -= 3;
          } else if (!solid(x, y + 2)) {
            s -= 1;
          }
          // A material seam catches the light along its upper side.
          const char above = cellOf(grid, x, y - 1);
          if (above != key && above != '.') {
            s += 1;
          }
        }
        canvas.set(x, y, shade(ink.ramp, s));
      }
    }
  }
  outlineShape(canvas, outline);
  return canvas;
}

}  // namespace assets
