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
  // The kinds of extended play.
  KindHunter = 10,    // a raider that hunts the ship wherever it is
  KindBomber = 11,    // a raider that drops slow bombs where the ship is below it
  KindBomb = 12,      // the bomber's bomb: it falls, hurts the ship, and cannot be shot
  KindSplitter = 13,  // a raider that splits into fast small ones when shot
  KindSplinter = 14,  // one of those, darting at the ship
  KindShieldPowerUp = 15,
  KindRapidFirePowerUp = 16,
  KindBombPowerUp = 17,
  KindBoss = 18,     // wave 10's guardian: several hits to kill
  KindBossHit = 19,  // never an object: the boss's frame while a hit flashes
  KindBossExplosion = 20,
  KindPanicFlash = 21,  // the panic bomb going off round the ship
};
inline constexpr std::int32_t kObjectKindCount = 22;

// Whether the kind is a raider in flight: what the ship shoots, what the panic bomb clears and
// what counts towards clearing the level.
bool isRaider(ObjectKind kind);
// Whether the kind is a power-up, caught by flying through it.
bool isPowerUp(ObjectKind kind);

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
  // Hurts the ship on touching it, though no shot can hit it (the bomber's bombs).
  bool harmsShip = false;
  bool tracksPlayer = false;
  // What the raider scores when its wreck is gone; carried from the raider to its explosion
  // and wreck.
  std::int32_t points = 0;
  // Hits still needed to destroy it; only the boss takes more than one.
  std::int32_t hitsLeft = 1;
  // When it was last hit without being destroyed, for the boss's flash.
  std::int32_t lastHitAt = 0;

 private:
  void applyKind();
  void stepCycle();
  void drawShieldOverlay(std::int32_t screenX, platform::Surface* target) const;
  void drawHitFlash(std::int32_t screenX, platform::Surface* target) const;
};
