#include "world/object_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "sound/game_sounds.h"
#include "state/game_state.h"
#include "world/raider_waves.h"
#include "world/scroll_view.h"

#include "world/enemy_ship.h"
#include "world/game_clock.h"
#include "world/random_source.h"
#include "world/wave_difficulty.h"

namespace {

constexpr std::int32_t kShotInterval = 200;
// A rapid-fire power-up halves the interval for a while.
constexpr std::int32_t kRapidShotInterval = 100;
constexpr std::int32_t kRapidFireTime = 10000;
// The panic bomb takes this many hits off the boss, which it never destroys outright.
constexpr std::int32_t kPanicBombBossHits = 3;
// Where its flash is drawn from: over the ship's middle.
constexpr std::int32_t kPanicFlashDrop = 28;
// A raider counts as on the screen while any of it shows: within this of the screen's sides.
constexpr std::int32_t kOnScreenMargin = 25;
// A new wave's hunters, bombers and splitters start at least this far from the ship, across.
constexpr std::int32_t kRaiderStartGap = 320;
constexpr std::int32_t kBomberStartTop = 80;
constexpr std::int32_t kBomberStartBottom = 180;
// A splitter's splinters leave it this far above and below its middle.
constexpr std::int32_t kSplinterSpread = 14;
// The player's ship at the start of a level.
constexpr std::int32_t kShipStartX = 320;
constexpr std::int32_t kShipStartY = 250;
// The boss enters at the far side of the world.
constexpr std::int32_t kBossStartY = 300;
// The power-ups a wreck leaves, in turn.
constexpr std::array<ObjectKind, 3> kPowerUpTurns = {KindShieldPowerUp, KindRapidFirePowerUp,
                                                     KindBombPowerUp};
constexpr std::int32_t kShotNoseX = 25;  // a shot leaves from the nose of the ship
constexpr std::int32_t kShotNoseY = -11;
constexpr std::int32_t kShotSpeed = 5;
constexpr std::int32_t kEnemiesPerWave = 25;

// What an object becomes when it is transformed; the rest simply end.
std::optional<ObjectKind> successorOf(ObjectKind kind) {
  switch (kind) {
    case KindEnemy:
      return KindEnemyExplosion;
    case KindPlayer:
      return KindPlayerExplosion;
    case KindPlayerExplosion:
      return KindPlayerRespawn;
    case KindPlayerRespawn:
      return KindPlayer;
    case KindEnemyExplosion:
      return KindEnemyWreck;
    case KindHunter:
    case KindBomber:
    case KindSplitter:
    case KindSplinter:
      return KindEnemyExplosion;
    case KindBoss:
      return KindBossExplosion;
    default:
      return std::nullopt;
  }
}

std::unique_ptr<GameObject> makeObject(ObjectKind kind, std::int32_t x, std::int32_t y,
                                       std::int32_t vx, std::int32_t vy) {
  if (isRaider(kind)) {
    return std::make_unique<EnemyShip>(kind, x, y, vx, vy);
  }
  return std::make_unique<GameObject>(kind, x, y, vx, vy);
}

// The sound of a raider's end.
SoundRow deathSoundOf(ObjectKind kind) {
  switch (kind) {
    case KindHunter:
      return SoundRow::HunterDown;
    case KindBomber:
      return SoundRow::BomberDown;
    case KindSplitter:
      return SoundRow::SplitterDown;
    case KindSplinter:
      return SoundRow::SplinterDown;
    case KindBoss:
      return SoundRow::BossDown;
    default:
      return SoundRow::Boom;
  }
}

void spawnEnemyWave(std::int32_t waveSpeed) {
  // A faster fleet starts at its speed; the classic one keeps the speeds it is given.
  const std::int32_t vx = std::min(waveSpeed, wavePilots().cruiseSpeed);
  for (std::int32_t i = 0; i < kEnemiesPerWave; ++i) {
    // Height before position: the order of draws decides the level.
    const std::int32_t y = randomSource.between(100, 400);
    const std::int32_t x = randomSource.between(0, kWorldWidth - 1);
    objectTable.spawn(KindEnemy, x, y, vx, 0);
  }
}

}  // namespace

