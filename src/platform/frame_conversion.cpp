#include "platform/frame_conversion.h"

#include <algorithm>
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

// Every colour twice over, as the two pixels of a doubled game pixel: one store writes both.
using DoubledTable = std::array<std::uint64_t, kColours>;

DoubledTable doubled(const ColourTable& colours) {
  DoubledTable pairs{};
  for (std::size_t i = 0; i < kColours; ++i) {
    pairs[i] = std::uint64_t{colours[i]} * 0x100000001u;
  }
  return pairs;
}

void storeDoubled(std::uint64_t twice, std::uint32_t* to) {
  std::memcpy(to, &twice, sizeof twice);
}

// One game row with every pixel repeated kScale times, eight indices a load; the stores are the
// whole cost, so each writes two pixels where it can.
template <std::int32_t kScale>
void storeRepeated(std::uint64_t pair, std::uint32_t* to) {
  for (std::int32_t p = 0; p + 1 < kScale; p += 2) {
    storeDoubled(pair, to + p);
  }
  if constexpr (kScale % 2 == 1) {
    to[kScale - 1] = static_cast<std::uint32_t>(pair);
  }
}

template <std::int32_t kScale>
void convertRowRepeated(const std::uint8_t* row, const DoubledTable& twice, std::uint32_t* to) {
  for (std::int32_t x = 0; x < kScreenWidth; x += kIndicesPerLoad, to += kIndicesPerLoad * kScale) {
    if constexpr (std::endian::native == std::endian::little) {
      // Spelt out, so that every shift is a constant even where the compiler does not unroll.
      std::uint64_t indices = 0;
      std::memcpy(&indices, row + x, sizeof indices);
      storeRepeated<kScale>(twice[indices & 0xFF], to);
      storeRepeated<kScale>(twice[(indices >> 8) & 0xFF], to + kScale);
      storeRepeated<kScale>(twice[(indices >> 16) & 0xFF], to + 2 * kScale);
      storeRepeated<kScale>(twice[(indices >> 24) & 0xFF], to + 3 * kScale);
      storeRepeated<kScale>(twice[(indices >> 32) & 0xFF], to + 4 * kScale);
      storeRepeated<kScale>(twice[(indices >> 40) & 0xFF], to + 5 * kScale);
      storeRepeated<kScale>(twice[(indices >> 48) & 0xFF], to + 6 * kScale);
      storeRepeated<kScale>(twice[indices >> 56], to + 7 * kScale);
    } else {
      for (std::int32_t i = 0; i < kIndicesPerLoad; ++i) {
        storeRepeated<kScale>(twice[row[x + i]], to + i * kScale);
      }
    }
  }
}

void convertRowRepeated(const std::uint8_t* row, const ColourTable& colours,
                        const DoubledTable& twice, std::uint32_t* to, std::int32_t scale) {
  switch (scale) {
    case 2:
      return convertRowRepeated<2>(row, twice, to);
    case 3:
      return convertRowRepeated<3>(row, twice, to);
    case 4:
      return convertRowRepeated<4>(row, twice, to);
    default:
      for (std::int32_t x = 0; x < kScreenWidth; ++x, to += scale) {
        std::fill_n(to, scale, colours[row[x]]);
      }
  }
}

// One game row at any width: each game pixel is written as the widest run the map gives any
// (kPairs pairs of pixels, unconditionally) and the next starts where its own run ends, so that
// runs of varying length cost no branch; the last runs, which would write past the row, are
// written exactly, as are all where the runs are too long for that (kPairs 0).
template <std::int32_t kPairs>
void convertRowMapped(const std::uint8_t* row, const DoubledTable& twice, const std::int32_t* runs,
                      std::int32_t width, std::uint32_t* to) {
  std::int32_t at = 0;
  std::int32_t x = 0;
  if constexpr (kPairs > 0) {
    for (; x < kScreenWidth && at + 2 * kPairs <= width; ++x) {
      const std::uint64_t pair = twice[row[x]];
      for (std::int32_t p = 0; p < kPairs; ++p) {
        storeDoubled(pair, to + at + 2 * p);
      }
      at += runs[x];
    }
  }
  for (; x < kScreenWidth; ++x) {
    const std::int32_t run = runs[x];
    std::fill_n(to + at, run, static_cast<std::uint32_t>(twice[row[x]]));
    at += run;
  }
}

