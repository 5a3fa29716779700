#include "platform/frame_conversion.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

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

// Where the output is exactly kOut / kIn times the game's width, the nearest game pixel repeats
// in a period of kIn game pixels and kOut output pixels: each period's runs are known at compile
// time, so every output pixel is written once, two at a time, with no run read from the map.
template <std::int32_t kOut, std::int32_t kIn>
constexpr std::array<std::int32_t, kIn> periodRuns() {
  std::array<std::int32_t, kIn> runs{};
  for (std::int32_t i = 0; i < kOut; ++i) {
    ++runs[static_cast<std::size_t>(nearestSource(i, kOut, kIn))];
  }
  return runs;
}

template <std::int32_t kOut, std::int32_t kIn>
constexpr std::array<std::int32_t, kIn> periodStarts() {
  constexpr std::array<std::int32_t, kIn> runs = periodRuns<kOut, kIn>();
  std::array<std::int32_t, kIn> starts{};
  for (std::size_t i = 1; i < starts.size(); ++i) {
    starts[i] = starts[i - 1] + runs[i - 1];
  }
  return starts;
}

template <std::int32_t kRun>
void storeRun(std::uint64_t twice, std::uint32_t* to) {
  for (std::int32_t p = 0; p + 1 < kRun; p += 2) {
    storeDoubled(twice, to + p);
  }
  if constexpr (kRun % 2 == 1) {
    to[kRun - 1] = static_cast<std::uint32_t>(twice);
  }
}

template <std::int32_t kOut, std::int32_t kIn, std::size_t... kPixel>
void convertPeriod(const std::uint8_t* from, const DoubledTable& twice, std::uint32_t* to,
                   std::index_sequence<kPixel...>) {
  constexpr std::array<std::int32_t, kIn> kRuns = periodRuns<kOut, kIn>();
  constexpr std::array<std::int32_t, kIn> kStarts = periodStarts<kOut, kIn>();
  (storeRun<kRuns[kPixel]>(twice[from[kPixel]], to + kStarts[kPixel]), ...);
}

template <std::int32_t kOut, std::int32_t kIn>
void convertRowPeriodic(const std::uint8_t* row, const DoubledTable& twice, std::uint32_t* to) {
  static_assert(kScreenWidth % kIn == 0);
  for (std::int32_t x = 0; x < kScreenWidth; x += kIn, to += kOut) {
    convertPeriod<kOut, kIn>(row + x, twice, to, std::make_index_sequence<kIn>{});
  }
}

using PeriodicRow = void (*)(const std::uint8_t*, const DoubledTable&, std::uint32_t*);

struct PeriodicKernel {
  PixelRatio ratio;
  PeriodicRow row;
};

template <std::int32_t kOut, std::int32_t kIn>
constexpr PeriodicKernel periodic() {
  return {{kOut, kIn}, &convertRowPeriodic<kOut, kIn>};
}

// The widths the fill gives on common screens: 1920x1080 and 1080 rows (9/4), 1366x768 (8/5),
// 1280x720 (3/2), 1600x900 (15/8), 1600x1200 (5/2), 800x600 (5/4), 1400x1050 (35/16 is too
// long a period; 7/4 serves 1120x840), 3840x2160 (9/2).
constexpr PeriodicKernel kPeriodicKernels[] = {
    periodic<9, 4>(), periodic<8, 5>(), periodic<3, 2>(), periodic<15, 8>(),
    periodic<5, 2>(), periodic<5, 4>(), periodic<7, 4>(), periodic<9, 2>(),
};

PeriodicRow periodicRowFor(std::int32_t width) {
  for (const PeriodicKernel& kernel : kPeriodicKernels) {
    if (std::int64_t{width} * kernel.ratio.in == std::int64_t{kScreenWidth} * kernel.ratio.out) {
      return kernel.row;
    }
  }
  return nullptr;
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

std::vector<PixelRatio> periodicScales() {
  std::vector<PixelRatio> ratios;
  for (const PeriodicKernel& kernel : kPeriodicKernels) {
    ratios.push_back(kernel.ratio);
  }
  return ratios;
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
  const PeriodicRow periodicRow = periodicRowFor(map.size().width);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    std::uint32_t* to = rowOf(out, static_cast<std::int32_t>(y));
    if (rows[y] == convertedRow) {
      std::memcpy(to, converted, rowBytes);
      continue;
    }
    const std::uint8_t* from = pixels + std::ptrdiff_t{rows[y]} * pitch;
    if (periodicRow != nullptr) {
      periodicRow(from, twice, to);
    } else {
      convertRowMapped(from, twice, map.runs().data(), map.longestRun(), map.size().width, to);
    }
    converted = to;
    convertedRow = rows[y];
  }
}

}  // namespace platform
