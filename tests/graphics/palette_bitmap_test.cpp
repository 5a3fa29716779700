/*
 * Checks how 8-bit BMP files become a PaletteBitmap record and how its pixels reach a surface. The
 * tests compute a picture from a formula, encode it, write it to a temporary folder and load it by
 * bare name; the computed picture then serves as the expected result, read back through pixelAt or
 * a locked surface. Two parameterised suites vary the encoded layout: one set must still load, the
 * other must be refused and clear the record.
 */
#include "graphics/palette_bitmap.h"

#include <gtest/gtest.h>

#include "tests/support/bmp_writer.h"
#include "tests/support/game_globals.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::BmpLayout;
using testsupport::encodeBmp;
using testsupport::makePicture;
using testsupport::TestPicture;

// The sum wraps modulo 256. Weighting y by 3 exposes swapped axes: (1, 0) gives 1 but (0, 1) gives
// 3. In the 60 x 30 fixture picture the largest value is 59 + 3 * 29 = 146, so a surface fill of
// 250 cannot pass for a picture pixel.
std::uint8_t diagonal(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint8_t>(x + 3 * y);
}

std::uint8_t surfacePixel(platform::Surface& surface, std::int32_t x, std::int32_t y) {
  platform::SurfaceLock access;
  // EXPECT, because gtest's ASSERT macros return without a value and so fit only void functions.
  EXPECT_EQ(surface.lock(access), platform::SurfaceResult::Ok);
  const std::uint8_t value = access.topRow[y * access.pitch + x];
  surface.unlock();
  return value;
}

void fillSurface(platform::Surface& surface, std::uint8_t value) {
  platform::SurfaceLock access;
  ASSERT_EQ(surface.lock(access), platform::SurfaceResult::Ok);
  for (std::int32_t y = 0; y < surface.height(); ++y) {
    // Runs to the pitch, not the width, so any bytes between the end of one row and the next are
    // set too.
    for (std::int32_t x = 0; x < surface.pitch(); ++x) {
      access.topRow[y * access.pitch + x] = value;
    }
  }
  surface.unlock();
}

// The size checks come first, so the loop asks for no pixel outside either picture. A failed
// ASSERT leaves only this helper; the calling test goes on.
void expectSamePixels(const PaletteBitmap& bitmap, const TestPicture& picture) {
  ASSERT_TRUE(bitmap.hasPixels());
  ASSERT_EQ(bitmap.width(), picture.width);
  ASSERT_EQ(bitmap.height(), picture.height);
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      ASSERT_EQ(bitmap.pixelAt(x, y), picture.at(x, y)) << x << "," << y;
    }
  }
}

void expectEmpty(const PaletteBitmap& bitmap) {
  EXPECT_FALSE(bitmap.hasPixels());
  EXPECT_EQ(bitmap.getInfoHeader().width, 0);
  EXPECT_EQ(bitmap.getInfoHeader().height, 0);
  EXPECT_EQ(bitmap.getInfoHeader().bitsPerPixel, 0);
  EXPECT_EQ(bitmap.getFileHeader().pixelOffset, 0u);
  for (const ColourEntry& entry : bitmap.getColourTable()) {
    ASSERT_EQ(entry.red | entry.green | entry.blue | entry.reserved, 0);
  }
}

TEST(PaletteBitmap, ANewRecordHoldsNothing) {
  PaletteBitmap bitmap;
  expectEmpty(bitmap);
}

TEST(PaletteBitmap, RowsArePaddedToAMultipleOfFourAndStoredBottomUp) {
  testsupport::TempDir dir;
  for (std::int32_t width : {641, 8}) {
    const TestPicture picture = makePicture(width, 3, diagonal);
    const std::string bytes = encodeBmp(picture);
    // A 641-pixel row takes 3 pad bytes to reach 644; an 8-pixel row takes none. The rows follow
    // 14 bytes of file header, 40 of info header and 256 * 4 of colour table, 1078 in all.
    const std::size_t stride = width == 641 ? 644 : 8;
    ASSERT_EQ(bytes.size(), 1078 + 3 * stride);
    // The bottom row of the picture comes first in the file.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1078]), picture.at(0, 2));
    // Written and loaded in different letter case, so the load must find the file whatever the
    // case of its name.
    dir.write("Wide.bmp", bytes);
    PaletteBitmap bitmap;
    ASSERT_TRUE(bitmap.load("wide.BMP")) << width;
    expectSamePixels(bitmap, picture);
    EXPECT_EQ(bitmap.getFileHeader().signature, 0x4D42);
    EXPECT_EQ(bitmap.getInfoHeader().bitsPerPixel, 8);
  }
}

