/*
 * Counts the player's score, shields, reserve ships and bombs, and ends the game through
 * screenDone. A hit costs a shield in shieldHit; shipLost acts only once none is left, then takes
 * a ship from the reserve with full shields.
 */
#include <algorithm>

#include "sound/game_sounds.h"
#include "state/game_state.h"
#include "world/object_table.h"

namespace {

constexpr std::int32_t kFullShields = 3;
constexpr std::int32_t kStartingShips = 3;
// The most panic bombs a ship carries.
constexpr std::int32_t kBombsMax = 5;

}  // namespace

void PlayerRecord::reset() {
  score = 0;
  shields = kFullShields;
  ships = kStartingShips;
  bombs = rules().bombsPerGame;
}

void PlayerRecord::addScore(std::int32_t points) {
  const std::int32_t oldScore = score;
  score += points;
  const std::int32_t every = rules().pointsPerExtraShip;
  // At 1000 points per ship, going from 950 to 2100 gives 2 - 0 = 2 ships.
  addShips(score / every - oldScore / every);
}

void PlayerRecord::addShips(std::int32_t count) {
  ships = std::max(ships, std::min(ships + count, rules().shipsMax));
}

void PlayerRecord::objectRemoved(const GameObject& object) {
  if (object.kind == KindEnemyWreck || object.kind == KindBossExplosion) {
    addScore(object.points);
  }
}

void PlayerRecord::shieldBack() {
  shields = std::min(shields + 1, kFullShields);
}

void PlayerRecord::addBombs(std::int32_t count) {
  bombs = std::min(bombs + count, kBombsMax);
}

bool PlayerRecord::useBomb() {
  if (bombs <= 0) {
    return false;
  }
  bombs -= 1;
  return true;
}

void PlayerRecord::shieldHit() {
  shields -= 1;
  // The loss of the last shield plays no sound here.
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
  // With 0 in reserve the last ship still flies; only -1 ends the game.
  if (ships < 0) {
    screenDone = 1;
  }
}
