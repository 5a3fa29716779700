#include "desktop/note_painter.h"

#include <algorithm>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "graphics/palette_bitmap.h"
#include "platform/surface.h"

namespace {

constexpr std::int32_t kPadding = 6;
constexpr std::uint32_t kPlate = 0xE0000000u;  // black, the picture faintly through it

std::uint32_t colourOf(std::uint8_t index) {
  const ColourEntry& entry = fontImage.getColourTable()[index];
  return 0xFF000000u | (std::uint32_t{entry.red} << 16) | (std::uint32_t{entry.green} << 8) |
         entry.blue;
}

}  // namespace

platform::NotePicture paintNote(std::string_view text) {
  if (!font || !fontImage.hasPixels()) {
    return {};
  }
  const std::int32_t glyphWidth = font->getGlyphWidth();
  const std::int32_t glyphHeight = font->getGlyphHeight();
  const auto columns =
      static_cast<std::int32_t>(std::count_if(text.begin(), text.end(), BitmapFont::advancesPen));
  if (columns == 0) {
    return {};
  }
  platform::NotePicture note;
  note.width = columns * glyphWidth + 2 * kPadding;
  note.height = glyphHeight + 2 * kPadding;
  note.pixels.assign(static_cast<std::size_t>(note.width) * note.height, kPlate);
  std::int32_t penX = kPadding;
  for (const char c : text) {
    if (const std::int32_t index = BitmapFont::glyphIndexOf(c); index >= 0) {
      const platform::PixelPoint cell =
          font->glyphCell(index, BitmapFont::kOriginX, BitmapFont::kOriginY);
      for (std::int32_t y = 0; y < glyphHeight; ++y) {
        for (std::int32_t x = 0; x < glyphWidth; ++x) {
          const std::uint8_t colour = fontImage.pixelAt(cell.x + x, cell.y + y);
          if (colour != platform::kColourKey) {
            note.pixels[static_cast<std::size_t>(kPadding + y) * note.width + penX + x] =
                colourOf(colour);
          }
        }
      }
    }
    if (BitmapFont::advancesPen(c)) {
      penX += glyphWidth;
    }
  }
  return note;
}
