/*
 * Checks that the window icon is turned from a palette picture into 32-bit pixels, and that a
 * picture with an unsupported layout gives no icon but a line on stderr.
 */
#include "graphics/window_icon.h"

#include <gtest/gtest.h>

#include "platform/file_report.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// The icon comes out of the game's reader as the desktop wants it: rows from the top, each
// colour opaque, the colour key see-through; a file the reader refuses gives none, with a line.
TEST(WindowIcon, ReadByTheGamesReaderWithTheColourKeySeeThrough) {
  platform::setDataFolders({"."});
  // Clears the record of files already reported, so that the line expected below does not depend
  // on what earlier tests reported.
  platform::forgetReportedFiles();
  testsupport::TempDir dir;
  const testsupport::TestPicture picture =
      testsupport::makePicture(3, 2, [](std::int32_t x, std::int32_t y) {
        // Apart from the key at (1, 0), the pixels hold 0, 2, 10, 11 and 12, so swapped rows or
        // columns would show.
        return static_cast<std::uint8_t>(x == 1 && y == 0 ? platform::kColourKey : 10 * y + x);
      });
  dir.write("icon.BMP", testsupport::encodeBmp(picture));
  const std::optional<platform::ArgbPicture> icon = readWindowIcon();
  ASSERT_TRUE(icon);
  ASSERT_EQ(icon->width, 3);
  ASSERT_EQ(icon->height, 2);
  ASSERT_EQ(icon->pixels.size(), 6u);
  for (std::int32_t y = 0; y < 2; ++y) {
    for (std::int32_t x = 0; x < 3; ++x) {
      // Alpha goes in the top byte, then red, green and blue: a colour of 1, 2, 3 becomes
      // 0xFF010203. The key becomes 0, with no colour left under the transparency.
      const testsupport::Rgb colour = picture.colours[picture.at(x, y)];
      const std::uint32_t expected = picture.at(x, y) == platform::kColourKey
                                         ? 0u
                                         : 0xFF000000u | std::uint32_t{colour.red} << 16 |
                                               std::uint32_t{colour.green} << 8 | colour.blue;
      EXPECT_EQ(icon->pixels[static_cast<std::size_t>(y * 3 + x)], expected) << x << "," << y;
    }
  }

  testsupport::BmpLayout truecolour;
  truecolour.bitsPerPixel = 24;
  dir.write("icon.BMP", testsupport::encodeBmp(picture, truecolour));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(readWindowIcon());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Icon.bmp"), std::string::npos);
  platform::forgetReportedFiles();
}

}  // namespace
