// The pilots of extended play's raiders. Each decides every kRaiderDecision ms from what the
// object table told it of the ship in the previous frame; the classic raider's pilot is in
// enemy_ship.cpp.
#include <algorithm>
#include <cstdlib>

#include "world/enemy_ship.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/raider_waves.h"
#include "world/random_source.h"
#include "world/wave_difficulty.h"

namespace {

constexpr std::int32_t kRaiderDecision = 120;
// Closer than this in height, a pilot steering at the ship flies level.
constexpr std::int32_t kLevelFlight = 3;
constexpr std::int32_t kHuntClimb = 2;
// After a ram a hunter flies on this long before it turns to hunt again.
constexpr std::int32_t kHunterPass = 2500;
// A hunt lasts this long at most before the hunter pulls away and comes round again.
constexpr std::int32_t kHuntBout = 8000;
constexpr std::int32_t kSplinterClimb = 3;
// A splinter is this much faster across than a hunter of its wave, and hunts this long.
constexpr std::int32_t kSplinterBoost = 1;
constexpr std::int32_t kSplinterHuntTime = 5000;

// The bombers keep to the sky's upper band and drop on a ship below them within the reach.
constexpr std::int32_t kBomberTop = 70;
constexpr std::int32_t kBomberBottom = 190;
constexpr std::int32_t kBomberClimb = 1;
constexpr std::int32_t kBomberDriftBase = 2000;
constexpr std::int32_t kBomberDriftSpread = 2000;
constexpr std::int32_t kBombReach = 30;
constexpr std::int32_t kBombBelow = 30;  // the ship must be at least this far below
constexpr std::int32_t kBombFall = 2;    // a bomb's fall, pixels per 32 ms: slow
constexpr std::int32_t kDropBase = 1500;
constexpr std::int32_t kDropSpread = 1500;

// The splitters zigzag between these heights, turning every base + 0..spread ms; nearer than
// the reach they dash at the ship.
constexpr std::int32_t kZigzagTop = 110;
constexpr std::int32_t kZigzagBottom = 440;
constexpr std::int32_t kZigzagClimb = 2;
constexpr std::int32_t kZigzagBase = 700;
constexpr std::int32_t kZigzagSpread = 600;
constexpr std::int32_t kSplitterReach = 200;
constexpr std::int32_t kSplitterDash = 3;

// The boss holds this far ahead of the ship (to its right, on the screen), and sends a
// splinter or a bomb every base + 0..spread ms, while fewer than the most splinters fly.
constexpr std::int32_t kBossLead = 260;
constexpr std::int32_t kBossSlack = 40;
constexpr std::int32_t kBossAhead = 4;  // faster than the ship's top speed, to stay ahead
constexpr std::int32_t kBossBack = -2;
constexpr std::int32_t kBossClimb = 1;
constexpr std::int32_t kBossWide = 140;
constexpr std::int32_t kBossDropBase = 1400;
constexpr std::int32_t kBossDropSpread = 1000;
constexpr std::int32_t kBossSplintersMax = 4;
constexpr std::int32_t kBossNoseY = -40;  // from its bottom row, the middle of its hull

std::int32_t towards(std::int32_t from, std::int32_t to, std::int32_t speed) {
  if (std::abs(to - from) < kLevelFlight) {
    return 0;
  }
  return to > from ? speed : -speed;
}

std::int32_t splintersFlying() {
  std::int32_t count = 0;
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    const GameObject* object = objectTable.objectAt(slot);
    count += object != nullptr && object->kind == KindSplinter ? 1 : 0;
  }
  return count;
}

}  // namespace

