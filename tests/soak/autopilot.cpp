#include "tests/soak/autopilot.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "world/object_table.h"

namespace soak {
namespace {

// How far ahead a shot reaches an enemy, and how near in height it hits.
constexpr std::int32_t kShotReach = 220;
constexpr std::int32_t kAimTolerance = 6;
constexpr std::int32_t kShotNoseY = -11;
// The hunter looks this far ahead in time.
constexpr std::uint32_t kForesightMs = 300;
// The hunter climbs or dives out of the way of a ram, keeping clear of the top and bottom of
// the sky.
constexpr std::int32_t kHighestSafeY = 80;
constexpr std::int32_t kLowestSafeY = 440;

// World x distance from a to b going right, 0 to 1279.
std::int32_t aheadOf(std::int32_t a, std::int32_t b) {
  return ((b - a) % kWorldWidth + kWorldWidth) % kWorldWidth;
}

}  // namespace

WorldSight lookAtWorld() {
  WorldSight sight;
  const std::int32_t playerSlot = objectTable.getPlayerSlot();
  const GameObject* ship = objectTable.objectAt(playerSlot);
  if (ship == nullptr || ship->kind != KindPlayer) {
    return sight;
  }
  sight.shipFlying = true;
  sight.shipX = ship->x;
  sight.shipY = ship->y;
  sight.shipVx = ship->vx;
  sight.shipVy = ship->vy;
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    const GameObject* object = objectTable.objectAt(slot);
    if (object != nullptr && isRaider(object->kind)) {
      sight.enemies.push_back(
          {object->x, object->y, object->vx, object->vy, objectTable.distance(slot, playerSlot)});
    }
  }
  return sight;
}

WorldSight foresee(const WorldSight& sight, std::uint32_t ms) {
  // Horizontal speeds are pixels per 16 ms, vertical ones per 32 ms.
  const auto steps = static_cast<std::int32_t>(ms);
  WorldSight ahead = sight;
  ahead.shipX =
      ((sight.shipX + sight.shipVx * steps / 16) % kWorldWidth + kWorldWidth) % kWorldWidth;
  ahead.shipY = std::clamp(sight.shipY + sight.shipVy * steps / 32, kTopRow, kScreenHeight - 1);
  for (WorldSight::Enemy& enemy : ahead.enemies) {
    enemy.x = ((enemy.x + enemy.vx * steps / 16) % kWorldWidth + kWorldWidth) % kWorldWidth;
    enemy.y = std::clamp(enemy.y + enemy.vy * steps / 32, kTopRow, kScreenHeight - 1);
    // The distance between centres, the ships being of one height.
    enemy.distance = wrappedDistance(enemy.x, enemy.y, ahead.shipX, ahead.shipY);
  }
  return ahead;
}

ShipOrders huntOrders(const WorldSight& seen, std::int32_t threatDistance) {
  const WorldSight sight = foresee(seen, kForesightMs);
  ShipOrders orders;
  if (!sight.shipFlying) {
    return orders;  // a new ship is on its way
  }
  const std::int32_t shotY = sight.shipY + kShotNoseY;
  const WorldSight::Enemy* target = nullptr;
  const WorldSight::Enemy* threat = nullptr;
  std::int32_t targetAhead = 0;
  std::int32_t nearest = threatDistance;
  bool inLine = false;
  for (const WorldSight::Enemy& enemy : sight.enemies) {
    const std::int32_t ahead = aheadOf(sight.shipX, enemy.x);
    if (target == nullptr || ahead < targetAhead) {
      target = &enemy;
      targetAhead = ahead;
    }
    inLine = inLine || (ahead < kShotReach && std::abs(enemy.y - shotY) <= kAimTolerance);
    if (enemy.distance >= 0 && enemy.distance < nearest) {
      threat = &enemy;
      nearest = enemy.distance;
    }
  }
  if (target == nullptr) {
    return orders;  // the last wrecks burn out
  }
  orders.given = true;
  orders.fire = inLine;
  orders.vy = std::clamp((target->y - shotY) / 6, -2, 2);
  orders.vx = targetAhead > 2 * kShotReach ? 3 : 2;
  if (threat != nullptr && (!inLine || nearest < threatDistance / 2)) {
    // Out of the way of a ram: away from it in height, unless the edge of the sky is there.
    const bool goDown =
        threat->y < sight.shipY ? sight.shipY < kLowestSafeY : sight.shipY < kHighestSafeY;
    orders.vy = goDown ? 2 : -2;
    orders.vx = 3;
  }
  return orders;
}

const WorldSight& LaggedEyes::see(std::uint32_t now, WorldSight present) {
  seen_.push_back(Seen{now, std::move(present)});
  // Keep the newest sight that is at least lagMs old, and every later one.
  while (seen_.size() > 1 && now - seen_[1].at >= lagMs_) {
    seen_.pop_front();
  }
  return seen_.front().sight;
}

}  // namespace soak
