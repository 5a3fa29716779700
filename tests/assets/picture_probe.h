#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/little_endian.h"

namespace testsupport {

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Just enough of an 8-bit bottom-up BMP to look at the generator's own output: the colour
// table and the pixels, row 0 at the top. Empty when the file is not of that form.
struct PictureProbe {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colourTable;  // 1024 bytes: blue, green, red, reserved
  std::vector<std::uint8_t> pixels;

  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  int luminance(int x, int y) const {
    const std::size_t entry = static_cast<std::size_t>(at(x, y)) * 4;
    return colourTable[entry + 2] * 3 + colourTable[entry + 1] * 6 + colourTable[entry];
  }

  static std::optional<PictureProbe> read(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    if (bytes.size() < 1078 || bytes[0] != 'B' || bytes[1] != 'M' ||
        littleendian::read32(bytes.data() + 14) != 40 ||
        littleendian::read16(bytes.data() + 28) != 8 ||
        littleendian::read32(bytes.data() + 30) != 0 ||
        littleendian::read32(bytes.data() + 10) != 1078) {
      return std::nullopt;
    }
    PictureProbe probe;
    probe.width = static_cast<int>(littleendian::read32(bytes.data() + 18));
    probe.height = static_cast<int>(littleendian::read32(bytes.data() + 22));
    if (probe.width <= 0 || probe.height <= 0 || probe.width > 4096 || probe.height > 4096) {
      return std::nullopt;
    }
    const std::size_t stride = (static_cast<std::size_t>(probe.width) + 3) / 4 * 4;
    if (bytes.size() != 1078 + stride * static_cast<std::size_t>(probe.height) ||
        littleendian::read32(bytes.data() + 2) != bytes.size()) {
      return std::nullopt;
    }
    probe.colourTable.assign(bytes.begin() + 54, bytes.begin() + 1078);
    for (int y = 0; y < probe.height; ++y) {
      const std::size_t row = 1078 + stride * static_cast<std::size_t>(probe.height - 1 - y);
      probe.pixels.insert(probe.pixels.end(), bytes.begin() + static_cast<std::ptrdiff_t>(row),
                          bytes.begin() + static_cast<std::ptrdiff_t>(row) + probe.width);
    }
    return probe;
  }
};

// The one index of a sprite or glyph picture that stands for no pixel.
inline constexpr std::uint8_t kPictureTransparent = 215;

struct Area {
  int opaque = 0;
  int total = 0;
};

inline Area countOpaque(const PictureProbe& p, int x, int y, int w, int h) {
  Area area;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      area.opaque += p.at(column, row) != kPictureTransparent ? 1 : 0;
      ++area.total;
    }
  }
  return area;
}

// True when the one-pixel ring just outside the rectangle is all transparent.
inline bool ringTransparent(const PictureProbe& p, int x, int y, int w, int h) {
  for (int column = x - 1; column <= x + w; ++column) {
    for (int row : {y - 1, y + h}) {
      if (column >= 0 && row >= 0 && column < p.width && row < p.height &&
          p.at(column, row) != kPictureTransparent) {
        return false;
      }
    }
  }
  for (int row = y; row < y + h; ++row) {
    for (int column : {x - 1, x + w}) {
      if (column >= 0 && column < p.width && p.at(column, row) != kPictureTransparent) {
        return false;
      }
    }
  }
  return true;
}

// Sized once up front, so that every cut of a w x h area is exactly w x h bytes long.
inline std::vector<std::uint8_t> cut(const PictureProbe& p, int x, int y, int w, int h) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  auto next = pixels.begin();
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      *next++ = p.at(column, row);
    }
  }
  return pixels;
}

}  // namespace testsupport
