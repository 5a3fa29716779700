/*
 * Checks the game's icon in its two forms, the indexed Icon.bmp and the PNGs in the theme sizes,
 * against each other and against the generator's drawing code. PngProbe unpacks a PNG to plain
 * RGBA with a small reader of its own, so the result does not lean on the code that wrote it. The
 * first test looks for the player's ship on the badge; the second compares the PNGs with freshly
 * made ones and, at the larger sizes, pixel by pixel with the indexed icon through its colour
 * table.
 */
#include "tools/assets/icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/assets/picture_probe.h"
#include "tools/assets/palette.h"
#include "tools/assets/sprites.h"

namespace {

using testsupport::PictureProbe;

const std::filesystem::path kData = ZANDOR_DATA_DIR;
const std::filesystem::path kIcons = ZANDOR_ICON_DIR;

// PNG stores its numbers with the highest byte first: 0, 0, 1, 0 reads as 256. The caller makes
// sure that four bytes are there. Each byte is widened before the shift, since a large one moved
// up by 24 would not fit a signed int.
std::uint32_t big32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

// The pixels of one of the generator's PNGs: RGBA rows of filter type 0 in stored deflate
// blocks, which is all it writes. Empty when the file is not of that form.
struct PngProbe {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Points at the red, green, blue and alpha bytes of a pixel, which stay valid while rgba is
  // unchanged. In a picture 64 wide, pixel (2, 1) begins at byte (64 + 2) * 4 = 264. The position
  // must lie inside the picture.
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }

  // Works in three steps: it gathers the data chunks into one stream, joins the contents of that
  // stream's blocks, and strips the filter byte from each row. Whatever does not fit the expected
  // form gives nullopt.
  static std::optional<PngProbe> read(const std::vector<std::uint8_t>& bytes) {
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(signature.begin(), signature.end(), bytes.begin())) {
      return std::nullopt;
    }
    PngProbe probe;
    std::vector<std::uint8_t> stream;
    bool ended = false;
    // A chunk is a length, a type, its data and a checksum, so one without data still takes 12
    // bytes. The checksum is stepped over. If the bytes run out before IEND, ended stays false and
    // the picture is refused below.
    for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
      const std::uint32_t length = big32(bytes, at);
      const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                             bytes.begin() + static_cast<std::ptrdiff_t>(at) + 8);
      const std::size_t data = at + 8;
      if (data + length + 4 > bytes.size()) {
        return std::nullopt;
      }
      if (type == "IHDR") {
        probe.width = static_cast<int>(big32(bytes, data));
        probe.height = static_cast<int>(big32(bytes, data + 4));
        // Eight bits a channel and colour type 6, which is RGBA; the row size computed below
        // depends on both.
        if (bytes[data + 8] != 8 || bytes[data + 9] != 6) {
          return std::nullopt;
        }
      } else if (type == "IDAT") {
        // Data may be spread over several chunks, and a block may cross from one to the next, so
        // they are joined before any block is read.
        stream.insert(stream.end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                      bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
      } else if (type == "IEND") {
        ended = true;
      }
      at = data + length + 4;
    }
    // The zlib header, then stored blocks up to the last one.
    std::vector<std::uint8_t> raw;
    // Steps over the two bytes of the zlib header.
    std::size_t at = 2;
    for (bool last = false; !last;) {
      // A stored block opens with five bytes: a flag byte, the length and the length's complement.
      // Bit 0 marks the last block, and bits 1 and 2 are zero for stored data.
      if (at + 5 > stream.size() || (stream[at] & 6) != 0) {
        return std::nullopt;
      }
      last = (stream[at] & 1) != 0;
      // Unlike the chunk lengths, this one has its low byte first: 0x10, 0x02 is 528.
      const std::size_t length = stream[at + 1] | stream[at + 2] << 8;
      at += 5;
      if (at + length > stream.size()) {
        return std::nullopt;
      }
      raw.insert(raw.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                 stream.begin() + static_cast<std::ptrdiff_t>(at + length));
      at += length;
    }
    // Each row carries a filter byte before its pixels. At 64 by 64 a row takes 257 bytes and the
    // whole picture 16448.
    const std::size_t rowBytes = static_cast<std::size_t>(probe.width) * 4 + 1;
    if (!ended || probe.width <= 0 ||
        raw.size() != rowBytes * static_cast<std::size_t>(probe.height)) {
      return std::nullopt;
    }
    for (std::size_t row = 0; row < static_cast<std::size_t>(probe.height); ++row) {
      // Filter type 0 leaves the bytes as they are, so a row can be copied without undoing
      // anything.
      if (raw[row * rowBytes] != 0) {
        return std::nullopt;
      }
      probe.rgba.insert(probe.rgba.end(),
                        raw.begin() + static_cast<std::ptrdiff_t>(row * rowBytes + 1),
                        raw.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowBytes));
    }
    return probe;
  }
};

