/*
 * Scans a picture once into a flat list of opaque column spans with a per-row index, then clips
 * and copies rectangles from that list. build must come before copy, and the rows asked of copy
 * must be rows that build covered, because they index the table directly.
 */
#include "platform/opaque_runs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

void OpaqueRuns::build(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t width,
                       std::int32_t height, std::uint8_t key) {
  runs_.clear();
  // One entry more than there are rows, so entry y + 1 closes even the last row.
  rowStart_.assign(static_cast<std::size_t>(height) + 1, 0);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + std::ptrdiff_t{y} * pitch;
    std::int32_t x = 0;
    while (x < width) {
      while (x < width && row[x] == key) {
        ++x;
      }
      const std::int32_t start = x;
      while (x < width && row[x] != key) {
        ++x;
      }
      // Nothing is stored when the row ends in key pixels.
      if (x > start) {
        runs_.push_back(Run{start, x});
      }
    }
    rowStart_[static_cast<std::size_t>(y) + 1] = static_cast<std::uint32_t>(runs_.size());
  }
}

void OpaqueRuns::copy(const std::uint8_t* source, std::int32_t sourcePitch, std::int32_t left,
                      std::int32_t top, std::int32_t right, std::int32_t bottom,
                      std::uint8_t* target, std::int32_t targetPitch) const {
  const Run* runs = runs_.data();
  for (std::int32_t y = top; y < bottom; ++y) {
    const std::uint8_t* in = source + std::ptrdiff_t{y} * sourcePitch;
    std::uint8_t* out = target + std::ptrdiff_t{y - top} * targetPitch;
    const std::uint32_t last = rowStart_[static_cast<std::size_t>(y) + 1];
    for (std::uint32_t i = rowStart_[static_cast<std::size_t>(y)]; i < last; ++i) {
      // A run 2..9 cut to left 4 and right 7 copies columns 4 to 6 to the row's start.
      const std::int32_t start = std::max(runs[i].start, left);
      const std::int32_t end = std::min(runs[i].end, right);
      if (start < end) {
        std::memcpy(out + (start - left), in + start, static_cast<std::size_t>(end - start));
      }
    }
  }
}

}  // namespace platform