TEST(PaletteBitmap, ColoursAreStoredBlueGreenRed) {
  testsupport::TempDir dir;
  TestPicture picture = makePicture(4, 1, diagonal);
  picture.colours[7] = testsupport::Rgb{30, 20, 10};  // written as the bytes 10, 20, 30, 0
  dir.write("p.bmp", encodeBmp(picture));
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.load("p.bmp"));
  platform::DisplayPalette palette{platform::Palette{}};
  EXPECT_TRUE(bitmap.applyPalette(&palette));
  EXPECT_EQ(palette.entries()[7].red, 30);
  EXPECT_EQ(palette.entries()[7].green, 20);
  EXPECT_EQ(palette.entries()[7].blue, 10);
  EXPECT_EQ(palette.entries()[7].flags, 0);
}

struct CopyFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::Display display;
  PaletteBitmap bitmap;
  TestPicture picture = makePicture(60, 30, diagonal);

  // The file must exist before the load. A failed ASSERT here makes gtest skip the test body, so
  // no test copies from a record that did not load.
  void SetUp() override {
    dir.write("Sheet.bmp", encodeBmp(picture));
    ASSERT_TRUE(bitmap.load("Sheet.bmp"));
  }
};

TEST_F(CopyFixture, AWholeCopyPutsThePicturesTopRowOnTheSurfacesTopRow) {
  std::unique_ptr<platform::Surface> surface = display.createSurface(80, 40);
  fillSurface(*surface, 250);
  ASSERT_TRUE(bitmap.copyToSurface(surface.get()));
  EXPECT_EQ(surfacePixel(*surface, 0, 0), picture.at(0, 0));
  EXPECT_EQ(surfacePixel(*surface, 59, 29), picture.at(59, 29));
  EXPECT_EQ(surfacePixel(*surface, 60, 0), 250);
  EXPECT_EQ(surfacePixel(*surface, 0, 30), 250);
}

TEST_F(CopyFixture, ARectangleCopyTakesPictureRowsFromTheTop) {
  std::unique_ptr<platform::Surface> surface = display.createSurface(55, 28);
  fillSurface(*surface, 250);
  // The arguments are width, height, then the picture's left column and top row. Surface (0, 0)
  // gets picture (1, 1), value 4; counting from the stored bottom row would give picture row 28
  // and value 85.
  ASSERT_TRUE(bitmap.copyRectToSurface(surface.get(), 50, 25, 1, 1));
  for (std::int32_t y = 0; y < 25; ++y) {
    for (std::int32_t x = 0; x < 50; ++x) {
      ASSERT_EQ(surfacePixel(*surface, x, y), picture.at(x + 1, y + 1));
    }
  }
  EXPECT_EQ(surfacePixel(*surface, 50, 0), 250);
  EXPECT_EQ(surfacePixel(*surface, 0, 25), 250);
}

TEST_F(CopyFixture, ANarrowSurfaceCutsEveryRowAndTakesTheNextRowFromTheNextPictureRow) {
  std::unique_ptr<platform::Surface> surface = display.createSurface(10, 5);
  ASSERT_TRUE(bitmap.copyToSurface(surface.get()));
  for (std::int32_t y = 0; y < 5; ++y) {
    // Row 1 must begin with picture (0, 1), value 3. If the cut-off rest of row 0 ran on into it,
    // it would begin with picture (10, 0), value 10.
    EXPECT_EQ(surfacePixel(*surface, 0, y), picture.at(0, y));
    EXPECT_EQ(surfacePixel(*surface, 9, y), picture.at(9, y));
  }
}

