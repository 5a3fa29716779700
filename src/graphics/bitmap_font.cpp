/*
 * Draws text from a picture of letters and digits cut into cells of one size. A character is
 * mapped to a glyph index, the index to a cell when loading and to a one-frame sprite set when
 * drawing, and the pen moves on by a glyph's width. The frames must be loaded before text is
 * drawn, and loaded again after restoreGlyphs has brought back their surfaces.
 */
#include "graphics/bitmap_font.h"

#include <cstring>

#include "graphics/display_device.h"
#include "graphics/palette_bitmap.h"

std::unique_ptr<BitmapFont> font;

std::int32_t BitmapFont::glyphIndexOf(char c) {
  if (c >= 'A' && c <= 'Z') {
    return c - 'A';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a';
  }
  if (c >= '0' && c <= '9') {
    return kFirstDigitGlyph + (c - '0');
  }
  return -1;
}

platform::PixelPoint BitmapFont::glyphCell(std::int32_t index, std::int32_t x0,
                                           std::int32_t y0) const {
  // With 19 by 30 glyphs and the origin at (1, 1), C (index 2) is at (41, 32) and the digit 3
  // (index 29) at (61, 1).
  const bool digit = index >= kFirstDigitGlyph;
  const std::int32_t column = digit ? index - kFirstDigitGlyph : index;
  const std::int32_t row = digit ? 0 : 1;
  return {x0 + column * (glyphWidth + 1), y0 + row * (glyphHeight + 1)};
}

BitmapFont::BitmapFont(std::int32_t width, std::int32_t height)
    : glyphWidth(width), glyphHeight(height) {
  // Sets are made for the whole array here, so loadGlyphs can use glyph(index) without a null
  // test.
  for (std::unique_ptr<ClippedSpriteSet>& glyphSet : glyphs) {
    glyphSet = std::make_unique<ClippedSpriteSet>(1, width, height);
  }
}

ClippedSpriteSet* BitmapFont::glyph(std::int32_t index) const {
  if (index < 0 || index >= kGlyphCount) {
    return nullptr;
  }
  return glyphs[static_cast<std::size_t>(index)].get();
}

bool BitmapFont::loadGlyphs(const PaletteBitmap& image, std::int32_t x0, std::int32_t y0) {
  // In the picture's order: the row of digits first, then the letters.
  for (std::int32_t i = 0; i < kGlyphCount; ++i) {
    // The index starts at 26 for the digit 0, reaches 35 for 9 and wraps to 0 for A. The first
    // failure ends the loading, leaving the later glyphs unfilled.
    const std::int32_t index = (kFirstDigitGlyph + i) % kGlyphCount;
    const platform::PixelPoint cell = glyphCell(index, x0, y0);
    if (!glyph(index)->loadFrame(image, 0, cell.x, cell.y)) {
      return false;
    }
  }
  return true;
}

void BitmapFont::setPen(std::int32_t x, std::int32_t y) {
  penX = x;
  penY = y;
}

void BitmapFont::drawGlyph(std::int32_t index, platform::Surface* target) {
  // The sprite is placed by its centre, the pen by its left edge: a pen at 100 with a width of 19
  // draws at 109.
  const std::int32_t centreX = penX + glyphWidth / 2;
  if (ClippedSpriteSet* glyphSet = glyph(index)) {
    glyphSet->draw(0, centreX, penY, target);
  }
  // The pen moves on even when the index has no glyph.
  penX += glyphWidth;
}

std::int32_t BitmapFont::drawText(const char* text, platform::Surface* target) {
  if (text == nullptr) {
    return 0;
  }
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length; ++i) {
    const std::int32_t index = glyphIndexOf(text[i]);
    if (index >= 0) {
      drawGlyph(index, target);
    } else if (advancesPen(text[i])) {
      penX += glyphWidth;
    }
  }
  // Skipped characters count too, so this is not the number of cells the pen moved.
  return static_cast<std::int32_t>(length);
}

bool BitmapFont::restoreGlyphs() {
  bool ok = true;
  for (std::unique_ptr<ClippedSpriteSet>& glyphSet : glyphs) {
    // After one failure the remaining sets are left alone, as the result is already false.
    if (ok && glyphSet) {
      ok = glyphSet->restoreFrames();
    }
  }
  return ok;
}

void BitmapFont::releaseGlyphs() {
  for (std::unique_ptr<ClippedSpriteSet>& glyphSet : glyphs) {
    if (glyphSet) {
      glyphSet->releaseFrames();
    }
  }
}

bool loadFontGlyphs() {
  return font && font->loadGlyphs(fontImage, BitmapFont::kOriginX, BitmapFont::kOriginY);
}
