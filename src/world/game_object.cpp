#include "world/game_object.h"

#include <array>
#include <cstdlib>

#include "sound/game_sounds.h"
#include "world/game_clock.h"
#include "world/kind_sprites.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace {

// Milliseconds per pixel of velocity 1, horizontally and vertically.
constexpr std::int32_t kMsPerStepX = 16;
constexpr std::int32_t kMsPerStepY = 32;

// A kind whose pictures are not loaded still counts one frame, so that animations and
// play-once lives keep their timing and the enemy's frame draw stays a valid range; with no
// height it has no reach. Nothing of it is drawn.
constexpr std::int32_t kUnloadedFrameCount = 1;
constexpr std::int32_t kUnloadedFrameHeight = 0;
// A hit on the boss shows its flash frame this long.
constexpr std::int32_t kHitFlashTime = 120;

// What each kind sets at creation beyond the defaults. The bounds of kinds that are never
// steered are never read and stay 0.
struct KindValues {
  std::int32_t vxMin;
  std::int32_t vxMax;
  std::int32_t vyMin;
  std::int32_t vyMax;
  std::int32_t framePeriod;
  bool frozen;
  LifeMode lifeMode;
  std::int32_t lifetime;
  bool hittable;
  bool harmsShip;
  std::int32_t points;  // of a raider, scored when its wreck is gone
};

// Extended play's raiders fly by their pilots, which set the velocity past these bounds.
constexpr std::array<KindValues, kObjectKindCount> kKindValues = {{
    /* KindEnemy            */ {-2, -1, -1, 1, 250, false, LifeLasting, 1000, true, false, 3},
    /* KindPlayer           */ {0, 3, -2, 2, 250, false, LifeLasting, 1000, false, false, 0},
    /* KindShieldGlow       */ {0, 0, 0, 0, 30, true, LifeLasting, 1000, false, false, 0},
    /* KindPlayerExplosion  */ {0, 3, -2, 2, 200, false, LifePlayOnce, 1000, false, false, 0},
    /* KindPlayerRespawn    */ {0, 3, -2, 2, 3000, false, LifePlayOnce, 1000, false, false, 0},
    /* KindForegroundLeft   */ {0, 0, 0, 0, 30, true, LifeLasting, 1000, false, false, 0},
    /* KindForegroundRight  */ {0, 0, 0, 0, 30, true, LifeLasting, 1000, false, false, 0},
    /* KindLaser            */ {0, 0, 0, 0, 30, false, LifeTimed, 500, false, false, 0},
    /* KindEnemyExplosion   */ {0, 0, 0, 0, 100, false, LifePlayOnce, 1000, false, false, 3},
    /* KindEnemyWreck       */ {0, 0, 0, 0, 30, false, LifeTimed, 1000, false, false, 3},
    /* KindHunter           */ {-3, 3, -2, 2, 160, false, LifeLasting, 1000, true, false, 5},
    /* KindBomber           */ {-2, 2, -1, 1, 300, false, LifeLasting, 1000, true, false, 8},
    /* KindBomb             */ {0, 0, 0, 2, 150, false, LifeTimed, 9000, false, true, 0},
    /* KindSplitter         */ {-2, 2, -2, 2, 220, false, LifeLasting, 1000, true, false, 6},
    /* KindSplinter         */ {-4, 4, -3, 3, 120, false, LifeLasting, 1000, true, false, 2},
    /* KindShieldPowerUp    */ {0, 0, 0, 0, 150, false, LifeTimed, 10000, false, false, 0},
    /* KindRapidFirePowerUp */ {0, 0, 0, 0, 150, false, LifeTimed, 10000, false, false, 0},
    /* KindBombPowerUp      */ {0, 0, 0, 0, 150, false, LifeTimed, 10000, false, false, 0},
    /* KindBoss             */ {-2, 2, -1, 1, 300, false, LifeLasting, 1000, true, false, 100},
    /* KindBossHit          */ {0, 0, 0, 0, 30, true, LifeLasting, 1000, false, false, 0},
    /* KindBossExplosion    */ {0, 0, 0, 0, 250, false, LifePlayOnce, 1000, false, false, 100},
    /* KindPanicFlash       */ {0, 0, 0, 0, 90, false, LifePlayOnce, 1000, false, false, 0},
}};

void playSound(SoundRow row) {
  playGameSound(row);
}

// velocity × time / unit, the product in 64 bits so that a long step cannot overflow, the
// division truncating toward zero as every division of the world does.
std::int32_t motionStep(std::int32_t velocity, std::int32_t time, std::int32_t unit) {
  return static_cast<std::int32_t>(std::int64_t{velocity} * time / unit);
}

}  // namespace

bool isRaider(ObjectKind kind) {
  switch (kind) {
    case KindEnemy:
    case KindHunter:
    case KindBomber:
    case KindSplitter:
    case KindSplinter:
    case KindBoss:
      return true;
    default:
      return false;
  }
}

bool isPowerUp(ObjectKind kind) {
  return kind == KindShieldPowerUp || kind == KindRapidFirePowerUp || kind == KindBombPowerUp;
}

void wrapWorldX(std::int32_t& x) {
  // The remainder form gives what repeated adding or subtracting of the width gives.
  x %= kWorldWidth;
  if (x < 0) {
    x += kWorldWidth;
  }
}