// What the rectangle holds beyond the picture's edges is no part of the picture: it becomes the
// transparent index, whatever the surface held (a restore leaves kRestoredFill), so a frame cut
// from an undersized sheet shows nothing there. Beyond the rectangle the surface is untouched.
TEST_F(CopyFixture, RectanglesReachingOutsideThePictureAreTransparentThereAndClipped) {
  constexpr std::uint8_t kKey = platform::kColourKey;
  std::unique_ptr<platform::Surface> surface = display.createSurface(20, 20);
  fillSurface(*surface, 250);
  // Starts 2 columns left of and 3 rows above the picture, ends beyond the surface.
  ASSERT_TRUE(bitmap.copyRectToSurface(surface.get(), 100, 100, -2, -3));
  // Surface (x, y) shows picture (x - 2, y - 3): (1, 5) falls in column -1 and (5, 2) in row -1,
  // while (19, 19) maps to (17, 16), value 17 + 48 = 65.
  EXPECT_EQ(surfacePixel(*surface, 1, 5), kKey);
  EXPECT_EQ(surfacePixel(*surface, 5, 2), kKey);
  EXPECT_EQ(surfacePixel(*surface, 2, 3), picture.at(0, 0));
  EXPECT_EQ(surfacePixel(*surface, 19, 19), picture.at(17, 16));

  surface->markLost();
  ASSERT_EQ(surface->restore(), platform::SurfaceResult::Ok);
  // Ends 5 columns and 2 rows inside the picture's bottom-right corner.
  ASSERT_TRUE(bitmap.copyRectToSurface(surface.get(), 10, 8, 55, 28));
  EXPECT_EQ(surfacePixel(*surface, 4, 1), picture.at(59, 29));
  EXPECT_EQ(surfacePixel(*surface, 5, 0), kKey);
  EXPECT_EQ(surfacePixel(*surface, 9, 7), kKey);
  EXPECT_EQ(surfacePixel(*surface, 0, 2), kKey);
  // The rectangle is 10 x 8, so column 10 and row 8 are the first outside it and keep the
  // restore's fill.
  EXPECT_EQ(surfacePixel(*surface, 10, 0), platform::kRestoredFill);
  EXPECT_EQ(surfacePixel(*surface, 0, 8), platform::kRestoredFill);
}

TEST_F(CopyFixture, NothingIsCopiedWithoutPixelsOrOntoALostSurface) {
  std::unique_ptr<platform::Surface> surface = display.createSurface(20, 20);
  fillSurface(*surface, 250);
  PaletteBitmap empty;
  EXPECT_FALSE(empty.copyToSurface(surface.get()));
  EXPECT_FALSE(empty.copyRectToSurface(surface.get(), 5, 5, 0, 0));
  EXPECT_EQ(surfacePixel(*surface, 0, 0), 250);
  EXPECT_FALSE(bitmap.copyToSurface(nullptr));
  surface->markLost();
  EXPECT_FALSE(bitmap.copyToSurface(surface.get()));
}

TEST_F(CopyFixture, AMissingFileLeavesTheRecordAsItWas) {
  // A file that is not found keeps the picture already loaded, whereas a malformed one clears it,
  // as MalformedFiles checks.
  EXPECT_FALSE(bitmap.load("Missing.bmp"));
  expectSamePixels(bitmap, picture);
}

// Files as image editors write them, which must read as the same picture.
struct ReadableCase {
  const char* name;
  BmpLayout layout;
};

// gtest finds this by argument-dependent lookup and prints the case name in place of the struct's
// bytes.
void PrintTo(const ReadableCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadableFiles : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableFiles, ReadFromTheirStatedTableAndPixelOffset) {
  testsupport::TempDir dir;
  const TestPicture picture = makePicture(7, 5, [](std::int32_t x, std::int32_t y) {
    // The largest index is 6 + 2 * 4 = 14, so every pixel stays inside even the 16-entry table.
    return static_cast<std::uint8_t>((x + 2 * y) % 16);
  });
  dir.write("edited.bmp", encodeBmp(picture, GetParam().layout));
  PaletteBitmap bitmap;
  ASSERT_TRUE(bitmap.load("edited.bmp"));
  expectSamePixels(bitmap, picture);
  EXPECT_EQ(bitmap.getColourTable()[15].red, picture.colours[15].red);
  const std::uint32_t used = GetParam().layout.coloursUsed;
  // In the BMP format a count of zero stands for the full 256 entries, which leaves nothing beyond
  // the table to check.
  if (used != 0) {
    EXPECT_EQ(bitmap.getColourTable()[used].blue, 0);  // beyond the stated table: black
    EXPECT_EQ(bitmap.getColourTable()[255].green, 0);
  }
}

