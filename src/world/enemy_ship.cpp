#include "world/enemy_ship.h"

#include <cstdlib>

#include "world/game_clock.h"
#include "world/random_source.h"
#include "world/wave_difficulty.h"

namespace {

constexpr std::int32_t kGiveUpRange = 300;   // farther than this, an attack ends
constexpr std::int32_t kBehindOffset = -5;   // more to the left than this is behind the player
constexpr std::int32_t kGiveUpHeight = 150;  // close but this far above or below ends an attack
constexpr std::int32_t kHeightBand = 20;     // a cruising ship holds its height within this

constexpr std::int32_t kCruiseClimb = 1;
constexpr std::int32_t kAttackClimb = 2;

// The ships in attack now, for the wave's limit on attackers at once.
std::int32_t shipsAttacking = 0;

}  // namespace

std::int32_t attackingShips() {
  return shipsAttacking;
}

EnemyShip::EnemyShip(ObjectKind objectKind, std::int32_t startX, std::int32_t startY,
                     std::int32_t startVx, std::int32_t startVy)
    : GameObject(objectKind, startX, startY, startVx, startVy) {
  tracksPlayer = true;
  // Not simply 0: a ship made after 24.9 days of game time would never decide.
  altitudeMark = unpassedMark(createdAt);
  speedMark = altitudeMark;
  decisionMark = altitudeMark;
}

EnemyShip::~EnemyShip() {
  countAsAttacker(false);
}

void EnemyShip::countAsAttacker(bool attacking) {
  if (attacking != countedAttacking) {
    shipsAttacking += attacking ? 1 : -1;
    countedAttacking = attacking;
  }
}

void EnemyShip::update() {
  GameObject::update();
  think();
}

void EnemyShip::think() {
  if (!gameClock.intervalPassed(decisionMark, decisionInterval)) {
    return;
  }
  if (kind != KindEnemy) {
    thinkAsRaiderOfExtendedPlay();
  } else if (pilotMode == PilotCruise) {
    cruise();
  } else if (pilotMode == PilotAttack) {
    attack();
  }
}

void EnemyShip::setTarget(std::int32_t shipX, std::int32_t shipY, std::int32_t distance) {
  playerDistance = distance;
  playerGapY = std::abs(y - shipY);
  playerOffsetX = x - shipX;
  playerY = shipY;
  if (playerOffsetX > kScreenWidth) {
    playerOffsetX -= kWorldWidth;
  }
  if (playerOffsetX < -kScreenWidth) {
    playerOffsetX += kWorldWidth;
  }
}

// Each draw is its own statement: the order of draws is part of the game's rules.
void EnemyShip::setPilotMode(PilotMode mode) {
  const PilotNumbers& pilots = wavePilots();
  pilotMode = mode;
  countAsAttacker(mode == PilotAttack);
  if (mode == PilotCruise) {
    decisionInterval =
        pilots.cruiseDecisionBase + randomSource.between(0, pilots.cruiseDecisionSpread);
    vx = pilots.cruiseSpeed;
    altitudeInterval = 8000 + randomSource.between(0, 5000);
  } else {
    decisionInterval =
        pilots.attackDecisionBase + randomSource.between(0, pilots.attackDecisionSpread);
    vx = pilots.attackSpeed;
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

  const PilotNumbers& pilots = wavePilots();
  if (playerDistance < pilots.attackRange && playerOffsetX < kBehindOffset &&
      attackingShips() < pilots.attackersAtOnce) {
    setPilotMode(PilotAttack);
  }
}

void EnemyShip::attack() {
  const PilotNumbers& pilots = wavePilots();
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
    if (vx == pilots.dashSpeed) {
      vx = pilots.attackSpeed;
      speedInterval = 10000 + randomSource.between(0, 3000);
    } else {
      vx = pilots.dashSpeed;
      speedInterval = 5000 + randomSource.between(0, 2000);
    }
  }

  if (playerOffsetX > kBehindOffset) {
    vx = pilots.cruiseSpeed;  // no longer behind the player
  }

  if (playerDistance > kGiveUpRange) {
    setPilotMode(PilotCruise);
  } else if (playerDistance < pilots.attackRange && playerGapY > kGiveUpHeight) {
    setPilotMode(PilotCruise);
  }
}