void convertRowMapped(const std::uint8_t* row, const DoubledTable& twice, const std::int32_t* runs,
                      std::int32_t longestRun, std::int32_t width, std::uint32_t* to) {
  switch ((longestRun + 1) / 2) {
    case 0:
    case 1:
      return convertRowMapped<1>(row, twice, runs, width, to);
    case 2:
      return convertRowMapped<2>(row, twice, runs, width, to);
    case 3:
      return convertRowMapped<3>(row, twice, runs, width, to);
    default:
      return convertRowMapped<0>(row, twice, runs, width, to);
  }
}

std::uint32_t* rowOf(PixelRows rows, std::int32_t y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(rows.top) +
                                          std::ptrdiff_t{y} * rows.pitch);
}

std::vector<std::int32_t> nearestAlong(std::int32_t count, std::int32_t gameSize) {
  std::vector<std::int32_t> along(static_cast<std::size_t>(std::max(0, count)));
  for (std::int32_t i = 0; i < count; ++i) {
    along[static_cast<std::size_t>(i)] = nearestSource(i, count, gameSize);
  }
  return along;
}

}  // namespace

std::int32_t nearestSource(std::int32_t i, std::int32_t count, std::int32_t sourceSize) {
  return static_cast<std::int32_t>((2 * std::int64_t{i} + 1) * sourceSize /
                                   (2 * std::int64_t{count}));
}

ColourTable argbColours(const Palette& palette) {
  ColourTable colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(palette[i].red) << 16 |
                 static_cast<std::uint32_t>(palette[i].green) << 8 | palette[i].blue;
  }
  return colours;
}

NearestMap::NearestMap(PixelSize size)
    : size_(size),
      columns_(nearestAlong(size.width, kScreenWidth)),
      rows_(nearestAlong(size.height, kScreenHeight)),
      runs_(kScreenWidth, 0) {
  for (const std::int32_t column : columns_) {
    ++runs_[static_cast<std::size_t>(column)];
  }
  longestRun_ = *std::max_element(runs_.begin(), runs_.end());
}

void FrameConverter::usePairsOf(const ColourTable& colours) {
  if (!pairs_.empty() && colours == colours_) {
    return;
  }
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
  convertScaled(pixels, pitch, argbColours(palette),
                PixelRows{out, kScreenWidth * static_cast<std::int32_t>(sizeof(std::uint32_t))}, 1);
}

void FrameConverter::convertScaled(const std::uint8_t* pixels, std::int32_t pitch,
                                   const ColourTable& colours, PixelRows out, std::int32_t scale) {
  if (scale == 1) {
    usePairsOf(colours);
  }
  const DoubledTable twice = scale > 1 ? doubled(colours) : DoubledTable{};
  const std::size_t rowBytes =
      sizeof(std::uint32_t) * kScreenWidth * static_cast<std::size_t>(scale);
  for (std::int32_t y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* from = pixels + std::ptrdiff_t{y} * pitch;
    std::uint32_t* first = rowOf(out, y * scale);
    if (scale == 1) {
      convertRow(from, pairs_.data(), first);
    } else {
      convertRowRepeated(from, colours, twice, first, scale);
    }
    for (std::int32_t repeat = 1; repeat < scale; ++repeat) {
      std::memcpy(rowOf(out, y * scale + repeat), first, rowBytes);
    }
  }
}

void FrameConverter::convertMapped(const std::uint8_t* pixels, std::int32_t pitch,
                                   const ColourTable& colours, PixelRows out,
                                   const NearestMap& map) {
  const std::vector<std::int32_t>& rows = map.rows();
  const DoubledTable twice = doubled(colours);
  const std::size_t rowBytes = sizeof(std::uint32_t) * static_cast<std::size_t>(map.size().width);
  const std::uint32_t* converted = nullptr;
  std::int32_t convertedRow = -1;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    std::uint32_t* to = rowOf(out, static_cast<std::int32_t>(y));
    if (rows[y] == convertedRow) {
      std::memcpy(to, converted, rowBytes);
      continue;
    }
    const std::uint8_t* from = pixels + std::ptrdiff_t{rows[y]} * pitch;
    convertRowMapped(from, twice, map.runs().data(), map.longestRun(), map.size().width, to);
    converted = to;
    convertedRow = rows[y];
  }
}

}  // namespace platform
