#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// The explosion of extended play ("Boom.wav"): about two thirds of a second of 8-bit unsigned
// mono samples at kSampleRate. A bright crack, then a roar of noise whose tone sinks as it
// dies, over a falling low thump and a few late crackles; nothing like the laser's tonal zap.
// It never touches 0 or 255 and ends on the silent middle value.
std::vector<std::uint8_t> explosionBoom();

}  // namespace assets
