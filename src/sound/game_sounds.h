#pragma once

#include <cstdint>

// The set of the laser shot, the only sound the game loads; it lands in row 0.
inline constexpr std::int32_t kLaserSet = 1;

// Loads the game's sounds of a set into soundBank; any other set loads nothing.
void loadGameSounds(std::int32_t set);
