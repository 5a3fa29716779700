/*
 * These tests save a frame as a PNG and check the file's pixels, its name and what is left in the
 * folder. PaletteFrame makes a picture through the same conversion the display uses,
 * saveScreenshot writes it under a name built from a fixed moment, and readPng decodes it again
 * with libpng. Because the moment never changes, names can be compared exactly and clashes brought
 * about at will. The rest covers names already taken, temporaries left behind, and folders or
 * pictures that cannot be used.
 */
#include "desktop/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display_backend.h"
#include "platform/frame_conversion.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;

constexpr std::size_t kRgbBytes = 3;
// Larger than any screenshot; a bigger picture is taken for a broken file.
constexpr std::uint32_t kSideMax = 16384;

// Reads an 8-bit RGB or RGBA PNG back into opaque ARGB pixels; false when it is not one.
bool readPng(const std::string& path, std::vector<std::uint32_t>& pixels, std::int32_t& width,
             std::int32_t& height) {
  png_image image{};
  // libpng's simplified reader refuses an image whose version is not filled in before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    return false;
  }
  // The size comes from the file, so it is checked before any memory is asked for by it. Leaving
  // here skips the finishing call, so what the reader holds must be freed by hand.
  if (image.width == 0 || image.height == 0 || image.width > kSideMax || image.height > kSideMax) {
    png_image_free(&image);
    return false;
  }
  // The format must be set before the size is worked out, as PNG_IMAGE_SIZE takes its bytes per
  // pixel from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // This call releases the reader's memory whether it succeeds or fails, so no free is needed
  // after it. A row stride of 0 means rows packed without gaps.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    return false;
  }
  // The caller's width, height and pixels are touched only from here on, so a failed read leaves
  // them as they were.
  width = static_cast<std::int32_t>(image.width);
  height = static_cast<std::int32_t>(image.height);
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = 0xFF000000u | (std::uint32_t{rgb[i * kRgbBytes]} << 16) |
                (std::uint32_t{rgb[i * kRgbBytes + 1]} << 8) | rgb[i * kRgbBytes + 2];
  }
  return true;
}

// The year counts from 1900 and the month from 0, so 11 is December. Hour, minute and second have
// one digit each, which shows that the name pads them: 010203.
std::tm aMoment() {
  std::tm moment{};
  moment.tm_year = 2026 - 1900;
  moment.tm_mon = 11;
  moment.tm_mday = 21;
  moment.tm_hour = 1;
  moment.tm_min = 2;
  moment.tm_sec = 3;
  return moment;
}

// A frame of every palette index in stripes, through a palette of distinct colours, as the
// display converts it for the player.
struct PaletteFrame {
  platform::Palette palette{};
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> argb;

  PaletteFrame() : indices(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {
    for (int i = 0; i < 256; ++i) {
      // Red alone tells all 256 entries apart. Green runs the other way, so swapped channels show,
      // and blue wraps past 255: entry 37 gives 259, stored as 3.
      palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i * 7), 0};
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
      // Each row is shifted by three from the one above: column 10 of row 2 has index 16. A
      // mirrored picture or rows out of step would not match.
      indices[i] = static_cast<std::uint8_t>((i % kScreenWidth + i / kScreenWidth * 3) % 256);
    }
    argb.resize(indices.size());
    platform::FrameConverter converter;
    converter.convert(indices.data(), kScreenWidth, palette, argb.data());
  }
};

TEST(Screenshot, ThePngReadBackIsTheFrameThroughThePalette) {
  testsupport::TempDir dir;
  const PaletteFrame frame;
  // Neither of the two folders exists yet, so saving has to make both.
  const std::string folder = (dir.path() / "Pictures" / "zandor-velmarch").string();
  std::string path;
  std::string error;
  ASSERT_TRUE(saveScreenshot(frame.argb, folder, aMoment(), path, error)) << error;
  EXPECT_EQ(path, folder + "/zandor-2026-12-21-010203.png");

  std::vector<std::uint32_t> read;
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(readPng(path, read, width, height));
  ASSERT_EQ(width, kScreenWidth);
  ASSERT_EQ(height, kScreenHeight);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const platform::PaletteEntry& colour = frame.palette[frame.indices[i]];
    // The expected colour is worked out from the palette and not taken from frame.argb, so a
    // mistake in the conversion would show as well.
    const std::uint32_t expected = 0xFF000000u | (std::uint32_t{colour.red} << 16) |
                                   (std::uint32_t{colour.green} << 8) | colour.blue;
    ASSERT_EQ(read[i], expected) << "pixel " << i;
  }
}

