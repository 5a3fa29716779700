#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_backend.h"
#include "platform/letterbox.h"

namespace platform {

// The opaque 32-bit ARGB colour of every palette index.
using ColourTable = std::array<std::uint32_t, 256>;
ColourTable argbColours(const Palette& palette);

// Rows of 32-bit pixels somewhere in memory (a window's surface, a buffer), pitch bytes apart.
struct PixelRows {
  std::uint32_t* top = nullptr;
  std::int32_t pitch = 0;
};

// The source pixel under the middle of output pixel i of count, along an axis of sourceSize
// pixels: nearest neighbour.
constexpr std::int32_t nearestSource(std::int32_t i, std::int32_t count, std::int32_t sourceSize) {
  return static_cast<std::int32_t>((2 * std::int64_t{i} + 1) * sourceSize /
                                   (2 * std::int64_t{count}));
}

// An output width of out / in times the game's.
struct PixelRatio {
  std::int32_t out = 1;
  std::int32_t in = 1;
};
// The widths convertMapped has a kernel of its own for, whose runs repeat every in game pixels.
std::vector<PixelRatio> periodicScales();

// For showing the frame at any size, nearest neighbour: the game column of every output column
// and the game row of every output row, each sampled at the middle of its output pixel (the
// point the mouse mapping reads too). Made once for a size and kept while the size stands.
class NearestMap {
 public:
  NearestMap() = default;
  explicit NearestMap(PixelSize size);

  PixelSize size() const { return size_; }
  const std::vector<std::int32_t>& columns() const { return columns_; }
  const std::vector<std::int32_t>& rows() const { return rows_; }
  // How many output columns each game column covers (0 where the output is narrower), and the
  // most any covers.
  const std::vector<std::int32_t>& runs() const { return runs_; }
  std::int32_t longestRun() const { return longestRun_; }

 private:
  PixelSize size_;
  std::vector<std::int32_t> columns_;
  std::vector<std::int32_t> rows_;
  std::vector<std::int32_t> runs_;
  std::int32_t longestRun_ = 0;
};

// Turns frames of palette indices into 32-bit pixels. Unscaled, it looks up two pixels at a
// time in a table of every pair of colours, made again only when the colours change: the
// frame's 307200 lookups are the work, and halving them brings the conversion within reach of a
// plain copy of its result. Scaled, each game row is converted once, straight at its output
// size, and copied to the output rows that repeat it, so there is never a second pass over the
// output. The colour tables give the output's own pixel values, so any 32-bit layout is served.
class FrameConverter {
 public:
  // Converts a kScreenWidth x kScreenHeight frame, rows pitch bytes apart, into packed rows of
  // kScreenWidth ARGB pixels.
  void convert(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette,
               std::uint32_t* out);
  // Each game pixel as a scale x scale block (scale >= 1): kScreenHeight * scale rows of
  // kScreenWidth * scale pixels.
  void convertScaled(const std::uint8_t* pixels, std::int32_t pitch, const ColourTable& colours,
                     PixelRows out, std::int32_t scale);
  // At the map's size, each output pixel the colour of the game pixel the map names for it.
  void convertMapped(const std::uint8_t* pixels, std::int32_t pitch, const ColourTable& colours,
                     PixelRows out, const NearestMap& map);

 private:
  // Two pixels in the order they lie in memory.
  using ColourPair = std::array<std::uint32_t, 2>;
  void usePairsOf(const ColourTable& colours);

  ColourTable colours_{};
  // Entry first + 256 * second holds the colours of indices first and second.
  std::vector<ColourPair> pairs_;
};

}  // namespace platform
