#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A picture under a colour key held as the opaque runs of each row, so that a keyed copy moves
// whole runs and never looks at a transparent pixel. Made from the pixels as they are; the
// owner makes it again whenever they or the key change.
class OpaqueRuns {
 public:
  void build(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t width,
             std::int32_t height, std::uint8_t key);

  // Copies the opaque pixels of the source rectangle columns left..right-1, rows
  // top..bottom-1 (inside the picture) so that source pixel (left, top) lands on target; the
  // target's rows are targetPitch bytes apart. source is the picture the runs were made from.
  void copy(const std::uint8_t* source, std::int32_t sourcePitch, std::int32_t left,
            std::int32_t top, std::int32_t right, std::int32_t bottom, std::uint8_t* target,
            std::int32_t targetPitch) const;

 private:
  // Columns start..end-1 of a row are opaque.
  struct Run {
    std::int32_t start;
    std::int32_t end;
  };
  std::vector<Run> runs_;
  // The runs of row y are runs_[rowStart_[y]] up to runs_[rowStart_[y + 1]].
  std::vector<std::uint32_t> rowStart_;
};

}  // namespace platform
