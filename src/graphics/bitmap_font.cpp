#include "graphics/bitmap_font.h"

#include <cstring>

#include "graphics/display_device.h"
#include "graphics/palette_bitmap.h"

std::unique_ptr<BitmapFont> font;

namespace {

constexpr std::int32_t kLetterCount = 26;
constexpr std::int32_t kDigitCount = 10;

// The glyph of a character, or -1 for a character the font does not draw.
std::int32_t glyphIndexOf(char c) {
  if (c >= 'A' && c <= 'Z') {
    return c - 'A';
  }
  if (c >= 'a' && c <= 'z') {
    return c - 'a';
  }
  if (c >= '0' && c <= '9') {
    return BitmapFont::kFirstDigitGlyph + (c - '0');
  }
  return -1;
}

}  // namespace

BitmapFont::BitmapFont(std::int32_t width, std::int32_t height)
    : glyphWidth(width), glyphHeight(height) {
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

bool BitmapFont::loadGlyphRow(const PaletteBitmap& image, std::int32_t firstIndex,
                              std::int32_t count, std::int32_t x, std::int32_t y) {
  for (std::int32_t index = firstIndex; index < firstIndex + count; ++index) {
    ClippedSpriteSet* glyphSet = glyph(index);
    if (glyphSet == nullptr || !glyphSet->loadFrame(image, 0, x, y)) {
      return false;
    }
    x += glyphWidth + 1;
  }
  return true;
}

bool BitmapFont::loadGlyphs(const PaletteBitmap& image, std::int32_t x0, std::int32_t y0) {
  return loadGlyphRow(image, kFirstDigitGlyph, kDigitCount, x0, y0) &&
         loadGlyphRow(image, 0, kLetterCount, x0, y0 + glyphHeight + 1);
}

void BitmapFont::setPen(std::int32_t x, std::int32_t y) {
  penX = x;
  penY = y;
}

void BitmapFont::drawGlyph(std::int32_t index, platform::Surface* target) {
  const std::int32_t centreX = penX + glyphWidth / 2;
  if (ClippedSpriteSet* glyphSet = glyph(index)) {
    glyphSet->draw(0, centreX, penY, target);
  }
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
    } else if (text[i] == ' ') {
      penX += glyphWidth;
    }
  }
  return static_cast<std::int32_t>(length);
}

bool BitmapFont::restoreGlyphs() {
  bool ok = true;
  for (std::unique_ptr<ClippedSpriteSet>& glyphSet : glyphs) {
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
