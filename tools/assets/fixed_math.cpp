#include "fixed_math.h"

namespace assets {

std::int64_t isqrt(std::int64_t value) {
  if (value < 1) {
    return 0;
  }
  // Newton's iteration from above: it falls to the root and stops there.
  std::int64_t root = value;
  std::int64_t next = (root + 1) / 2;
  while (next < root) {
    root = next;
    next = (root + value / root) / 2;
  }
  return root;
}

int sineOfTurn(std::uint32_t phase) {
  // Bhaskara's rational sine over each half turn: v from 0 to 1 over the half,
  // sin(pi v) = 16 v (1 - v) / (5 - 4 v (1 - v)).
  constexpr std::int64_t kUnit = 32767;
  const bool negative = (phase >> 31) != 0;
  const std::int64_t v = (phase & 0x7fffffffu) >> 15;  // 0 to 65535
  const std::int64_t p = v * (65536 - v);              // v (1 - v) in 2^-32
  const std::int64_t value = 16 * p * kUnit / (5 * (1LL << 32) - 4 * p);
  return static_cast<int>(negative ? -value : value);
}

int angleOf(std::int64_t y, std::int64_t x) {
  const std::int64_t ax = x < 0 ? -x : x;
  const std::int64_t ay = y < 0 ? -y : y;
  if (ax == 0 && ay == 0) {
    return 0;
  }
  // atan z for z = the smaller over the larger, in 0 to 1: pi z / 4 + 0.273 z (1 - z), in
  // microradians.
  const std::int64_t z = (ax < ay ? ax : ay) * 65536 / (ax < ay ? ay : ax);
  std::int64_t angle = z * 785'398 / 65536 + 273'000 * z / 65536 * (65536 - z) / 65536;
  if (ay > ax) {
    angle = 1'570'796 - angle;
  }
  if (x < 0) {
    angle = 3'141'593 - angle;
  }
  return static_cast<int>((y < 0 ? -angle : angle) / 1000);
}

std::uint32_t turnOf(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t whole = numerator % denominator;
  const std::int64_t inTurn = whole < 0 ? whole + denominator : whole;
  return static_cast<std::uint32_t>((inTurn << 32) / denominator);
}

}  // namespace assets
