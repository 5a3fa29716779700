#include "rgb_bitmap.h"

#include <cstdio>

namespace screenshot {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBytesPerPixel = 3;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

void putWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLong(std::vector<std::uint8_t>& out, std::uint32_t value) {
  putWord(out, static_cast<std::uint16_t>(value & 0xFFFFu));
  putWord(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

std::vector<std::uint8_t> encodeRgbBitmap(const platform::ShownFrame& frame) {
  const auto width = static_cast<std::uint32_t>(platform::kScreenWidth);
  const auto height = static_cast<std::uint32_t>(platform::kScreenHeight);
  // Rows are padded to whole 4-byte words.
  const std::uint32_t rowSize = (width * kBytesPerPixel + 3u) / 4u * 4u;
  const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;
  const std::uint32_t fileSize = pixelOffset + rowSize * height;

  std::vector<std::uint8_t> out;
  out.reserve(fileSize);
  out.push_back('B');
  out.push_back('M');
  putLong(out, fileSize);
  putLong(out, 0);
  putLong(out, pixelOffset);

  putLong(out, kInfoHeaderSize);
  putLong(out, width);
  putLong(out, height);
  putWord(out, kPlanes);
  putWord(out, kBitsPerPixel);
  putLong(out, 0);  // no compression
  putLong(out, rowSize * height);
  putLong(out, kPixelsPerMetre);
  putLong(out, kPixelsPerMetre);
  putLong(out, 0);  // no colour table
  putLong(out, 0);

  for (std::int32_t y = platform::kScreenHeight - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < platform::kScreenWidth; ++x) {
      const platform::PaletteEntry colour = frame.colourAt(x, y);
      out.push_back(colour.blue);
      out.push_back(colour.green);
      out.push_back(colour.red);
    }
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
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A full disk may show only when the last buffer is written out.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace screenshot
