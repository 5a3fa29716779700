#include <algorithm>

#include "sound/game_sounds.h"
#include "state/game_state.h"
#include "world/object_table.h"

namespace {

constexpr std::int32_t kFullShields = 3;
constexpr std::int32_t kStartingShips = 3;
constexpr std::int32_t kWreckPoints = 3;

}  // namespace

void PlayerRecord::reset() {
  score = 0;
  shields = kFullShields;
  ships = kStartingShips;
}

void PlayerRecord::addScore(std::int32_t points) {
  const std::int32_t oldScore = score;
  score += points;
  const std::int32_t every = rules().pointsPerExtraShip;
  addShips(score / every - oldScore / every);
}

void PlayerRecord::addShips(std::int32_t count) {
  ships = std::max(ships, std::min(ships + count, rules().shipsMax));
}

void PlayerRecord::objectRemoved(ObjectKind kind) {
  if (kind == KindEnemyWreck) {
    addScore(kWreckPoints);
  }
}

void PlayerRecord::shieldHit() {
  shields -= 1;
  if (shields > 0) {
    playGameSound(SoundRow::Boom);
  }
}

void PlayerRecord::shipLost() {
  if (shields > 0) {
    return;
  }
  shields = kFullShields;
  ships -= 1;
  if (ships < 0) {
    screenDone = 1;
  }
}
