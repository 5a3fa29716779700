/*
 * Picks the pilots' table row by level, clamped at both ends: level 0 gives index 0, level 15
 * gives index 9.
 */
#include "world/wave_difficulty.h"

#include <algorithm>

#include "state/game_state.h"

const PilotNumbers& pilotNumbersFor(std::int32_t levelNumber) {
  const std::int32_t last = static_cast<std::int32_t>(kWaveTable.size());
  const std::int32_t row = std::clamp(levelNumber, 1, last) - 1;
  return kWaveTable[static_cast<std::size_t>(row)];
}

const PilotNumbers& wavePilots() {
  return pilotNumbersFor(rules().waves == WavePlan::RaiderWaves ? level : 1);
}
