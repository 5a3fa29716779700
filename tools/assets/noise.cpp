/*
 * Supplies repeatable randomness in integers: a sequential generator, position-hashed noise and an
 * ordered dither. The noise blends hashed values at the corners of a cell, and the fractal sums it
 * at ever finer cells; neither touches a Random's state.
 */
#include "noise.h"

namespace assets {

// A state of 0 would stay 0, but no other state leads there, since each step can be undone.
std::uint32_t Random::next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Needs low <= high. For 9 to 15 the span is 7, so a draw of 23 gives 9 + 2 = 11.
int Random::between(int low, int high) {
  const auto span = static_cast<std::uint32_t>(high - low + 1);
  return low + static_cast<int>(next() % span);
}

namespace {

int latticeValue(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<int>(h & 1023u);
}

// Smoothstep weight of a position within a cell, in 0..1024.
int ease(int t, int cell) {
  const long long f = static_cast<long long>(t) * 1024 / cell;
  return static_cast<int>(f * f * (3 * 1024 - 2 * f) / (1024 * 1024));
}

// Rounds down for a negative a, where plain division rounds toward 0: -1 over 16 gives -1. b must
// be positive.
int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int tiledNoise(int x, int y, int cell, int periodX, std::uint32_t seed) {
  const int cellsAcross = periodX / cell;
  const int gx = floorDiv(x, cell);
  const int gy = floorDiv(y, cell);
  const int wx = ease(x - gx * cell, cell);
  const int wy = ease(y - gy * cell, cell);
  auto value = [&](int cx, int cy) {
    // Wrapping the column makes the last cell blend into the first; the second modulo handles
    // negative columns. Rows do not wrap.
    return latticeValue(((cx % cellsAcross) + cellsAcross) % cellsAcross, cy, seed);
  };
  const int top = value(gx, gy) * (1024 - wx) + value(gx + 1, gy) * wx;
  const int bottom = value(gx, gy + 1) * (1024 - wx) + value(gx + 1, gy + 1) * wx;
  const long long blended =
      static_cast<long long>(top) * (1024 - wy) + static_cast<long long>(bottom) * wy;
  return static_cast<int>(blended / (1024 * 1024));
}

int tiledFractal(int x, int y, int cell, int periodX, int octaves, std::uint32_t seed) {
  int sum = 0;
  int weight = 0;
  int amplitude = 256;
  for (int octave = 0; octave < octaves && cell >= 2; ++octave) {
    sum += tiledNoise(x, y, cell, periodX, seed + static_cast<std::uint32_t>(octave)) * amplitude;
    weight += amplitude;
    amplitude /= 2;
    cell /= 2;
  }
  // Dividing by the summed weights, 448 for three octaves, keeps the range of a single one.
  return weight == 0 ? 0 : sum / weight;
}

int bayer(int x, int y) {
  static constexpr int kMatrix[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return kMatrix[y & 3][x & 3];
}

}  // namespace assets