void EnemyShip::thinkAsRaiderOfExtendedPlay() {
  decisionInterval = kRaiderDecision;
  const RaiderWave& wave = currentRaiderWave();
  switch (kind) {
    case KindHunter: {
      const std::int32_t age = timeBetween(gameClock.elapsed(), createdAt);
      if (age < huntFrom) {
        vx = wavePilots().cruiseSpeed;  // among the fleet until its time comes
        vy = 0;
      } else if (age - huntFrom > kHuntBout) {
        pullAway();  // a chase that does not close breaks off, to come round from ahead
      } else {
        hunt(wave.huntSpeed, kHuntClimb);
      }
      break;
    }
    case KindSplinter:
      // A dart at the ship for a while, then on across the world, into the ship's sights.
      if (timeBetween(gameClock.elapsed(), createdAt) < kSplinterHuntTime) {
        hunt(wave.huntSpeed + kSplinterBoost, kSplinterClimb);
      } else {
        vx = -(wave.huntSpeed + kSplinterBoost);
        if (gameClock.intervalPassed(altitudeMark, altitudeInterval) || vy == 0) {
          vy = vy > 0 || y > kZigzagBottom ? -1 : 1;  // a weave, never quite level
          altitudeInterval = kZigzagBase + randomSource.between(0, kZigzagSpread);
        }
      }
      break;
    case KindBomber:
      bombRun();
      break;
    case KindSplitter:
      zigzag();
      break;
    case KindBoss:
      guard();
      break;
    default:
      break;
  }
}

void EnemyShip::pullAway() {
  huntFrom = timeBetween(gameClock.elapsed(), createdAt) + kHunterPass;
  vx = wavePilots().cruiseSpeed;
  vy = 0;
}

// Straight at the ship, the short way round the world: wherever it waits, at any edge, it is
// found.
void EnemyShip::hunt(std::int32_t speed, std::int32_t climb) {
  vx = towards(0, -playerOffsetX, speed);
  vy = towards(y, playerY, climb);
}

void EnemyShip::bombRun() {
  // Now and then a new height within the band: a heavy hull drifting, never still.
  if (gameClock.intervalPassed(altitudeMark, altitudeInterval)) {
    targetY = randomSource.between(kBomberTop, kBomberBottom);
    altitudeInterval = kBomberDriftBase + randomSource.between(0, kBomberDriftSpread);
  }
  vy = towards(y, targetY, kBomberClimb);
  // Steady across the sky, so that a ship below sees it come and can climb to meet it.
  vx = wavePilots().cruiseSpeed;
  if (std::abs(playerOffsetX) < kBombReach && playerY > y + kBombBelow &&
      gameClock.intervalPassed(dropMark, dropInterval)) {
    objectTable.spawn(KindBomb, x, y, 0, kBombFall);
    dropInterval = kDropBase + randomSource.between(0, kDropSpread);
  }
}

void EnemyShip::zigzag() {
  // Head on only: a splitter that the ship has passed goes on its way rather than trail it.
  if (playerDistance < kSplitterReach && playerOffsetX > 0) {
    vx = -kSplitterDash;
    vy = towards(y, playerY, kZigzagClimb);
    return;
  }
  vx = wavePilots().cruiseSpeed - 1;
  if (gameClock.intervalPassed(altitudeMark, altitudeInterval) || vy == 0) {
    vy = vy > 0 ? -kZigzagClimb : kZigzagClimb;
    altitudeInterval = kZigzagBase + randomSource.between(0, kZigzagSpread);
  }
  if (y < kZigzagTop) {
    vy = kZigzagClimb;
  } else if (y > kZigzagBottom) {
    vy = -kZigzagClimb;
  }
}

void EnemyShip::guard() {
  if (playerOffsetX < kBossLead - kBossSlack) {
    vx = kBossAhead;
  } else if (playerOffsetX > kBossLead + kBossSlack) {
    vx = kBossBack;
  } else {
    vx = 0;
  }
  // Behind the ship it goes round wide, above or below, rather than through it.
  const std::int32_t wide = playerY > kScreenHeight / 2 ? -kBossWide : kBossWide;
  vy = towards(y, playerY + frameHeight / 2 + (playerOffsetX < 0 ? wide : 0),
               playerOffsetX < 0 ? kBossClimb + 1 : kBossClimb);
  if (gameClock.intervalPassed(dropMark, dropInterval)) {
    dropInterval = kBossDropBase + randomSource.between(0, kBossDropSpread);
    if (splintersFlying() < kBossSplintersMax) {
      objectTable.spawn(KindSplinter, x, y + kBossNoseY, -currentRaiderWave().huntSpeed, 0);
    } else {
      objectTable.spawn(KindBomb, x, y + kBossNoseY, 0, kBombFall);
    }
  }
}
