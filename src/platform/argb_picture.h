#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A picture for the system rather than the game's surfaces (the window's icon): rows of ARGB
// pixels from the top, alpha 0 where what is behind shows through.
struct ArgbPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
};

}  // namespace platform
