/*
 * Paints lines of text into a picture of ARGB pixels, copying the glyphs pixel by pixel from the
 * font's palette picture. The size is worked out first from the widest line and the number of
 * lines, then the plate is filled in, then the marked band, then the text over both. It reads the
 * shared font and its image, and gives an empty picture while either is lacking.
 */
#include "desktop/note_painter.h"

#include <algorithm>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "graphics/palette_bitmap.h"
#include "platform/surface.h"

namespace {

constexpr std::int32_t kPadding = 6;
constexpr std::uint32_t kMarkedPlate = 0xF8203C70u;  // a deep blue behind the line marked
constexpr std::int32_t kLineGap = 4;

std::uint32_t colourOf(std::uint8_t index) {
  const ColourEntry& entry = fontImage.getColourTable()[index];
  return 0xFF000000u | (std::uint32_t{entry.red} << 16) | (std::uint32_t{entry.green} << 8) |
         entry.blue;
}

// The cells a line takes: one per glyph and per space.
std::int32_t columnsOf(std::string_view line) {
  return static_cast<std::int32_t>(
      std::count_if(line.begin(), line.end(), BitmapFont::advancesPen));
}

// The pen moves on for just the characters that columnsOf counts, which keeps the glyphs inside
// the width paintLines has reserved; a change to one needs the same change in the other.
void drawLine(std::string_view line, std::int32_t top, platform::NotePicture& note) {
  const std::int32_t glyphWidth = font->getGlyphWidth();
  const std::int32_t glyphHeight = font->getGlyphHeight();
  std::int32_t penX = kPadding;
  for (const char c : line) {
    if (const std::int32_t index = BitmapFont::glyphIndexOf(c); index >= 0) {
      const platform::PixelPoint cell =
          font->glyphCell(index, BitmapFont::kOriginX, BitmapFont::kOriginY);
      for (std::int32_t y = 0; y < glyphHeight; ++y) {
        for (std::int32_t x = 0; x < glyphWidth; ++x) {
          const std::uint8_t colour = fontImage.pixelAt(cell.x + x, cell.y + y);
          // Pixels of the key colour are the glyph's background: skipping them leaves the plate or
          // the marked band visible around the letter.
          if (colour != platform::kColourKey) {
            note.pixels[static_cast<std::size_t>(top + y) * note.width + penX + x] =
                colourOf(colour);
          }
        }
      }
    }
    if (BitmapFont::advancesPen(c)) {
      penX += glyphWidth;
    }
  }
}

}  // namespace

platform::NotePicture paintNote(std::string_view text) {
  return paintLines({std::string(text)}, -1, kNotePlate);
}

platform::NotePicture paintLines(const std::vector<std::string>& lines, std::int32_t marked,
                                 std::uint32_t plate) {
  if (!font || !fontImage.hasPixels() || lines.empty()) {
    return {};
  }
  std::int32_t columns = 0;
  for (const std::string& line : lines) {
    columns = std::max(columns, columnsOf(line));
  }
  // Lines without a single glyph or space would make a plate of bare padding, so there is no
  // picture at all.
  if (columns == 0) {
    return {};
  }
  const auto count = static_cast<std::int32_t>(lines.size());
  const std::int32_t pitch = font->getGlyphHeight() + kLineGap;
  platform::NotePicture note;
  note.width = columns * font->getGlyphWidth() + 2 * kPadding;
  // The gap stands between lines, not after the last. With glyphs 10 high the pitch is 14, and two
  // lines take 2 * 14 - 4 + 12 = 36 rows, their tops at 6 and 20.
  note.height = count * pitch - kLineGap + 2 * kPadding;
  note.pixels.assign(static_cast<std::size_t>(note.width) * note.height, plate);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t top = kPadding + i * pitch;
    // The band reaches half a gap above and below the glyphs, and must be filled before the line
    // is drawn or it would cover the text. A marked index of -1 matches no line.
    if (i == marked) {
      const auto from =
          note.pixels.begin() + static_cast<std::ptrdiff_t>(top - kLineGap / 2) * note.width;
      std::fill(from, from + static_cast<std::ptrdiff_t>(pitch) * note.width, kMarkedPlate);
    }
    drawLine(lines[static_cast<std::size_t>(i)], top, note);
  }
  return note;
}
