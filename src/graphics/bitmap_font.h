#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "graphics/sprite_set.h"
#include "platform/letterbox.h"
#include "platform/surface.h"

class PaletteBitmap;

// A fixed-width font of 36 glyphs (A to Z, then 0 to 9), each a one-frame sprite set, drawn at
// a pen that advances by one glyph width per character.
class BitmapFont {
 public:
  static constexpr std::int32_t kGlyphCount = 36;
  static constexpr std::int32_t kFirstDigitGlyph = 26;
  // Where the game's font picture holds its first glyph cell.
  static constexpr std::int32_t kOriginX = 1;
  static constexpr std::int32_t kOriginY = 1;

  BitmapFont(std::int32_t glyphWidth, std::int32_t glyphHeight);
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // The glyph of a character, letters of either case and digits; -1 for one the font does not
  // draw.
  static std::int32_t glyphIndexOf(char c);
  // Whether a character moves the pen on: a glyph, or a space.
  static bool advancesPen(char c) { return c == ' ' || glyphIndexOf(c) >= 0; }
  // The top-left corner of a glyph's cell in a font picture whose first cell is at (x0, y0):
  // digits stand in one row, letters in the row below, cells one pixel apart.
  platform::PixelPoint glyphCell(std::int32_t index, std::int32_t x0, std::int32_t y0) const;

  bool loadGlyphs(const PaletteBitmap& image, std::int32_t x0, std::int32_t y0);
  // penX is the left edge of the next glyph cell, penY the bottom row of the cells.
  void setPen(std::int32_t x, std::int32_t y);
  void drawGlyph(std::int32_t index, platform::Surface* target);
  // Letters of either case and digits are drawn, a space only advances, anything else is
  // skipped. Returns the length of the text.
  std::int32_t drawText(const char* text, platform::Surface* target);
  bool restoreGlyphs();
  void releaseGlyphs();

  std::int32_t getPenX() const { return penX; }
  std::int32_t getPenY() const { return penY; }
  std::int32_t getGlyphWidth() const { return glyphWidth; }
  std::int32_t getGlyphHeight() const { return glyphHeight; }
  ClippedSpriteSet* glyph(std::int32_t index) const;

 private:
  std::array<std::unique_ptr<ClippedSpriteSet>, kGlyphCount> glyphs;
  std::int32_t glyphWidth;
  std::int32_t glyphHeight;
  std::int32_t penX = 0;
  std::int32_t penY = 0;
};

// The game's font, made when the pictures are loaded.
extern std::unique_ptr<BitmapFont> font;

// Loads the glyphs of font from fontImage, the first cell at (1, 1).
bool loadFontGlyphs();
