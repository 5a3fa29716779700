/*
 * Checks how BitmapFont fills its glyphs from the font picture, draws text into the back buffer
 * and comes through the loss of surface memory. The fixture makes the display, loads the picture
 * and builds the font but leaves the glyphs unfilled, so a test that needs them calls
 * loadFontGlyphs() first. The pen is kept between calls: setPen() gives the left edge and bottom
 * row of the next cell, and drawing moves it to the right.
 */
#include "graphics/bitmap_font.h"

#include <gtest/gtest.h>

#include "graphics/display_device.h"
#include "platform/headless/headless_display.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"

namespace {

using testsupport::fillSurface;
using testsupport::glyphIndexValue;
using testsupport::pixelOf;

// The back buffer is filled with this before each test, so a pixel that still holds it shows that
// no glyph drew there.
constexpr std::uint8_t kBackground = 1;
// Glyph numbers count the letters from A = 0; the digits follow from 26, which makes 7 glyph 33.
constexpr std::int32_t kL = 11;
constexpr std::int32_t kE = 4;
constexpr std::int32_t kV = 21;

struct FontFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;

  void SetUp() override {
    testsupport::writeGamePictures(dir);
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(fontImage.load("Text.bmp"));
    font = std::make_unique<BitmapFont>(19, 30);
    fillSurface(*backBuffer, kBackground);
  }

  // Whether the 19 x 30 cell with its left edge at x and bottom row at y shows glyph g.
  void expectGlyphCell(std::int32_t x, std::int32_t y, std::int32_t glyph) {
    EXPECT_EQ(pixelOf(*backBuffer, x, y - 29), kBackground) << x;  // transparent corner
    EXPECT_EQ(pixelOf(*backBuffer, x + 1, y - 29), glyphIndexValue(glyph)) << x;
    EXPECT_EQ(pixelOf(*backBuffer, x, y), glyphIndexValue(glyph)) << x;
    EXPECT_EQ(pixelOf(*backBuffer, x + 18, y), glyphIndexValue(glyph)) << x;
  }
};

TEST_F(FontFixture, LevelIsDrawnInFiveCellsFromThePen) {
  ASSERT_TRUE(loadFontGlyphs());
  font->setPen(7, 40);
  EXPECT_EQ(font->drawText("LEVEL", backBuffer), 5);
  const std::int32_t glyphs[] = {kL, kE, kV, kE, kL};
  for (std::int32_t i = 0; i < 5; ++i) {
    expectGlyphCell(7 + 19 * i, 40, glyphs[i]);
  }
  // One pixel beyond each side of the text: five cells from x = 7 cover columns 7 to 101 and rows
  // 11 to 40.
  EXPECT_EQ(pixelOf(*backBuffer, 6, 40), kBackground);
  EXPECT_EQ(pixelOf(*backBuffer, 102, 40), kBackground);
  EXPECT_EQ(pixelOf(*backBuffer, 50, 10), kBackground);
  EXPECT_EQ(pixelOf(*backBuffer, 50, 41), kBackground);
  EXPECT_EQ(font->getPenX(), 102);
  EXPECT_EQ(font->getPenY(), 40);
}

TEST_F(FontFixture, SmallLettersDigitsSpacesAndOtherCharacters) {
  ASSERT_TRUE(loadFontGlyphs());
  font->setPen(0, 100);
  // "l" draws L; '-' and ':' take no cell; the space takes one without drawing.
  EXPECT_EQ(font->drawText("l-: 7", backBuffer), 5);
  expectGlyphCell(0, 100, kL);
  EXPECT_EQ(pixelOf(*backBuffer, 25, 100), kBackground);
  // The L ends at 19 and the space at 38, so the 7 stands there and leaves the pen at 57. The
  // result of 5 above counts characters taken, including the two without a cell.
  expectGlyphCell(38, 100, 26 + 7);
  EXPECT_EQ(font->getPenX(), 57);
  // Bytes of 128 and above have no glyph either.
  EXPECT_EQ(font->drawText("\xC3\x89", backBuffer), 2);
  EXPECT_EQ(font->getPenX(), 57);
}

TEST_F(FontFixture, AGlyphOutsideTheFontOnlyAdvances) {
  ASSERT_TRUE(loadFontGlyphs());
  font->setPen(200, 200);
  // The last glyph is 35, so 36 is the first number past the end.
  font->drawGlyph(36, backBuffer);
  font->drawGlyph(-1, backBuffer);
  EXPECT_EQ(font->getPenX(), 238);
  EXPECT_EQ(pixelOf(*backBuffer, 209, 200), kBackground);
  font->drawGlyph(0, backBuffer);
  expectGlyphCell(238, 200, 0);
}

TEST_F(FontFixture, AFailedGlyphStopsTheLoading) {
  font->glyph(28)->frameSurface(0)->markLost();  // the third digit, 2
  EXPECT_FALSE(font->loadGlyphs(fontImage, 1, 1));
  EXPECT_EQ(pixelOf(*font->glyph(26)->frameSurface(0), 5, 5), glyphIndexValue(26));
  EXPECT_EQ(pixelOf(*font->glyph(27)->frameSurface(0), 5, 5), glyphIndexValue(27));
  EXPECT_EQ(pixelOf(*font->glyph(29)->frameSurface(0), 5, 5), 0);
  // Glyph 0 is still empty despite its lower number, because the digits are filled before it.
  EXPECT_EQ(pixelOf(*font->glyph(0)->frameSurface(0), 5, 5), 0);
}

TEST_F(FontFixture, GlyphsAreRestoredThenLoadedAgain) {
  ASSERT_TRUE(loadFontGlyphs());
  platform::reportSurfaceLoss();
  EXPECT_TRUE(font->restoreGlyphs());
  // Restoring brings back the memory but not the picture, so the glyphs must be loaded again
  // before they are drawn.
  EXPECT_EQ(pixelOf(*font->glyph(0)->frameSurface(0), 5, 5), platform::kRestoredFill);
  ASSERT_TRUE(loadFontGlyphs());
  EXPECT_EQ(pixelOf(*font->glyph(35)->frameSurface(0), 5, 5), glyphIndexValue(35));
  font->releaseGlyphs();
  EXPECT_EQ(font->glyph(0)->frameSurface(0), nullptr);
  // The back buffer was lost along with the glyphs and needs its own restore before it is filled
  // and read.
  backBuffer->restore();
  fillSurface(*backBuffer, kBackground);
  font->setPen(0, 100);
  font->drawText("A", backBuffer);
  EXPECT_EQ(pixelOf(*backBuffer, 5, 100), kBackground);
}

}  // namespace
