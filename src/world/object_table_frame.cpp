// The per-frame rules of the object table: motion, aiming, hits, ends of life and drawing.
#include <cmath>
#include <cstdlib>

#include "state/game_state.h"
#include "world/enemy_ship.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/scroll_view.h"

namespace {

// A new ship passes through everything for this long; in extended play, so does a ship that
// has just lost a shield, so that raiders bunched up cannot take several shields at once.
constexpr std::int32_t kProtectionTime = 3000;
// In extended play a protected ship blinks: shown and hidden in turns this long.
constexpr std::int32_t kBlinkPhase = 100;

std::int32_t centreY(const GameObject& object) {
  return object.y - object.frameHeight / 2;
}

std::int32_t hitRadius(const GameObject& object) {
  return object.frameHeight / 2;
}

}  // namespace

std::int32_t wrappedDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Taken in 64 bits and in double so that no coordinates overflow the squares.
  std::int64_t dx = std::llabs(std::int64_t{x1} - x2);
  const std::int64_t dy = std::llabs(std::int64_t{y1} - y2);
  if (dx > kScreenWidth) {
    dx -= kWorldWidth;  // the square is that of the shorter way across the edge
  }
  const double dxd = static_cast<double>(dx);
  const double dyd = static_cast<double>(dy);
  return static_cast<std::int32_t>(std::sqrt(dxd * dxd + dyd * dyd));
}

std::int32_t ObjectTable::distance(std::int32_t a, std::int32_t b) const {
  const GameObject* first = objectAt(a);
  const GameObject* second = objectAt(b);
  if (first == nullptr || second == nullptr) {
    return -1;
  }
  return wrappedDistance(first->x, centreY(*first), second->x, centreY(*second));
}

void ObjectTable::updateAndDraw(platform::Surface* target) {
  for (std::int32_t slot = 0; slot < capacity; ++slot) {
    GameObject* object = objectAt(slot);
    if (object == nullptr) {
      continue;
    }
    object->update();
    if (object->tracksPlayer) {
      aimPilot(slot);
    }
  }

  if (const GameObject* player = playerObject(); player != nullptr) {
    scrollView.follow(player->x);
  }
  resolveHits();
  endLives();

  for (std::int32_t slot = 0; slot < capacity; ++slot) {
    if (GameObject* object = objectAt(slot); object != nullptr) {
      object->drawAndAnimate(target, slot != playerSlot || !blinkedOut());
    }
  }
}

bool ObjectTable::playerProtected() const {
  return timeBetween(gameClock.elapsed(), protectedSince) < kProtectionTime;
}

bool ObjectTable::blinkedOut() const {
  return rules().guardAfterShieldHit && !steadyShip && isPlayerShip() && playerProtected() &&
         timeBetween(gameClock.elapsed(), protectedSince) / kBlinkPhase % 2 == 1;
}

void ObjectTable::aimPilot(std::int32_t slot) {
  auto* ship = dynamic_cast<EnemyShip*>(objectAt(slot));
  const GameObject* player = playerObject();
  if (ship == nullptr || player == nullptr) {
    return;
  }
  ship->setTarget(player->x, player->y, distance(slot, playerSlot));
}

bool ObjectTable::hitTest(std::int32_t slot) {
  const GameObject* shooter = objectAt(slot);
  // Shots hit what can be hit; the ship also meets what harms it, the bombs.
  const bool ship = shooter->kind == KindPlayer;
  for (std::int32_t j = 0; j < capacity; ++j) {
    const GameObject* target = objectAt(j);
    if (target == nullptr || !(target->hittable || (ship && target->harmsShip))) {
      continue;
    }
    if (distance(slot, j) < hitRadius(*target) + hitRadius(*shooter)) {
      // A hunter rams and pulls away to come round again; only a shot ends it, so that a ship
      // that sits still is hunted down however many hunters it has rammed.
      if (auto* hunter = dynamic_cast<EnemyShip*>(objectAt(j));
          ship && hunter != nullptr && hunter->kind == KindHunter) {
        hunter->pullAway();
      } else {
        transform(j);
      }
      return true;
    }
  }
  return false;
}

void ObjectTable::resolveHits() {
  for (std::int32_t slot = 0; slot < capacity; ++slot) {
    const GameObject* object = objectAt(slot);
    if (object == nullptr) {
      continue;
    }
    if (object->kind == KindLaser) {
      if (hitTest(slot)) {
        remove(slot);  // the shot is used up
      }
    } else if (object->kind == KindPlayer) {
      catchPowerUps();
      if (!playerProtected() && hitTest(slot)) {
        const bool lastShield = playerRecord.getShields() <= 1;
        if (lastShield) {
          transform(playerSlot);
        } else if (rules().guardAfterShieldHit) {
          protectedSince = gameClock.elapsed();
        }
        playerRecord.shieldHit();
      }
    }
  }
}

void ObjectTable::endLives() {
  for (std::int32_t slot = 0; slot < capacity; ++slot) {
    const GameObject* object = objectAt(slot);
    if (object == nullptr) {
      continue;
    }
    if (object->lifeMode == LifeTimed) {
      if (timeBetween(gameClock.elapsed(), object->createdAt) > object->lifetime) {
        remove(slot);
      }
    } else if (object->lifeMode == LifePlayOnce && object->frame >= object->frameCount) {
      transform(slot);
    }
  }
}
