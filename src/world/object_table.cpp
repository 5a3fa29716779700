#include "world/object_table.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "world/enemy_ship.h"
#include "world/game_clock.h"
#include "world/random_source.h"
#include "world/wave_difficulty.h"

namespace {

constexpr std::int32_t kShotInterval = 200;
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
    default:
      return std::nullopt;
  }
}

std::unique_ptr<GameObject> makeObject(ObjectKind kind, std::int32_t x, std::int32_t y,
                                       std::int32_t vx, std::int32_t vy) {
  if (kind == KindEnemy) {
    return std::make_unique<EnemyShip>(kind, x, y, vx, vy);
  }
  return std::make_unique<GameObject>(kind, x, y, vx, vy);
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
  if (occupied >= capacity) {
    return -1;
  }
  for (std::int32_t slot = 0; slot < capacity; ++slot) {
    if (objectAt(slot) == nullptr) {
      return spawnAt(slot, kind, x, y, vx, vy);
    }
  }
  return -1;
}

std::int32_t ObjectTable::spawnAt(std::int32_t slot, ObjectKind kind, std::int32_t x,
                                  std::int32_t y, std::int32_t vx, std::int32_t vy) {
  if (occupied >= capacity || slot < 0 || slot >= capacity || objectAt(slot) != nullptr) {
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
  playerRecord.objectRemoved(object->kind);
  occupied -= 1;
  slots[static_cast<std::size_t>(slot)].reset();
}

void ObjectTable::transform(std::int32_t slot) {
  GameObject* object = objectAt(slot);
  if (object == nullptr) {
    return;
  }
  const std::optional<ObjectKind> successor = successorOf(object->kind);
  if (object->kind == KindPlayerExplosion) {
    playerRecord.shipLost();
  } else if (object->kind == KindPlayerRespawn) {
    protectedSince = gameClock.elapsed();
  }

  const std::int32_t x = object->x;
  const std::int32_t y = object->y;
  const std::int32_t vx = object->vx;
  const std::int32_t vy = object->vy;
  remove(slot);
  if (successor.has_value()) {
    spawnAt(slot, *successor, x, y, vx, vy);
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
  if (!isPlayerShip() || !gameClock.intervalPassed(lastShotAt, kShotInterval)) {
    return;
  }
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
    if (object != nullptr && (object->kind == KindEnemy || object->kind == KindEnemyExplosion ||
                              object->kind == KindEnemyWreck)) {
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

void populateLevel() {
  objectTable.spawn(KindForegroundLeft, 0, kScreenHeight - 1, 0, 0);
  objectTable.spawn(KindForegroundRight, kScreenWidth, kScreenHeight - 1, 0, 0);
  spawnEnemyWave(-2);
  objectTable.setPlayerSlot(objectTable.spawn(KindPlayer, 320, 250, 1, 0));
  spawnEnemyWave(-1);
}
