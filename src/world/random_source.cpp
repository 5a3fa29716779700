#include "world/random_source.h"

#include "platform/clock.h"

namespace {

constexpr std::int32_t kDrawsPerSeed = 1000;
constexpr std::int32_t kRawLimit = 32768;  // raw values run from 0 to kRawLimit - 1
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;

}  // namespace

RandomSource::RandomSource() {
  reseed();
}

void RandomSource::reseed() {
  seed(platform::timeGetTime());
}

void RandomSource::seed(std::uint32_t value) {
  state = value;
  drawCount = 0;
}

std::int32_t RandomSource::between(std::int32_t low, std::int32_t high) {
  drawCount += 1;
  if (drawCount > kDrawsPerSeed) {
    reseed();
  }

  std::int32_t r = 0;
  if (high >= kRawLimit - 1) {
    const std::int32_t g1 = nextRaw();
    const std::int32_t g2 = nextRaw();
    r = g1 * kRawLimit + g2;
  } else {
    r = nextRaw();
  }

  // The span is taken in 64 bits so that no pair of bounds overflows it.
  const std::int64_t span = std::int64_t{high} - low + 1;
  return static_cast<std::int32_t>(low + r % span);
}

std::int32_t RandomSource::nextRaw() {
  state = state * kMultiplier + kIncrement;
  return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}
