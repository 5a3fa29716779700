#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_backend.h"

namespace platform {

// The opaque 32-bit ARGB colour of every palette index.
using ColourTable = std::array<std::uint32_t, 256>;
ColourTable argbColours(const Palette& palette);

// Turns frames of palette indices into 32-bit ARGB pixels. It looks up two pixels at a time in
// a table of every pair of colours, made again only when the palette's colours change: the
// frame's 307200 lookups are the work, and halving them brings the conversion within reach of a
// plain copy of its result.
class FrameConverter {
 public:
  // Converts a kScreenWidth x kScreenHeight frame, rows pitch bytes apart, into packed rows of
  // kScreenWidth pixels.
  void convert(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette,
               std::uint32_t* out);

 private:
  // Two pixels in the order they lie in memory.
  using ColourPair = std::array<std::uint32_t, 2>;
  void makePairs(const ColourTable& colours);

  ColourTable colours_{};
  // Entry first + 256 * second holds the colours of indices first and second.
  std::vector<ColourPair> pairs_;
};

}  // namespace platform
