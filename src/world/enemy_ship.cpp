#include "world/enemy_ship.h"

#include <cstdlib>

#include "world/game_clock.h"
#include "world/random_source.h"

namespace {

constexpr std::int32_t kAttackRange = 200;   // closer than this, a ship behind attacks
constexpr std::int32_t kGiveUpRange = 300;   // farther than this, an attack ends
constexpr std::int32_t kBehindOffset = -5;   // more to the left than this is behind the player
constexpr std::int32_t kGiveUpHeight = 150;  // close but this far above or below ends an attack
constexpr std::int32_t kHeightBand = 20;     // a cruising ship holds its height within this

constexpr std::int32_t kCruiseSpeed = -1;
constexpr std::int32_t kAttackSpeed = -3;
constexpr std::int32_t kDashSpeed = -2;
constexpr std::int32_t kCruiseClimb = 1;
constexpr std::int32_t kAttackClimb = 2;

}  // namespace

EnemyShip::EnemyShip(ObjectKind objectKind, std::int32_t startX, std::int32_t startY,
                     std::int32_t startVx, std::int32_t startVy)
    : GameObject(objectKind, startX, startY, startVx, startVy) {
  tracksPlayer = true;
  // Not simply 0: a ship made after 24.9 days of game time would never decide.
  altitudeMark = unpassedMark(createdAt);
  speedMark = altitudeMark;
  decisionMark = altitudeMark;
}

void EnemyShip::update() {
  GameObject::update();
  think();
}

void EnemyShip::think() {
  if (!gameClock.intervalPassed(decisionMark, decisionInterval)) {
    return;
  }
  if (pilotMode == PilotCruise) {
    cruise();
  } else if (pilotMode == PilotAttack) {
    attack();
  }
}

void EnemyShip::setTarget(std::int32_t playerX, std::int32_t playerY, std::int32_t distance) {
  playerDistance = distance;
  playerGapY = std::abs(y - playerY);
  playerOffsetX = x - playerX;
  if (playerOffsetX > kScreenWidth) {
    playerOffsetX -= kWorldWidth;
  }
  if (playerOffsetX < -kScreenWidth) {
    playerOffsetX += kWorldWidth;
  }
}

// Each draw is its own statement: the order of draws is part of the game's rules.
void EnemyShip::setPilotMode(PilotMode mode) {
  pilotMode = mode;
  if (mode == PilotCruise) {
    decisionInterval = 300 + randomSource.between(0, 300);
    vx = kCruiseSpeed;
    altitudeInterval = 8000 + randomSource.between(0, 5000);
  } else {
    decisionInterval = 200 + randomSource.between(0, 200);
    vx = kAttackSpeed;
    targetY = randomSource.between(100, 400);
    altitudeInterval = 3000 + randomSource.between(0, 2000);
    speedInterval = 5000 + randomSource.between(0, 2000);
  }
}

void EnemyShip::cruise() {
  if (targetY < y - kHeightBand) {
    vy = -kCruiseClimb;
  } else if (targetY > y + kHeightBand) {
    vy = kCruiseClimb;
  } else {
    vy = 0;
  }

  if (gameClock.intervalPassed(altitudeMark, altitudeInterval)) {
    targetY = randomSource.between(150, 400);
    altitudeInterval = 15000 + randomSource.between(0, 5000);
  }

  if (playerDistance < kAttackRange && playerOffsetX < kBehindOffset) {
    setPilotMode(PilotAttack);
  }
}

void EnemyShip::attack() {
  if (gameClock.intervalPassed(altitudeMark, altitudeInterval)) {
    // Climbs or sinks steeply until the next pass; only the motion limits stop it.
    targetY = randomSource.between(100, 450);
    if (targetY < y) {
      vy = -kAttackClimb;
    } else if (targetY > y) {
      vy = kAttackClimb;
    }
    altitudeInterval = 3000 + randomSource.between(0, 2000);
  }

  if (gameClock.intervalPassed(speedMark, speedInterval)) {
    if (vx == kDashSpeed) {
      vx = kAttackSpeed;
      speedInterval = 10000 + randomSource.between(0, 3000);
    } else {
      vx = kDashSpeed;
      speedInterval = 5000 + randomSource.between(0, 2000);
    }
  }

  if (playerOffsetX > kBehindOffset) {
    vx = kCruiseSpeed;  // no longer behind the player
  }

  if (playerDistance > kGiveUpRange) {
    setPilotMode(PilotCruise);
  } else if (playerDistance < kAttackRange && playerGapY > kGiveUpHeight) {
    setPilotMode(PilotCruise);
  }
}
