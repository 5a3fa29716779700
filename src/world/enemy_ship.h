#pragma once

#include <cstdint>

#include "world/game_object.h"

enum PilotMode : std::int32_t {
  PilotCruise = 0,  // drifts left slowly, changing height now and then
  PilotAttack = 1,  // close behind the player: faster, changing height often and steeply
};

// An enemy ship: a game object with a pilot. The pilot sets the velocity directly, past the
// kind's bounds, and decides from what the object table told it in the previous frame. The
// classic raider cruises and attacks from behind; the raiders of extended play have pilots of
// their own (raider_pilots.cpp).
class EnemyShip : public GameObject {
 public:
  EnemyShip(ObjectKind objectKind, std::int32_t startX, std::int32_t startY, std::int32_t startVx,
            std::int32_t startVy);
  ~EnemyShip() override;

  // Moves, then lets the pilot decide.
  void update() override;
  void think();
  // The player's position and distance, handed over once per frame after this ship moved.
  void setTarget(std::int32_t shipX, std::int32_t shipY, std::int32_t distance);
  void setPilotMode(PilotMode mode);
  void cruise();
  void attack();
  // The pilots of extended play's raiders, one decision each.
  void hunt(std::int32_t speed, std::int32_t climb);
  void bombRun();
  void zigzag();
  void guard();
  // A hunter that has rammed the ship flies on with the fleet a while before it hunts again.
  void pullAway();

  PilotMode pilotMode = PilotCruise;
  std::int32_t targetY = 240;
  std::int32_t altitudeMark = 0;
  std::int32_t altitudeInterval = 0;
  std::int32_t speedMark = 0;  // used in attack only
  std::int32_t speedInterval = 0;
  std::int32_t decisionMark = 0;
  std::int32_t decisionInterval = 0;
  std::int32_t playerDistance = 0;
  std::int32_t playerGapY = 0;
  // This ship's x minus the player's, the short way round: negative when behind the player.
  std::int32_t playerOffsetX = 0;
  // The player's height, for the pilots that steer at it.
  std::int32_t playerY = 0;
  // Extended play's pilots: when a hunter starts to hunt, and the mark of the next bomb or
  // splinter dropped.
  std::int32_t huntFrom = 0;
  std::int32_t dropMark = 0;
  std::int32_t dropInterval = 0;

 private:
  void countAsAttacker(bool attacking);
  void thinkAsRaiderOfExtendedPlay();
  bool countedAttacking = false;
};

// How many enemy ships are in attack now.
std::int32_t attackingShips();