// The gap case puts 6 extra bytes after a 20-colour table, so its rows are found through the
// stated offset, not by adding up the parts before them. An offset of 0 points into the file
// header, yet that file must load too. The lambda supplies test names, which gtest requires to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    PaletteBitmap, ReadableFiles,
    ::testing::Values(ReadableCase{"sixteenColours", BmpLayout{.coloursUsed = 16}},
                      ReadableCase{"largerHeader", BmpLayout{.headerSize = 124}},
                      ReadableCase{
                          "gapBeforeTheRows",
                          BmpLayout{.headerSize = 108, .coloursUsed = 20, .gapBeforeRows = 6}},
                      ReadableCase{"offsetIntoTheHeaders", BmpLayout{.pixelOffset = 0}}),
    [](const ::testing::TestParamInfo<ReadableCase>& param) { return param.param.name; });

// Files that must be refused, leaving the record empty.
struct MalformedCase {
  const char* name;
  BmpLayout layout;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
  *out << c.name;
}

class MalformedFiles : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFiles, AreRefusedAndLeaveNothingBehind) {
  testsupport::TempDir dir;
  const TestPicture good = makePicture(6, 4, diagonal);
  dir.write("good.bmp", encodeBmp(good));
  dir.write("bad.bmp", encodeBmp(good, GetParam().layout));
  PaletteBitmap bitmap;
  // Gives the record a picture to lose; without it, an empty record after the refusal would prove
  // nothing.
  ASSERT_TRUE(bitmap.load("good.bmp"));
  EXPECT_FALSE(bitmap.load("bad.bmp"));
  expectEmpty(bitmap);
}

// Rows of 6 pixels are padded to 8 bytes, so the encoded 6 x 4 picture takes 1078 + 32 = 1110.
constexpr std::size_t kFullSize = 1078 + 4 * 8;

// The truncated files end in successive parts: byte 10 is in the file header, 30 in the info
// header, 500 in the colour table. At 1105 bytes the last stored row has 3 of its 6 pixels; at
// 1109 only a pad byte is gone, and the file is still refused. 40000 * 40000 fits a signed 32-bit
// integer, so that case tests a size bound, not overflow.
INSTANTIATE_TEST_SUITE_P(
    PaletteBitmap, MalformedFiles,
    ::testing::Values(MalformedCase{"zeroWidth", BmpLayout{.storedWidth = 0}},
                      MalformedCase{"negativeWidth", BmpLayout{.storedWidth = -6}},
                      MalformedCase{"zeroHeight", BmpLayout{.storedHeight = 0}},
                      MalformedCase{"topDownRows", BmpLayout{.storedHeight = -4}},
                      MalformedCase{"beyondThePixelBound",
                                    BmpLayout{.storedWidth = 40000, .storedHeight = 40000}},
                      MalformedCase{"widerThanTheFile", BmpLayout{.storedWidth = 2000}},
                      MalformedCase{"fourBitsPerPixel", BmpLayout{.bitsPerPixel = 4}},
                      MalformedCase{"twentyFourBitsPerPixel", BmpLayout{.bitsPerPixel = 24}},
                      MalformedCase{"runLengthCompressed", BmpLayout{.compression = 1}},
                      MalformedCase{"shortInfoHeader", BmpLayout{.headerSize = 12}},
                      MalformedCase{"moreThan256Colours", BmpLayout{.coloursUsed = 300}},
                      MalformedCase{"endsInTheFileHeader", BmpLayout{.truncateTo = 10}},
                      MalformedCase{"endsInTheInfoHeader", BmpLayout{.truncateTo = 30}},
                      MalformedCase{"endsInTheColourTable", BmpLayout{.truncateTo = 500}},
                      MalformedCase{"endsInTheRows", BmpLayout{.truncateTo = kFullSize - 5}},
                      MalformedCase{"endsBeforeTheLastPad", BmpLayout{.truncateTo = kFullSize - 1}},
                      MalformedCase{"pixelOffsetBeyondTheFile", BmpLayout{.pixelOffset = 5000}}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) { return param.param.name; });

}  // namespace
