#include "platform/frame_conversion.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kColours = 256;
static_assert(kScreenWidth % 2 == 0);

using Pair = std::array<std::uint32_t, 2>;

void copyPair(const Pair* pairs, std::size_t pair, std::uint32_t* to) {
  std::memcpy(to, pairs[pair].data(), sizeof(Pair));
}

// Eight indices come in one load, as four pair numbers (on a little-endian machine the 16 bits
// of two neighbouring bytes are exactly first + 256 * second).
constexpr std::int32_t kIndicesPerLoad = 8;
static_assert(kScreenWidth % kIndicesPerLoad == 0);

void convertRow(const std::uint8_t* row, const Pair* pairs, std::uint32_t* to) {
  for (std::int32_t x = 0; x < kScreenWidth; x += kIndicesPerLoad) {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t indices = 0;
      std::memcpy(&indices, row + x, sizeof indices);
      copyPair(pairs, indices & 0xFFFF, to + x);
      copyPair(pairs, (indices >> 16) & 0xFFFF, to + x + 2);
      copyPair(pairs, (indices >> 32) & 0xFFFF, to + x + 4);
      copyPair(pairs, indices >> 48, to + x + 6);
    } else {
      for (std::int32_t i = x; i < x + kIndicesPerLoad; i += 2) {
        copyPair(pairs, row[i] | std::size_t{row[i + 1]} << 8, to + i);
      }
    }
  }
}

}  // namespace

ColourTable argbColours(const Palette& palette) {
  ColourTable colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(palette[i].red) << 16 |
                 static_cast<std::uint32_t>(palette[i].green) << 8 | palette[i].blue;
  }
  return colours;
}

void FrameConverter::makePairs(const ColourTable& colours) {
  pairs_.resize(kColours * kColours);
  for (std::size_t second = 0; second < kColours; ++second) {
    for (std::size_t first = 0; first < kColours; ++first) {
      pairs_[first + kColours * second] = ColourPair{colours[first], colours[second]};
    }
  }
  colours_ = colours;
}

void FrameConverter::convert(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette,
                             std::uint32_t* out) {
  const ColourTable colours = argbColours(palette);
  if (pairs_.empty() || colours != colours_) {
    makePairs(colours);
  }
  for (std::int32_t y = 0; y < kScreenHeight; ++y) {
    convertRow(pixels + std::ptrdiff_t{y} * pitch, pairs_.data(),
               out + std::ptrdiff_t{y} * kScreenWidth);
  }
}

}  // namespace platform