TEST(Screenshot, TwoInOneSecondGetTwoFiles) {
  testsupport::TempDir dir;
  const PaletteFrame frame;
  std::string first;
  std::string second;
  std::string error;
  ASSERT_TRUE(saveScreenshot(frame.argb, dir.path().string(), aMoment(), first, error));
  // The same moment gives the same name, and the second picture gets "-2" before the extension.
  ASSERT_TRUE(saveScreenshot(frame.argb, dir.path().string(), aMoment(), second, error));
  EXPECT_NE(first, second);
  EXPECT_EQ(second, dir.path().string() + "/zandor-2026-12-21-010203-2.png");
}

// A name in use, even by a link into nowhere, is never written through or over; the picture takes
// the next free name and leaves no temporary behind.
TEST(Screenshot, ANameInUseIsLeftAloneAndNoTemporaryStays) {
  testsupport::TempDir dir;
  const PaletteFrame frame;
  const std::filesystem::path folder = dir.path();
  // A link to a missing target is the hard case: a plain exists check follows the link and reports
  // that nothing is there, though the name is taken.
  std::filesystem::create_symlink(folder / "nowhere" / "picture.png",
                                  folder / "zandor-2026-12-21-010203.png");
  dir.write("zandor-2026-12-21-010203-2.png", "mine");
  std::string path;
  std::string error;
  ASSERT_TRUE(saveScreenshot(frame.argb, folder.string(), aMoment(), path, error)) << error;
  EXPECT_EQ(path, folder.string() + "/zandor-2026-12-21-010203-3.png");
  // Writing through the link would have needed this folder, so its absence shows that the link was
  // not followed.
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no fixed order. Sorted, the plain name comes last, because '-' comes
  // before '.'.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"zandor-2026-12-21-010203-2.png",
                                             "zandor-2026-12-21-010203-3.png",
                                             "zandor-2026-12-21-010203.png"}));
}

// What a screenshot killed in the middle of its write left is removed at the next start, and
// nothing else in the folder.
TEST(Screenshot, TemporariesOfAKilledRunAreRemoved) {
  testsupport::TempDir dir;
  // One temporary of a screenshot, one with the same ending that belongs to another picture, and
  // one finished screenshot. Only the first may go, so the ending alone must not decide.
  for (const char* name : {"zandor-2026-12-21-010203.png.tmp-Ab12Cd", "holiday.png.tmp-Ab12Cd",
                           "zandor-2026-12-21-010203.png"}) {
    dir.write(name, "x");
  }
  EXPECT_EQ(removeStaleScreenshots(dir.path().string()), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "zandor-2026-12-21-010203.png.tmp-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "holiday.png.tmp-Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "zandor-2026-12-21-010203.png"));
}

TEST(Screenshot, AFolderThatCannotBeMadeIsAFailureWithTheReason) {
  testsupport::TempDir dir;
  // A plain file holds the name the folder needs, so the folder below it cannot be made.
  dir.write("Pictures", "a file where the folder should be");
  const PaletteFrame frame;
  std::string path;
  std::string error;
  EXPECT_FALSE(saveScreenshot(frame.argb, (dir.path() / "Pictures" / "zandor-velmarch").string(),
                              aMoment(), path, error));
  EXPECT_NE(error.find("Pictures"), std::string::npos) << error;
  // A frame without pixels and a folder without a name are refused too, even though the other
  // arguments are good.
  EXPECT_FALSE(saveScreenshot({}, dir.path().string(), aMoment(), path, error));
  EXPECT_FALSE(saveScreenshot(frame.argb, "", aMoment(), path, error));
}

TEST(PngFile, AFileThatIsNoPngIsNotRead) {
  testsupport::TempDir dir;
  // The first four bytes are those of a real PNG and the rest of the signature is not, so a reader
  // that looked only at the start would be fooled. This tests the readPng helper that the checks
  // above lean on.
  dir.write("fake.png", "\x89PNG but not really");
  std::vector<std::uint32_t> pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
  EXPECT_FALSE(readPng((dir.path() / "fake.png").string(), pixels, width, height));
  EXPECT_FALSE(readPng((dir.path() / "missing.png").string(), pixels, width, height));
}

}  // namespace
