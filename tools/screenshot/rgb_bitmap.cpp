/*
 * Builds a whole BMP file in memory from a shown frame, then writes it to disk in one call. The
 * encoder only appends, so sizes and offsets are worked out before the first byte goes in.
 * Failures to open, write or close come back as false.
 */
#include "rgb_bitmap.h"

#include <cstdio>

#include "platform/little_endian.h"

namespace screenshot {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBytesPerPixel = 3;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

using littleendian::append16;
using littleendian::append32;

}  // namespace

std::vector<std::uint8_t> encodeRgbBitmap(const platform::ShownFrame& frame) {
  const auto width = static_cast<std::uint32_t>(platform::kScreenWidth);
  const auto height = static_cast<std::uint32_t>(platform::kScreenHeight);
  // Rows are padded to whole 4-byte words.
  const std::uint32_t rowSize = (width * kBytesPerPixel + 3u) / 4u * 4u;
  // 14 + 40 = 54: the pixels follow the headers directly, as there is no colour table.
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
  const std::uint32_t fileSize = pixelOffset + rowSize * height;

  std::vector<std::uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  append32(out, fileSize);
  append32(out, 0);
  append32(out, pixelOffset);

  append32(out, kInfoHeaderSize);
  append32(out, width);
  append32(out, height);
  append16(out, kPlanes);
  append16(out, kBitsPerPixel);
  append32(out, 0);  // no compression
  append32(out, rowSize * height);
  append32(out, kPixelsPerMetre);
  append32(out, kPixelsPerMetre);
  append32(out, 0);  // no colour table
  append32(out, 0);

  // The positive height in the header declares bottom-up rows, so the last screen row goes first;
  // changing only one of the two flips the picture.
  for (std::int32_t y = platform::kScreenHeight - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < platform::kScreenWidth; ++x) {
      const platform::PaletteEntry colour = frame.colourAt(x, y);
      // BMP stores each pixel as blue, green, red.
      out.push_back(colour.blue);
      out.push_back(colour.green);
      out.push_back(colour.red);
    }
    // Adds 0 to 3 zero bytes; a width of 5 would give 15 colour bytes and 1 of padding.
    out.resize(out.size() + (rowSize - width * kBytesPerPixel), 0);
  }
  return out;
}

bool writeRgbBitmap(const std::filesystem::path& path, const platform::ShownFrame& frame) {
  const std::vector<std::uint8_t> bytes = encodeRgbBitmap(frame);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  // The result is kept, not returned at once, so the file is closed after a short write too.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A full disk may show only when the last buffer is written out.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace screenshot
