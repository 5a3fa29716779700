#pragma once

#include <cstdint>

#include "platform/surface.h"

class KindSprites;

// What an object is; fixes at creation its pictures, speeds, animation, life and sound.
enum ObjectKind : std::int32_t {
  KindEnemy = 0,
  KindPlayer = 1,
  KindShieldGlow = 2,  // never an object: its pictures are drawn over the player's ship
  KindPlayerExplosion = 3,
  KindPlayerRespawn = 4,
  KindForegroundLeft = 5,
  KindForegroundRight = 6,
  KindLaser = 7,
  KindEnemyExplosion = 8,
  KindEnemyWreck = 9,
};

// How an object's life ends.
enum LifeMode : std::int32_t {
  LifeTimed = 0,     // removed once its age exceeds its lifetime
  LifeLasting = 1,   // stays until a rule of the object table ends it
  LifePlayOnce = 2,  // shows each frame once, then becomes its successor
};

// The world is 1280 pixels wide and wraps; the screen shows 640 by 480 of it.
inline constexpr std::int32_t kWorldWidth = 1280;
using platform::kScreenHeight;
using platform::kScreenWidth;
// The highest row an object's bottom may reach; the status line lives above it.
inline constexpr std::int32_t kTopRow = 20;

// Brings a world x into 0 to 1279.
void wrapWorldX(std::int32_t& x);

// Anything shown in the play world. Its fields are the object's plain state, read by the object
// table's rules and set by the enemy pilots.
class GameObject {
 public:
  GameObject(ObjectKind objectKind, std::int32_t startX, std::int32_t startY, std::int32_t startVx,
             std::int32_t startVy);
  virtual ~GameObject() = default;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // One motion step by the game time since the last one.
  virtual void update();

  // Draws the current frame onto the target, then steps the animation; an object not shown
  // still animates.
  void drawAndAnimate(platform::Surface* target, bool shown = true);

  // Adds to the velocity, clamped to the kind's bounds.
  void changeVelocity(std::int32_t dvx, std::int32_t dvy);
  void setVelocity(std::int32_t wantedVx, std::int32_t wantedVy);

  std::int32_t x;   // world x
  std::int32_t y;   // bottom row of the sprite
  std::int32_t vx;  // pixels per 16 ms, positive to the right
  std::int32_t vy;  // pixels per 32 ms, positive downwards
  std::int32_t lastMoveXAt = 0;
  std::int32_t lastMoveYAt = 0;
  KindSprites* sprites = nullptr;  // shared with every object of the kind; may be unloaded
  std::int32_t frameHeight = 0;
  std::int32_t vxMin = 0;
  std::int32_t vxMax = 0;
  std::int32_t vyMin = 0;
  std::int32_t vyMax = 0;
  std::int32_t frame = 0;
  std::int32_t frameCount = 0;
  std::int32_t frameMark = 0;
  std::int32_t framePeriod = 30;
  bool frameForward = true;
  bool frozen = true;
  ObjectKind kind;
  LifeMode lifeMode = LifeLasting;
  std::int32_t createdAt = 0;
  std::int32_t lifetime = 1000;
  bool hittable = false;
  bool tracksPlayer = false;

 private:
  void applyKind();
  void stepCycle();
  void drawShieldOverlay(std::int32_t screenX, platform::Surface* target) const;
};
