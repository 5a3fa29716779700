#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace assets {

// One kind of ink in a pixel-art grid: a ramp and its middle shade. Lit inks glow and take no
// shading; the others are lit from above, with a highlight on top edges and shade below.
struct Ink {
  char key;
  std::uint8_t ramp;
  int base;
  bool lit = false;
};

// Paints a grid of text rows into a width × height canvas ('.' or a missing character is
// transparent) and rings the shape with the outline index.
Canvas paintGrid(int width, int height, const std::vector<std::string_view>& rows,
                 std::initializer_list<Ink> inks, std::uint8_t outline);

// Adds the outline ring round every opaque pixel of a canvas.
void outlineShape(Canvas& canvas, std::uint8_t outline);

}  // namespace assets
