#pragma once

#include "canvas.h"
#include "pixel_font.h"

namespace assets {

inline constexpr int kStatusGlyphWidth = 19;
inline constexpr int kStatusGlyphHeight = 30;

// The look of the status font: our 5 × 7 letters blown up to 15 × 28, gold with a dark ring.
TextStyle statusFontStyle();

// "Text.bmp": the digits 0 to 9 in a row of 19 × 30 cells from (1, 1), one pixel apart, and the
// letters A to Z in the row below.
Canvas fontSheet();

}  // namespace assets