GameObject::GameObject(ObjectKind objectKind, std::int32_t startX, std::int32_t startY,
                       std::int32_t startVx, std::int32_t startVy)
    : x(startX), y(startY), vx(startVx), vy(startVy), kind(objectKind) {
  const std::int32_t now = gameClock.elapsed();
  lastMoveXAt = now;
  lastMoveYAt = now;
  frameMark = now;
  createdAt = now;
  sprites = kindSpritesOf(kind);
  frameCount = sprites != nullptr ? sprites->getFrameCount() : kUnloadedFrameCount;
  frameHeight = sprites != nullptr ? sprites->getFrameHeight() : kUnloadedFrameHeight;
  applyKind();
}

void GameObject::applyKind() {
  if (kind == KindLaser) {
    playSound(SoundRow::Laser);
  }

  const KindValues& values = kKindValues[static_cast<std::size_t>(kind)];
  vxMin = values.vxMin;
  vxMax = values.vxMax;
  vyMin = values.vyMin;
  vyMax = values.vyMax;
  framePeriod = values.framePeriod;
  frozen = values.frozen;
  lifeMode = values.lifeMode;
  lifetime = values.lifetime;
  hittable = values.hittable;
  harmsShip = values.harmsShip;
  points = values.points;

  switch (kind) {
    case KindEnemy:
    case KindHunter:
    case KindBomber:
    case KindSplitter:
    case KindSplinter: {
      // The frame is drawn before the period: the order of draws decides every level.
      const std::int32_t firstFrame = randomSource.between(0, frameCount - 1);
      const std::int32_t periodShift = randomSource.between(-30, 30);
      frame = firstFrame;
      framePeriod += periodShift;
      break;
    }
    case KindPlayerExplosion:
    case KindPlayerRespawn:
      vy = 0;
      break;
    case KindForegroundLeft:
    case KindForegroundRight:
      frameCount = 1;
      break;
    case KindLaser:
      lifetime += randomSource.between(0, 200);
      frameCount = 1;
      break;
    default:
      break;
  }
}

void GameObject::update() {
  const std::int32_t t = gameClock.elapsed();
  if (frozen) {
    return;
  }

  const std::int32_t dx = motionStep(vx, timeBetween(t, lastMoveXAt), kMsPerStepX);
  x += dx;
  wrapWorldX(x);
  // A slow object keeps its time until it has moved a whole pixel.
  if (dx != 0 || vx == 0) {
    lastMoveXAt = t;
  }

  const std::int32_t dy = motionStep(vy, timeBetween(t, lastMoveYAt), kMsPerStepY);
  y += dy;
  if (y < kTopRow) {
    y = kTopRow;
  }
  if (y >= kScreenHeight) {
    y = kScreenHeight - 1;
  }
  if (dy != 0 || vy == 0) {
    lastMoveYAt = t;
  }
}

void GameObject::drawAndAnimate(platform::Surface* target, bool shown) {
  const std::int32_t screenX = scrollView.toScreenX(x);
  if (sprites != nullptr && shown) {
    sprites->draw(frame, screenX, y, target);
  }

  if (lifeMode == LifePlayOnce) {
    // No upper limit: the object table transforms the object once every frame was shown.
    if (gameClock.intervalPassed(frameMark, framePeriod)) {
      frame += 1;
    }
  } else {
    stepCycle();
  }

  if (kind == KindPlayer && shown) {
    drawShieldOverlay(screenX, target);
  } else if (kind == KindBoss && shown) {
    drawHitFlash(screenX, target);
  }
}

void GameObject::stepCycle() {
  // The faster the object flies, the faster it animates.
  const std::int32_t stepPeriod = framePeriod / (std::abs(vx) + 1);
  if (frameCount <= 1 || !gameClock.intervalPassed(frameMark, stepPeriod)) {
    return;
  }
  if (frameForward) {
    frame += 1;
    if (frame == frameCount) {
      frame = frameCount - 2;
      frameForward = false;
    }
  } else {
    frame -= 1;
    if (frame < 0) {
      frame = 1;
      frameForward = true;
    }
  }
}

void GameObject::drawHitFlash(std::int32_t screenX, platform::Surface* target) const {
  KindSprites* flash = kindSpritesOf(KindBossHit);
  if (flash != nullptr && lastHitAt != 0 &&
      timeBetween(gameClock.elapsed(), lastHitAt) < kHitFlashTime) {
    flash->draw(0, screenX, y, target);
  }
}

void GameObject::drawShieldOverlay(std::int32_t screenX, platform::Surface* target) const {
  KindSprites* glow = kindSpritesOf(KindShieldGlow);
  if (glow == nullptr) {
    return;
  }
  // Two shields left show the full glow, one the faint glow; a whole or spent ship shows none.
  const std::int32_t shields = playerRecord.getShields();
  if (shields == 2) {
    glow->draw(0, screenX, y, target);
  } else if (shields == 1) {
    glow->draw(1, screenX, y, target);
  }
}

void GameObject::changeVelocity(std::int32_t dvx, std::int32_t dvy) {
  vx += dvx;
  if (vx < vxMin) {
    vx = vxMin;
  }
  if (vx > vxMax) {
    vx = vxMax;
  }
  vy += dvy;
  if (vy < vyMin) {
    vy = vyMin;
  }
  if (vy > vyMax) {
    vy = vyMax;
  }
}

void GameObject::setVelocity(std::int32_t wantedVx, std::int32_t wantedVy) {
  changeVelocity(wantedVx - vx, wantedVy - vy);
}
