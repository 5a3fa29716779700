/*
 * Builds palettised BMP images in memory, with one byte per pixel, for tests that need either
 * ordinary files or files whose headers disagree with their contents. makePicture fills a top-down
 * TestPicture from callbacks, and encodeBmp turns it into bytes as a BmpLayout directs. The
 * layout's overrides change header fields or cut the length, while the rows still follow the
 * picture's own size.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/little_endian.h"

namespace testsupport {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// A picture as the tests think of it: rows from the top, one palette index per pixel.
struct TestPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<Rgb, 256> colours{};

  // Row-major lookup without a bounds check, so x and y must lie inside the picture.
  std::uint8_t at(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Without a colour callback the palette is a ramp that differs per channel: entry 100 becomes red
// 100, green 155, blue 50.
inline TestPicture makePicture(std::int32_t width, std::int32_t height,
                               const std::function<std::uint8_t(std::int32_t, std::int32_t)>& index,
                               const std::function<Rgb(int)>& colour = nullptr) {
  TestPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] = index(x, y);
    }
  }
  for (int i = 0; i < 256; ++i) {
    picture.colours[static_cast<std::size_t>(i)] =
        colour ? colour(i)
               : Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                     static_cast<std::uint8_t>(i / 2)};
  }
  return picture;
}

// How the file is laid out; the defaults give the game's own kind of file: bottom-up, 8 bits,
// a 40-byte information header and 256 colours right before the rows.
struct BmpLayout {
  // Changes the header field only; pixels are still written as one byte each.
  std::uint16_t bitsPerPixel = 8;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 40;
  std::uint32_t coloursUsed = 0;  // 0: all 256 colours are written
  std::uint32_t gapBeforeRows = 0;
  std::optional<std::uint32_t> pixelOffset{};  // default: where the rows really start
  std::optional<std::int32_t> storedWidth{};
  // A negative height is stored as two's complement, yet the rows still go out bottom-up.
  std::optional<std::int32_t> storedHeight{};
  std::optional<std::size_t> truncateTo{};
};

inline std::string encodeBmp(const TestPicture& picture, const BmpLayout& layout = {}) {
  const std::uint32_t colourCount = layout.coloursUsed == 0 ? 256 : layout.coloursUsed;
  // BMP rows are padded to a multiple of four bytes: width 29 gives 32, width 640 stays 640.
  const std::uint32_t stride = (static_cast<std::uint32_t>(picture.width) + 3) & ~3u;
  // With the defaults this is 14 + 40 + 1024 = 1078.
  const std::uint32_t rowsStart = 14 + layout.headerSize + 4 * colourCount + layout.gapBeforeRows;
  const std::uint32_t fileSize = rowsStart + stride * static_cast<std::uint32_t>(picture.height);
  std::string out;
  out += "BM";
  littleendian::append32(out, fileSize);
  littleendian::append32(out, 0);
  littleendian::append32(out, layout.pixelOffset.value_or(rowsStart));
  littleendian::append32(out, layout.headerSize);
  littleendian::append32(out,
                         static_cast<std::uint32_t>(layout.storedWidth.value_or(picture.width)));
  littleendian::append32(out,
                         static_cast<std::uint32_t>(layout.storedHeight.value_or(picture.height)));
  littleendian::append16(out, 1);
  littleendian::append16(out, layout.bitsPerPixel);
  littleendian::append32(out, layout.compression);
  littleendian::append32(out, stride * static_cast<std::uint32_t>(picture.height));
  littleendian::append32(out, 2835);
  littleendian::append32(out, 2835);
  littleendian::append32(out, layout.coloursUsed);
  littleendian::append32(out, 0);
  out.append(layout.headerSize > 40 ? layout.headerSize - 40 : 0, '\x11');
  for (std::uint32_t i = 0; i < colourCount; ++i) {
    // A coloursUsed above 256 gets black entries instead of reading past the palette.
    const Rgb c = i < picture.colours.size() ? picture.colours[i] : Rgb{};
    // Palette entries are stored blue first, with a fourth reserved byte.
    out.push_back(static_cast<char>(c.blue));
    out.push_back(static_cast<char>(c.green));
    out.push_back(static_cast<char>(c.red));
    out.push_back('\0');
  }
  out.append(layout.gapBeforeRows, '\x22');
  for (std::int32_t y = picture.height - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      out.push_back(static_cast<char>(picture.at(x, y)));
    }
    // Non-zero padding shows up in the result if a reader mistakes it for pixels.
    out.append(stride - static_cast<std::uint32_t>(picture.width), '\x33');
  }
  // Only ever shortens; the size fields written earlier keep the full length.
  if (layout.truncateTo && *layout.truncateTo < out.size()) {
    out.resize(*layout.truncateTo);
  }
  return out;
}

}  // namespace testsupport
