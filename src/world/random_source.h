#pragma once

#include <cstdint>

// The one source of every random choice in the world. The generator is fixed in this exact form
// (a 32-bit linear congruential state giving 15-bit raw values) because joining two raw values
// for wide ranges relies on that range, and levels must come out alike on every system.
class RandomSource {
 public:
  RandomSource();

  // Seeds from the platform time; the game calls it at construction and every 1001st draw.
  void reseed();
  // Seeds with an exact value and starts counting draws afresh.
  void seed(std::uint32_t value);

  // A number from low to high, both included; low must not exceed high.
  std::int32_t between(std::int32_t low, std::int32_t high);

  std::int32_t getDrawCount() const { return drawCount; }
  // The generator's state, for a recorded game to draw the same numbers.
  std::uint32_t getState() const { return state; }
  void restore(std::uint32_t savedState, std::int32_t savedDrawCount) {
    state = savedState;
    drawCount = savedDrawCount;
  }

 private:
  std::int32_t nextRaw();

  std::int32_t drawCount = 0;
  std::uint32_t state = 0;
};

extern RandomSource randomSource;