TEST(Icon, TheWindowIconIsTheBadgeWithThePlayersShipOnIt) {
  const std::optional<PictureProbe> icon = PictureProbe::read(kData / "Icon.bmp");
  ASSERT_TRUE(icon.has_value());
  ASSERT_EQ(icon->width, assets::kIconSize);
  ASSERT_EQ(icon->height, assets::kIconSize);
  const int last = assets::kIconSize - 1;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
    EXPECT_EQ(icon->at(x, y), assets::kTransparent) << x << "," << y;
  }
  // Some place of the icon holds every opaque pixel of a frame of the player's ship.
  bool found = false;
  // Tries each frame at every offset where it fits wholly inside the icon, and stops at the first
  // match. A frame larger than the icon has no such offset.
  for (int frame = 0; frame < sprite_grid::kPlayer.frames && !found; ++frame) {
    const assets::Canvas ship = assets::playerFrame(frame);
    for (int dy = 0; dy + ship.height() <= icon->height && !found; ++dy) {
      for (int dx = 0; dx + ship.width() <= icon->width && !found; ++dx) {
        bool all = true;
        for (int y = 0; y < ship.height() && all; ++y) {
          for (int x = 0; x < ship.width() && all; ++x) {
            const std::uint8_t pixel = ship.at(x, y);
            // The ship's transparent pixels match anything, since the badge shows through there.
            all = pixel == assets::kTransparent || icon->at(dx + x, dy + y) == pixel;
          }
        }
        found = all;
      }
    }
  }
  EXPECT_TRUE(found);
}

TEST(Icon, EveryThemeSizeIsAnRgbaPngOfTheWindowIcon) {
  const std::optional<PictureProbe> icon = PictureProbe::read(kData / "Icon.bmp");
  ASSERT_TRUE(icon.has_value());
  for (int size : assets::kIconThemeSizes) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> bytes =
        testsupport::readBytes(kIcons / ("zandor-velmarch-" + std::to_string(size) + ".png"));
    const std::optional<PngProbe> png = PngProbe::read(bytes);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, size);
    EXPECT_EQ(png->height, size);
    EXPECT_EQ(png->at(0, 0)[3], 0);  // see-through round the badge
    EXPECT_EQ(png->at(size / 2, size / 2)[3], 255);
    // The file must equal, byte for byte, what the generator makes now from the icon and palette,
    // so an outdated PNG fails.
    EXPECT_EQ(bytes, assets::iconPng(assets::gameIcon(), assets::gamePalette(), size));
  }
  // At sizes of whole multiples every pixel is the window icon's colour, or see-through.
  for (int size : {64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::optional<PngProbe> png = PngProbe::read(
        testsupport::readBytes(kIcons / ("zandor-velmarch-" + std::to_string(size) + ".png")));
    ASSERT_TRUE(png.has_value());
    // Each icon pixel becomes a square block of scale by scale, so dividing a PNG position by
    // scale leads back to its source pixel.
    const int scale = size / assets::kIconSize;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::uint8_t index = icon->at(x / scale, y / scale);
        const std::uint8_t* pixel = png->at(x, y);
        // Only the alpha of a see-through pixel is tested; its colour is left open.
        if (index == assets::kTransparent) {
          ASSERT_EQ(pixel[3], 0) << x << "," << y;
          continue;
        }
        // The bitmap's table runs blue, green, red while the PNG runs red, green, blue, hence the
        // reversed offsets. Index 10 begins at byte 40, with its red at 42.
        const std::size_t entry = static_cast<std::size_t>(index) * 4;
        ASSERT_EQ(pixel[0], icon->colourTable[entry + 2]) << x << "," << y;
        ASSERT_EQ(pixel[1], icon->colourTable[entry + 1]) << x << "," << y;
        ASSERT_EQ(pixel[2], icon->colourTable[entry]) << x << "," << y;
        ASSERT_EQ(pixel[3], 255) << x << "," << y;
      }
    }
  }
}

}  // namespace