ObjectTable::ObjectTable(std::int32_t slotCount)
    : slots(static_cast<std::size_t>(slotCount > 0 ? slotCount : 0)),
      capacity(static_cast<std::int32_t>(slots.size())),
      protectedSince(gameClock.elapsed()) {}

ObjectTable::~ObjectTable() = default;

std::int32_t ObjectTable::spawn(ObjectKind kind, std::int32_t x, std::int32_t y, std::int32_t vx,
                                std::int32_t vy) {
  if (occupied >= usableSlots()) {
    return -1;
  }
  for (std::int32_t slot = 0; slot < usableSlots(); ++slot) {
    if (objectAt(slot) == nullptr) {
      return spawnAt(slot, kind, x, y, vx, vy);
    }
  }
  return -1;
}

std::int32_t ObjectTable::spawnAt(std::int32_t slot, ObjectKind kind, std::int32_t x,
                                  std::int32_t y, std::int32_t vx, std::int32_t vy) {
  if (occupied >= usableSlots() || slot < 0 || slot >= usableSlots() || objectAt(slot) != nullptr) {
    return -1;
  }
  slots[static_cast<std::size_t>(slot)] = makeObject(kind, x, y, vx, vy);
  occupied += 1;
  return slot;
}

void ObjectTable::remove(std::int32_t slot) {
  GameObject* object = objectAt(slot);
  if (object == nullptr) {
    return;
  }
  playerRecord.objectRemoved(*object);
  occupied -= 1;
  slots[static_cast<std::size_t>(slot)].reset();
}

void ObjectTable::transform(std::int32_t slot) {
  GameObject* object = objectAt(slot);
  if (object == nullptr) {
    return;
  }
  if (object->hitsLeft > 1) {
    object->hitsLeft -= 1;  // the boss takes the hit and flies on
    object->lastHitAt = gameClock.elapsed();
    playGameSound(SoundRow::BossHit);
    return;
  }
  const std::optional<ObjectKind> successor = successorOf(object->kind);
  if (successor == KindEnemyExplosion || successor == KindBossExplosion) {
    playGameSound(deathSoundOf(object->kind));
    raiderDestroyed(*object);
  }
  if (object->kind == KindPlayerExplosion) {
    playerRecord.shipLost();
  } else if (object->kind == KindPlayerRespawn) {
    protectedSince = gameClock.elapsed();
  }

  const std::int32_t x = object->x;
  const std::int32_t y = object->y;
  const std::int32_t vx = object->vx;
  const std::int32_t vy = object->vy;
  const std::int32_t points = object->points;
  const bool raider = isRaider(object->kind) || object->kind == KindEnemyExplosion;
  remove(slot);
  if (successor.has_value() && spawnAt(slot, *successor, x, y, vx, vy) == slot && raider) {
    objectAt(slot)->points = points;  // the explosion and the wreck score what the raider was
  }
}

void ObjectTable::reset() {
  for (auto& object : slots) {
    object.reset();
  }
  occupied = 0;
  playerSlot = 0;
  // A new game fires at once, also after 24.9 days of game time, when a mark of 0 reads as a
  // time to come.
  lastShotAt = unpassedMark(gameClock.elapsed());
  protectedSince = gameClock.elapsed();
  rapidFireOn = false;
  raidersDestroyed = 0;
}

void ObjectTable::setPlayerSlot(std::int32_t slot) {
  if (slot >= 0 && slot < occupied) {
    playerSlot = slot;
  }
}

bool ObjectTable::isPlayerShip() const {
  const GameObject* player = playerObject();
  return player != nullptr && player->kind == KindPlayer;
}

void ObjectTable::steerPlayer(std::int32_t dvx, std::int32_t dvy) {
  if (isPlayerShip()) {
    playerObject()->changeVelocity(dvx, dvy);
  }
}

void ObjectTable::setPlayerVelocity(std::int32_t vx, std::int32_t vy) {
  if (isPlayerShip()) {
    playerObject()->setVelocity(vx, vy);
  }
}

