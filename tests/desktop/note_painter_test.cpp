/*
 * These tests compare a note's picture with what the game's font draws. The same text goes through
 * BitmapFont into the back buffer and through paintNote into a picture of its own, and the two are
 * matched pixel by pixel. The fixture's steps build on each other, from the pictures to the
 * display to the font and its glyphs.
 */
#include "desktop/note_painter.h"

#include <gtest/gtest.h>

#include <memory>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "graphics/palette_bitmap.h"
#include "platform/headless/headless_display.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::pixelOf;

constexpr std::uint8_t kBackground = 1;
constexpr std::int32_t kGlyphWidth = 19;
constexpr std::int32_t kGlyphHeight = 30;

// The game's font from the game's pictures, and a back buffer for the font to draw into.
struct NotePainterTest : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;

  void SetUp() override {
    testsupport::writeGamePictures(dir);
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(fontImage.load("Text.bmp"));
    font = std::make_unique<BitmapFont>(kGlyphWidth, kGlyphHeight);
    ASSERT_TRUE(loadFontGlyphs());
    // With one known index everywhere, a pixel that differs afterwards was drawn by a glyph.
    testsupport::fillSurface(*backBuffer, kBackground);
  }

  static std::uint32_t colourOf(std::uint8_t index) {
    const ColourEntry& entry = fontImage.getColourTable()[index];
    return 0xFF000000u | (std::uint32_t{entry.red} << 16) | (std::uint32_t{entry.green} << 8) |
           entry.blue;
  }
};

TEST_F(NotePainterTest, ANoteShowsTheGlyphsTheFontDrawsInTheGame) {
  const char* text = "Volume 70: -x";
  font->setPen(0, kGlyphHeight - 1);
  font->drawText(text, backBuffer);
  const std::int32_t drawnWidth = font->getPenX();
  // Thirteen characters less the two without a cell leave 11, which makes 209 pixels.
  ASSERT_EQ(drawnWidth, 11 * kGlyphWidth);  // ':' and '-' take no cell

  const platform::NotePicture note = paintNote(text);
  const std::int32_t padding = (note.width - drawnWidth) / 2;
  ASSERT_GT(padding, 0);
  // Halving would lose an odd pixel, so this also proves the margins equal.
  EXPECT_EQ(note.width, drawnWidth + 2 * padding);
  EXPECT_EQ(note.height, kGlyphHeight + 2 * padding);
  ASSERT_EQ(note.pixels.size(), static_cast<std::size_t>(note.width) * note.height);
  // The corner lies in the margin, where no glyph reaches, so it shows the bare plate.
  const std::uint32_t plate = note.pixels[0];
  EXPECT_NE(plate >> 24, 0xFFu);  // the picture shows through the plate a little
  std::int32_t glyphPixels = 0;
  for (std::int32_t y = 0; y < kGlyphHeight; ++y) {
    for (std::int32_t x = 0; x < drawnWidth; ++x) {
      const std::uint8_t drawn = pixelOf(*backBuffer, x, y);
      const std::uint32_t expected = drawn == kBackground ? plate : colourOf(drawn);
      glyphPixels += drawn == kBackground ? 0 : 1;
      ASSERT_EQ(note.pixels[static_cast<std::size_t>(padding + y) * note.width + padding + x],
                expected)
          << x << "," << y;
    }
  }
  // Without this, a font that drew nothing would match an empty plate.
  EXPECT_GT(glyphPixels, 0);
}

TEST_F(NotePainterTest, NothingToDrawOrNoFontGivesNoNote) {
  EXPECT_EQ(paintNote("").width, 0);
  // Text alone is not enough: none of these characters takes a cell.
  EXPECT_EQ(paintNote(":-!").width, 0);
  EXPECT_GT(paintNote(" ").width, 0);  // a space takes its cell
  font.reset();
  EXPECT_EQ(paintNote("SAVED").width, 0);
  EXPECT_TRUE(paintNote("SAVED").pixels.empty());
}

}  // namespace
