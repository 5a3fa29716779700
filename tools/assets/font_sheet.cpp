/*
 * Draws the digits and the capitals onto one canvas in two rows of equal cells, with a single
 * style for all of them.
 */
#include "font_sheet.h"

#include <string>

namespace assets {

TextStyle statusFontStyle() {
  TextStyle style;
  style.scaleX = 3;
  style.scaleY = 4;
  style.ramp = kGold;
  style.topShade = 15;
  style.bottomShade = 6;
  style.outline = shade(kFire, 0);
  style.smooth = true;
  return style;
}

Canvas fontSheet() {
  const int pitch = kStatusGlyphWidth + 1;
  // 521 × 64 pixels: 26 cells at a pitch of 20 after a one-pixel left border, and two rows at a
  // pitch of 31 within the borders.
  Canvas sheet(1 + 26 * pitch, 2 + 2 * (kStatusGlyphHeight + 1));
  const TextStyle style = statusFontStyle();
  // The 17 × 30 letter with its ring, centred in the 19-wide cell.
  auto glyph = [&](char c, int cellX, int cellY) {
    drawText(sheet, cellX + 2, cellY + 1, std::string(1, c), style);
  };
  for (int k = 0; k < 10; ++k) {
    glyph(static_cast<char>('0' + k), 1 + k * pitch, 1);
  }
  for (int k = 0; k < 26; ++k) {
    glyph(static_cast<char>('A' + k), 1 + k * pitch, 1 + kStatusGlyphHeight + 1);
  }
  return sheet;
}

}  // namespace assets