void ObjectTable::playerSpeedLimits(std::int32_t& vxMin, std::int32_t& vxMax, std::int32_t& vyMin,
                                    std::int32_t& vyMax) const {
  const GameObject* player = playerObject();
  if (player == nullptr) {
    vxMin = vxMax = vyMin = vyMax = 0;
    return;
  }
  vxMin = player->vxMin;
  vxMax = player->vxMax;
  vyMin = player->vyMin;
  vyMax = player->vyMax;
}

void ObjectTable::fire() {
  // Only a flying ship counts the fire rate; when the table is full the interval is used up.
  if (!isPlayerShip() ||
      !gameClock.intervalPassed(lastShotAt, rapidFire() ? kRapidShotInterval : kShotInterval)) {
    return;
  }
  const GameObject* player = playerObject();
  spawn(KindLaser, player->x + kShotNoseX, player->y + kShotNoseY, kShotSpeed, 0);
}

void ObjectTable::fireHeld() {
  const std::int32_t interval = rapidFire() ? kRapidShotInterval : kShotInterval;
  const std::int32_t now = gameClock.elapsed();
  const std::int32_t since = timeBetween(now, lastShotAt);
  if (!isPlayerShip() || since < interval) {
    return;
  }
  // On the mark: the next shot is due an interval after this one was, not after the frame that
  // found it due, so that held fire keeps its full rate whatever the frames' length. A mark long
  // past (fire just taken up) starts afresh from now.
  lastShotAt = since < 2 * interval ? lastShotAt + interval : now;
  const GameObject* player = playerObject();
  spawn(KindLaser, player->x + kShotNoseX, player->y + kShotNoseY, kShotSpeed, 0);
}

std::int32_t ObjectTable::backdropSpeed() const {
  const GameObject* player = playerObject();
  return player != nullptr ? std::abs(player->vxMax) : 0;
}

std::int32_t ObjectTable::enemyCount() const {
  std::int32_t count = 0;
  for (const auto& object : slots) {
    if (object != nullptr &&
        (isRaider(object->kind) || object->kind == KindEnemyExplosion ||
         object->kind == KindEnemyWreck || object->kind == KindBossExplosion)) {
      count += 1;
    }
  }
  return count;
}

bool ObjectTable::levelCleared() const {
  return enemyCount() <= 0;
}

GameObject* ObjectTable::objectAt(std::int32_t slot) const {
  if (slot < 0 || slot >= capacity) {
    return nullptr;
  }
  return slots[static_cast<std::size_t>(slot)].get();
}

std::int32_t ObjectTable::usableSlots() const {
  return std::min(capacity, rules().worldSlots);
}

bool ObjectTable::rapidFire() const {
  return rapidFireOn && timeBetween(gameClock.elapsed(), rapidFireSince) < kRapidFireTime;
}

bool ObjectTable::dropPanicBomb() {
  if (!isPlayerShip() || !playerRecord.useBomb()) {
    return false;
  }
  // Twice over the table: the splinters of a splitter it bursts go too, wherever they landed.
  for (std::int32_t pass = 0; pass < 2; ++pass) {
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
      GameObject* object = objectAt(slot);
      if (object == nullptr || !isRaider(object->kind) || (pass == 1 && object->kind == KindBoss)) {
        continue;
      }
      const std::int32_t screenX = scrollView.toScreenX(object->x);
      if (screenX < -kOnScreenMargin || screenX >= kScreenWidth + kOnScreenMargin) {
        continue;
      }
      if (object->kind == KindBoss) {
        object->hitsLeft = std::max(1, object->hitsLeft - kPanicBombBossHits);
      }
      transform(slot);
    }
  }
  const GameObject* player = playerObject();
  spawn(KindPanicFlash, player->x, player->y + kPanicFlashDrop, 0, 0);
  playGameSound(SoundRow::PanicBomb);
  return true;
}

void ObjectTable::raiderDestroyed(const GameObject& raider) {
  if (raider.kind == KindSplitter) {
    const std::int32_t speed = currentRaiderWave().huntSpeed;
    const std::int32_t count = currentRaiderWave().splinters;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t side = i % 2 == 0 ? -1 : 1;
      spawn(KindSplinter, raider.x, raider.y + side * kSplinterSpread * (1 + i / 2), side * speed,
            side);
    }
  }
  const std::int32_t every = rules().powerUpEvery;
  if (every <= 0) {
    return;
  }
  raidersDestroyed += 1;
  if (raidersDestroyed % every == 0) {
    const auto turn = static_cast<std::size_t>(raidersDestroyed / every) % kPowerUpTurns.size();
    spawn(kPowerUpTurns[turn], raider.x, raider.y, 0, 0);
  }
}

