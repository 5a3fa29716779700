#pragma once

#include <cstdint>

namespace assets {

// A small random source of our own, so every run and every compiler makes the same pictures.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t next();
  // From low to high, both included.
  int between(int low, int high);

 private:
  std::uint32_t state_;
};

// Smooth value noise in 0..1023 that repeats every periodX pixels across, so pictures built from
// it tile. cell is the feature size in pixels and must divide periodX.
int tiledNoise(int x, int y, int cell, int periodX, std::uint32_t seed);

// Several octaves of tiledNoise added up, still in 0..1023.
int tiledFractal(int x, int y, int cell, int periodX, int octaves, std::uint32_t seed);

// Threshold of the 4 × 4 ordered dither at a pixel, 0..15.
int bayer(int x, int y);

}  // namespace assets
