#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"
#include "world/game_object.h"

// The slots of the classic play world; extended play's world holds more (the rules' slots),
// up to the table's whole size.
inline constexpr std::int32_t kObjectTableCapacity = 64;
inline constexpr std::int32_t kObjectTableSize = 96;

// The play world: a fixed table of slots that owns every game object, with the player's slot,
// the fire-rate timer and the protection of a new ship. Objects are moved, tested and drawn in
// slot order, so a higher slot is drawn over a lower one.
class ObjectTable {
 public:
  explicit ObjectTable(std::int32_t slotCount);
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  // A new object in the lowest free slot, or in the given slot; -1 when there is no room.
  std::int32_t spawn(ObjectKind kind, std::int32_t x, std::int32_t y, std::int32_t vx,
                     std::int32_t vy);
  std::int32_t spawnAt(std::int32_t slot, ObjectKind kind, std::int32_t x, std::int32_t y,
                       std::int32_t vx, std::int32_t vy);
  // Ends the object in the slot, scoring for wrecks; an empty slot is left alone.
  void remove(std::int32_t slot);
  // Replaces the object by its successor kind in the same slot.
  void transform(std::int32_t slot);

  // One frame of the world onto the back buffer: move, aim the pilots, follow the player,
  // hits, ends of life, drawing.
  void updateAndDraw(platform::Surface* target);

  // Destroys every object without scoring.
  void reset();

  void setPlayerSlot(std::int32_t slot);
  void steerPlayer(std::int32_t dvx, std::int32_t dvy);
  void setPlayerVelocity(std::int32_t vx, std::int32_t vy);
  void playerSpeedLimits(std::int32_t& vxMin, std::int32_t& vxMax, std::int32_t& vyMin,
                         std::int32_t& vyMax) const;
  void fire();
  // Fire held down, as extended play fires it every frame: a shot on each mark of the rate, five
  // a second (ten with rapid fire).
  void fireHeld();
  // The panic bomb: every raider on the screen is destroyed (the boss takes a few hits), and
  // nothing else; false when no bomb is left or no ship flies.
  bool dropPanicBomb();

  std::int32_t backdropSpeed() const;
  std::int32_t enemyCount() const;
  bool levelCleared() const;
  // Between the centres of two objects, the short way round the world; -1 for a slot outside
  // the table or an empty one.
  std::int32_t distance(std::int32_t a, std::int32_t b) const;

  // The object in a slot, or null for an empty slot or one outside the table.
  GameObject* objectAt(std::int32_t slot) const;
  std::int32_t getOccupied() const { return occupied; }
  std::int32_t getCapacity() const { return capacity; }
  std::int32_t getPlayerSlot() const { return playerSlot; }
  std::int32_t getProtectedSince() const { return protectedSince; }
  // Whether the player's ship is within its protection from hits now.
  bool playerProtected() const;
  // Whether the ship fires at the rapid rate of a power-up now.
  bool rapidFire() const;
  // The slots the rules in force let the world fill.
  std::int32_t usableSlots() const;

 private:
  bool hitTest(std::int32_t slot);
  void resolveHits();
  void endLives();
  void aimPilot(std::int32_t slot);
  // What a raider leaves when destroyed: a splitter's splinters, now and then a power-up.
  void raiderDestroyed(const GameObject& raider);
  void catchPowerUps();
  void applyPowerUp(ObjectKind kind);
  GameObject* playerObject() const { return objectAt(playerSlot); }
  bool isPlayerShip() const;
  // The player's ship hidden for this frame: in extended play it blinks while protected.
  bool blinkedOut() const;

  std::vector<std::unique_ptr<GameObject>> slots;
  std::int32_t occupied = 0;
  std::int32_t capacity = 0;
  std::int32_t playerSlot = 0;
  std::int32_t lastShotAt = 0;
  std::int32_t protectedSince = 0;
  std::int32_t raidersDestroyed = 0;
  std::int32_t rapidFireSince = 0;
  bool rapidFireOn = false;
};

// Fills the empty objectTable with a level: the foreground, 50 enemy ships and the player; in
// extended play the level's row of the raider waves.
void populateLevel();

// Distance between two points the short way round the world, truncated.
std::int32_t wrappedDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The score, the shields of the current ship and the ships in reserve.
class PlayerRecord {
 public:
  PlayerRecord() { reset(); }

  void reset();
  // Adds points; every multiple of the rules' points per ship reached or passed brings an extra
  // ship.
  void addScore(std::int32_t points);
  // Bonus ships, up to the rules' most ships in reserve; a reserve above it is kept.
  void addShips(std::int32_t count);
  // The score hook of the object table: a wreck that is gone (or the boss's explosion) is worth
  // the points of the raider it was, 3 for the classic one.
  void objectRemoved(const GameObject& object);
  void shieldHit();
  // Writes off a ship whose shields are gone; with none left in reserve the game is over.
  void shipLost();
  // A shield back, up to full shields.
  void shieldBack();
  void addBombs(std::int32_t count);
  // Uses a panic bomb; false with none left.
  bool useBomb();

  std::int32_t getScore() const { return score; }
  std::int32_t getShields() const { return shields; }
  std::int32_t getShips() const { return ships; }
  std::int32_t getBombs() const { return bombs; }

 private:
  std::int32_t score = 0;
  std::int32_t shields = 0;
  std::int32_t ships = 0;
  std::int32_t bombs = 0;
};

extern ObjectTable objectTable;
extern PlayerRecord playerRecord;