void ObjectTable::applyPowerUp(ObjectKind kind) {
  playGameSound(SoundRow::PowerUp);
  if (kind == KindShieldPowerUp) {
    playerRecord.shieldBack();
  } else if (kind == KindRapidFirePowerUp) {
    rapidFireOn = true;
    rapidFireSince = gameClock.elapsed();
  } else if (kind == KindBombPowerUp) {
    playerRecord.addBombs(1);
  }
}

void ObjectTable::catchPowerUps() {
  for (std::int32_t slot = 0; slot < capacity; ++slot) {
    const GameObject* object = objectAt(slot);
    if (object != nullptr && isPowerUp(object->kind) && slot != playerSlot &&
        distance(slot, playerSlot) < object->frameHeight / 2 + playerObject()->frameHeight / 2) {
      const ObjectKind kind = object->kind;
      remove(slot);
      applyPowerUp(kind);
    }
  }
}

namespace {

// A raider of a new kind somewhere across the world, away from the ship's start.
void spawnRaiders(ObjectKind kind, std::int32_t count, std::int32_t top, std::int32_t bottom,
                  std::int32_t vx) {
  for (std::int32_t i = 0; i < scaledCount(count); ++i) {
    const std::int32_t y = randomSource.between(top, bottom);
    const std::int32_t x =
        kShipStartX + kRaiderStartGap + randomSource.between(0, kWorldWidth - 2 * kRaiderStartGap);
    const std::int32_t slot = objectTable.spawn(kind, x, y, vx, 0);
    if (auto* ship = dynamic_cast<EnemyShip*>(objectTable.objectAt(slot)); ship != nullptr) {
      ship->huntFrom =
          kind == KindHunter ? randomSource.between(0, currentRaiderWave().huntWait) : 0;
      ship->dropInterval = randomSource.between(0, 2000);
    }
  }
}

// Extended play's level: the row's classic raiders in two halves around the ship as the classic
// level has them, then the new kinds, then the boss.
void populateRaiderWave() {
  const RaiderWave& wave = currentRaiderWave();
  const std::int32_t classic = scaledCount(wave.classic);
  const std::int32_t cruise = wavePilots().cruiseSpeed;
  auto spawnClassic = [&](std::int32_t count, std::int32_t vx) {
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t y = randomSource.between(100, 400);
      const std::int32_t x = randomSource.between(0, kWorldWidth - 1);
      objectTable.spawn(KindEnemy, x, y, std::min(vx, cruise), 0);
    }
  };
  spawnClassic(classic - classic / 2, -2);
  objectTable.setPlayerSlot(objectTable.spawn(KindPlayer, kShipStartX, kShipStartY, 1, 0));
  spawnClassic(classic / 2, -1);
  spawnRaiders(KindHunter, wave.hunters, 100, 400, cruise);
  spawnRaiders(KindBomber, wave.bombers, kBomberStartTop, kBomberStartBottom, cruise);
  spawnRaiders(KindSplitter, wave.splitters, 120, 420, cruise);
  if (wave.boss) {
    const std::int32_t slot =
        objectTable.spawn(KindBoss, kShipStartX + kWorldWidth / 2, kBossStartY, 0, 0);
    if (GameObject* boss = objectTable.objectAt(slot); boss != nullptr) {
      boss->hitsLeft = rules().bossHits;
    }
  }
}

}  // namespace

void populateLevel() {
  objectTable.spawn(KindForegroundLeft, 0, kScreenHeight - 1, 0, 0);
  objectTable.spawn(KindForegroundRight, kScreenWidth, kScreenHeight - 1, 0, 0);
  if (rules().waves == WavePlan::RaiderWaves) {
    populateRaiderWave();
    return;
  }
  spawnEnemyWave(-2);
  objectTable.setPlayerSlot(objectTable.spawn(KindPlayer, kShipStartX, kShipStartY, 1, 0));
  spawnEnemyWave(-1);
}
