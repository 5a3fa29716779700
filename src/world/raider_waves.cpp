/*
 * Finds a level's row in kRaiderWaves and scales raider counts by the difficulty.
 */
#include "world/raider_waves.h"

#include <algorithm>

#include "state/game_state.h"

const RaiderWave& raiderWaveFor(std::int32_t levelNumber) {
  const std::int32_t last = static_cast<std::int32_t>(kRaiderWaves.size());
  // Level 15 clamps to 11, giving index 10, the last row.
  const std::int32_t row = std::clamp(levelNumber, 1, last) - 1;
  return kRaiderWaves[static_cast<std::size_t>(row)];
}

const RaiderWave& currentRaiderWave() {
  return raiderWaveFor(level);
}

bool bossWaveInPlay() {
  return rules().waves == WavePlan::RaiderWaves && currentRaiderWave().boss;
}

std::int32_t scaledCount(std::int32_t count) {
  if (count <= 0) {
    return 0;
  }
  // The division truncates: 4 at 20 percent gives 0, raised to 1.
  return std::max(1, count * rules().wavePercent / 100);
}
