#pragma once

#include <cstdint>
#include <string_view>

#include "canvas.h"

namespace assets {

// Our own 5 × 7 capital font, the seed of every letter in the game: the status font is drawn
// from it and so is all the text on the screen pictures.
inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// True where glyph c is inked at (column, row); characters without a glyph are blank.
bool glyphInk(char c, int column, int row);

struct TextStyle {
  int scaleX = 2;
  int scaleY = 2;
  std::uint8_t ramp = kGold;
  int topShade = 15;  // shade of the top row, blending to bottomShade at the foot
  int bottomShade = 9;
  int outline = -1;     // palette index of a one-pixel ring round the letters, or none
  int shadow = -1;      // palette index of a drop shadow, or none
  bool smooth = false;  // round corners and fill diagonal steps, for large sizes
  bool chrome = false;  // polished metal: light to mid above a dark horizon, then rising again
};

int textWidth(std::string_view text, const TextStyle& style);
int textHeight(const TextStyle& style);

// Draws text with its top-left corner at (x, y).
void drawText(Canvas& target, int x, int y, std::string_view text, const TextStyle& style);
void drawTextCentred(Canvas& target, int centreX, int y, std::string_view text,
                     const TextStyle& style);

}  // namespace assets
