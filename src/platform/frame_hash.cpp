/*
 * Folds palette bytes, then pixel bytes, into one 64-bit hash, and lets a display chain those
 * frame hashes in order before it tells its listener and forwards the frame.
 */
#include "platform/frame_hash.h"

#include <cstddef>

namespace platform {
namespace {
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t fold(std::uint64_t hash, std::uint8_t byte) {
  return (hash ^ byte) * kPrime;
}
}  // namespace

std::uint64_t frameHash(const std::uint8_t* pixels, std::int32_t pitch, const Palette& palette) {
  std::uint64_t hash = kOffsetBasis;
  for (const PaletteEntry& entry : palette) {
    hash = fold(fold(fold(hash, entry.red), entry.green), entry.blue);
  }
  for (std::int32_t y = 0; y < kScreenHeight; ++y) {
    // Only the first kScreenWidth bytes of a row count, so padding within pitch leaves the hash
    // alone.
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (std::int32_t x = 0; x < kScreenWidth; ++x) {
      hash = fold(hash, row[x]);
    }
  }
  return hash;
}

void HashingDisplay::present(const std::uint8_t* pixels, std::int32_t pitch,
                             const Palette& palette) {
  if (hashing_) {
    last_ = frameHash(pixels, pitch, palette);
    running_ = (running_ ^ last_) * kPrime;
  }
  ++frames_;
  // With hashing off the listener is still called, with the last hash computed.
  if (listener_ != nullptr) {
    listener_(last_, context_);
  }
  if (shownOn_ != nullptr) {
    shownOn_->present(pixels, pitch, palette);
  }
}

}  // namespace platform
