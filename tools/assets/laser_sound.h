#pragma once

#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 22050;

// The laser zap: a quarter of a second of 8-bit unsigned mono samples, a falling square-ish
// tone with a burst of noise at the start, never touching 0 or 255.
std::vector<std::uint8_t> laserZap();

}  // namespace assets
