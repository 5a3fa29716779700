/*
 * Pins the table that owns the level's objects: which slot a new one gets, how a frame runs, and
 * how shots, collisions, lost ships and score follow from it. Tests fill slots, advance the game
 * clock and call frame, which moves objects in slot order, settles hits, then ends of life, and
 * then draws. An object that ends turns into its successor in the same slot or leaves it empty.
 * The table, player record, scroll view and clock are shared globals, and the player's slot must
 * be filled before it is named.
 */
#include "world/object_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/world/world_fixture.h"
#include "world/enemy_ship.h"

namespace {

using worldtest::DrawCall;
using worldtest::WorldTest;

class ObjectTableTest : public WorldTest {
 protected:
  // The slot must be occupied, because an empty one yields a null pointer here.
  ObjectKind kindAt(std::int32_t slot) const { return objectTable.objectAt(slot)->kind; }

  // The player's ship in slot 0, standing still.
  void placePlayer(std::int32_t x, std::int32_t y) {
    // Works on an empty table only, since slot 0 goes to the first object spawned. The slot is
    // named afterwards because setPlayerSlot refuses slots at or beyond the occupied count.
    ASSERT_EQ(objectTable.spawn(KindPlayer, x, y, 0, 0), 0);
    objectTable.setPlayerSlot(0);
  }

  // An enemy ship that stays where it is put, whatever its pilot decides.
  std::int32_t placeStillEnemy(std::int32_t x, std::int32_t y) {
    const std::int32_t slot = objectTable.spawn(KindEnemy, x, y, 0, 0);
    // The pilot goes on setting speeds; the frozen flag is what keeps them from moving the ship.
    objectTable.objectAt(slot)->frozen = true;
    return slot;
  }

  void frame() { objectTable.updateAndDraw(nullptr); }
};

TEST_F(ObjectTableTest, SpawnTakesTheLowestFreeSlot) {
  EXPECT_EQ(objectTable.spawn(KindEnemyWreck, 1, 100, 0, 0), 0);
  EXPECT_EQ(objectTable.spawn(KindEnemyWreck, 2, 100, 0, 0), 1);
  EXPECT_EQ(objectTable.spawn(KindEnemyWreck, 3, 100, 0, 0), 2);
  // Leaves a gap between two occupied slots, so the next spawn must fill slot 1 rather than go on
  // to 3.
  objectTable.remove(1);
  EXPECT_EQ(objectTable.spawn(KindLaser, 4, 100, 0, 0), 1);
  EXPECT_EQ(kindAt(1), KindLaser);
  EXPECT_EQ(objectTable.getOccupied(), 3);
}

TEST_F(ObjectTableTest, AFullTableCreatesNothing) {
  for (std::int32_t i = 0; i < kObjectTableCapacity; ++i) {
    ASSERT_EQ(objectTable.spawn(KindForegroundLeft, 0, 479, 0, 0), i);
  }
  EXPECT_EQ(objectTable.spawn(KindEnemy, 0, 200, 0, 0), -1);
  objectTable.remove(10);
  // spawnAt never replaces an object: slot 11 is still taken, while slot 10 has just been freed.
  EXPECT_EQ(objectTable.spawnAt(11, KindEnemy, 0, 200, 0, 0), -1);  // taken
  EXPECT_EQ(objectTable.spawnAt(10, KindEnemy, 0, 200, 0, 0), 10);
  EXPECT_EQ(objectTable.getOccupied(), kObjectTableCapacity);
}

TEST_F(ObjectTableTest, SpawnAtASlotOutsideTheTableFails) {
  for (std::int32_t slot : {-1, -64, kObjectTableCapacity, 1000}) {
    EXPECT_EQ(objectTable.spawnAt(slot, KindLaser, 0, 200, 5, 0), -1) << slot;
  }
  EXPECT_EQ(objectTable.getOccupied(), 0);
  EXPECT_EQ(objectTable.spawnAt(63, KindLaser, 0, 200, 5, 0), 63);
}

TEST_F(ObjectTableTest, EnemiesGetAPilot) {
  objectTable.spawn(KindEnemy, 0, 200, -2, 0);
  objectTable.spawn(KindEnemyWreck, 0, 200, 0, 0);
  // Only the kind decides the class: spawn builds an EnemyShip for KindEnemy and an object without
  // a pilot for the wreck.
  EXPECT_NE(dynamic_cast<EnemyShip*>(objectTable.objectAt(0)), nullptr);
  EXPECT_EQ(dynamic_cast<EnemyShip*>(objectTable.objectAt(1)), nullptr);
}

TEST_F(ObjectTableTest, RemovingAWreckScoresAndAnEmptySlotIsLeftAlone) {
  objectTable.spawn(KindEnemy, 0, 200, 0, 0);
  objectTable.spawn(KindEnemyWreck, 0, 200, 0, 0);
  objectTable.remove(0);
  EXPECT_EQ(playerRecord.getScore(), 0);
  objectTable.remove(1);
  // The three points come with the removal of the wreck. Removing the ship itself gives nothing,
  // and a second removal of the same slot does not score again.
  EXPECT_EQ(playerRecord.getScore(), 3);
  EXPECT_EQ(objectTable.getOccupied(), 0);

  objectTable.remove(1);
  objectTable.remove(-1);
  objectTable.remove(kObjectTableCapacity);
  EXPECT_EQ(objectTable.getOccupied(), 0);
  EXPECT_EQ(playerRecord.getScore(), 3);
}

TEST_F(ObjectTableTest, ResetGivesNoPointsForTheWrecksItDestroys) {
  objectTable.spawn(KindEnemyWreck, 0, 200, 0, 0);
  objectTable.spawn(KindEnemyWreck, 0, 200, 0, 0);
  advance(700);
  objectTable.reset();
  EXPECT_EQ(playerRecord.getScore(), 0);
  EXPECT_EQ(objectTable.getOccupied(), 0);
  EXPECT_EQ(objectTable.objectAt(0), nullptr);
  EXPECT_EQ(objectTable.getPlayerSlot(), 0);
  // A reset also starts the player's protection at the present game time. Tests that want a hit
  // soon after one therefore advance 3000 ms first.
  EXPECT_EQ(objectTable.getProtectedSince(), 700);
}

TEST(WrappedDistance, TakesTheShortWayRoundAndTruncates) {
  struct Case {
    std::int32_t x1, y1, x2, y2, want;
  };
  // From 5 to 1275 is 10 across the seam, and 641 apart is 639 the other way round. The root is
  // cut, not rounded: the square root of 2 gives 1.
  const Case cases[] = {{0, 0, 3, 4, 5},     {5, 100, 1275, 100, 10}, {0, 0, 640, 0, 640},
                        {0, 0, 641, 0, 639}, {1, 1, 2, 2, 1},         {10, 20, 10, 20, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(wrappedDistance(c.x1, c.y1, c.x2, c.y2), c.want)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(ObjectTableTest, DistanceRunsBetweenCentres) {
  objectTable.spawn(KindEnemyWreck, 5, 100, 0, 0);
  objectTable.spawn(KindEnemyWreck, 1275, 100, 0, 0);
  // The centre lies half the frame height above y, in whole pixels: 100 - 25 / 2 = 88 for the
  // wreck and 100 - 3 / 2 = 99 for the laser, hence 11 between them.
  objectTable.spawn(KindLaser, 5, 100, 0, 0);  // centre 99 against the wreck's 88
  EXPECT_EQ(objectTable.distance(0, 1), 10);
  EXPECT_EQ(objectTable.distance(0, 2), 11);
  EXPECT_EQ(objectTable.distance(0, -1), -1);
  EXPECT_EQ(objectTable.distance(kObjectTableCapacity, 0), -1);
  EXPECT_EQ(objectTable.distance(0, 3), -1);  // an empty slot has no centre
}

TEST_F(ObjectTableTest, PopulateLevelPlacesFiftyThreeObjects) {
  // Copied before the level is built, so that it can replay the draws of all fifty enemies in slot
  // order.
  RandomSource twin = randomSource;
  populateLevel();

  EXPECT_EQ(objectTable.getOccupied(), 53);
  EXPECT_EQ(kindAt(0), KindForegroundLeft);
  EXPECT_EQ(objectTable.objectAt(0)->x, 0);
  EXPECT_EQ(objectTable.objectAt(0)->y, 479);
  EXPECT_EQ(kindAt(1), KindForegroundRight);
  EXPECT_EQ(objectTable.objectAt(1)->x, 640);
  EXPECT_EQ(objectTable.objectAt(1)->y, 479);

  // Slots 2 to 26 and 28 to 52 hold 25 enemies each, with the player between them in slot 27.
  // Together with the two foreground pieces that makes 53.
  for (std::int32_t slot = 2; slot <= 52; ++slot) {
    SCOPED_TRACE(slot);
    const GameObject* object = objectTable.objectAt(slot);
    ASSERT_NE(object, nullptr);
    if (slot == 27) {
      EXPECT_EQ(object->kind, KindPlayer);
      EXPECT_EQ(object->x, 320);
      EXPECT_EQ(object->y, 250);
      EXPECT_EQ(object->vx, 1);
      continue;
    }
    // Each enemy: height, then position, then its frame, then its period.
    const std::int32_t y = twin.between(100, 400);
    const std::int32_t x = twin.between(0, 1279);
    const std::int32_t firstFrame = twin.between(0, 5);
    const std::int32_t period = 250 + twin.between(-30, 30);
    EXPECT_EQ(object->kind, KindEnemy);
    EXPECT_EQ(object->x, x);
    EXPECT_EQ(object->y, y);
    // The enemies in front of the player's slot start at -2, those after it at -1.
    EXPECT_EQ(object->vx, slot < 27 ? -2 : -1);
    EXPECT_EQ(object->vy, 0);
    EXPECT_EQ(object->frame, firstFrame);
    EXPECT_EQ(object->framePeriod, period);
  }
  for (std::int32_t slot = 53; slot < kObjectTableCapacity; ++slot) {
    EXPECT_EQ(objectTable.objectAt(slot), nullptr);
  }
  EXPECT_EQ(objectTable.getPlayerSlot(), 27);
  EXPECT_EQ(objectTable.enemyCount(), 50);
  EXPECT_FALSE(objectTable.levelCleared());
}

TEST_F(ObjectTableTest, AFrameDrawsInSlotOrderAndFollowsThePlayer) {
  populateLevel();
  frame();
  ASSERT_EQ(draws_.size(), 53u);
  EXPECT_EQ(draws_[0].kind, KindForegroundLeft);
  EXPECT_EQ(draws_[1].kind, KindForegroundRight);
  EXPECT_EQ(draws_[27].kind, KindPlayer);
  // The camera has moved to the player's x before the drawing starts, so the player is drawn at
  // column 320.
  EXPECT_EQ(draws_[27].x, 320);
  EXPECT_EQ(scrollView.cameraX, 320);
  EXPECT_EQ(draws_[0].x, 0);  // world x 0 with the camera on 320
}

TEST_F(ObjectTableTest, PilotsSeeThePlayerWhereItStoodWhenTheirTurnCame) {
  objectTable.spawn(KindEnemy, 600, 200, -1, 0);
  objectTable.spawn(KindPlayer, 500, 200, 3, 0);
  objectTable.spawn(KindEnemy, 700, 200, -1, 0);
  objectTable.setPlayerSlot(1);
  advance(16);
  frame();
  const auto* before = dynamic_cast<EnemyShip*>(objectTable.objectAt(0));
  const auto* after = dynamic_cast<EnemyShip*>(objectTable.objectAt(2));
  ASSERT_EQ(objectTable.objectAt(1)->x, 503);
  // Slot 0 takes its turn before the player and sees it at 500; slot 2 comes after and sees it at
  // 503. Both gaps count from where the pilot stands after its own move, 599 and 699.
  EXPECT_EQ(before->playerOffsetX, 599 - 500);
  EXPECT_EQ(after->playerOffsetX, 699 - 503);
  EXPECT_EQ(after->playerDistance, 699 - 503);
  EXPECT_EQ(scrollView.cameraX, 503);
}

TEST_F(ObjectTableTest, AShotDestroysOnlyTheLowerOfTwoEnemiesAndIsUsedUp) {
  placePlayer(1000, 400);
  objectTable.spawn(KindEnemy, 500, 200, -2, 0);
  objectTable.spawn(KindEnemy, 505, 200, -2, 0);
  // The shot's centre is at 502,189 and those of the ships at 500,188 and 505,188, so both are in
  // reach and the lower slot decides which one is hit.
  objectTable.spawn(KindLaser, 502, 190, 5, 0);
  frame();
  EXPECT_EQ(kindAt(1), KindEnemyExplosion);
  // The explosion takes over the slot, place and speed of the ship it replaces.
  EXPECT_EQ(objectTable.objectAt(1)->x, 500);
  EXPECT_EQ(objectTable.objectAt(1)->vx, -2);
  EXPECT_EQ(kindAt(2), KindEnemy);
  EXPECT_EQ(objectTable.objectAt(3), nullptr);
  EXPECT_EQ(objectTable.getOccupied(), 3);
  EXPECT_EQ(drawsOf(KindEnemyExplosion).size(), 1u);  // shown in the same frame
  EXPECT_TRUE(drawsOf(KindLaser).empty());
  // The slot of the spent shot is free again at once and goes to the next spawn.
  EXPECT_EQ(objectTable.spawn(KindLaser, 0, 100, 5, 0), 3);
}

// A hit needs a distance below the two radii together: 1 + 12 for a shot, 12 + 12 for the
// player's ship.
TEST_F(ObjectTableTest, ReachIsLessThanTheTwoRadiiTogether) {
  struct Case {
    ObjectKind shooter;
    std::int32_t distance;
    bool hits;
  };
  const Case cases[] = {
      {KindLaser, 12, true},    {KindLaser, 13, false},  {KindLaser, -12, true},
      {KindPlayer, 23, true},   {KindPlayer, 24, false}, {KindPlayer, -23, true},
      {KindPlayer, -24, false},
  };
  for (const Case& c : cases) {
    // Empties the table, so the slot numbers below hold for every case. The player record is not
    // part of it and is reset at the end of the loop.
    objectTable.reset();
    advance(3000);                                         // past the protection that reset began
    const std::int32_t enemy = placeStillEnemy(500, 200);  // centre 500,188
    if (c.shooter == KindLaser) {
      ASSERT_EQ(objectTable.spawn(KindPlayer, 1000, 400, 0, 0), 1);
      objectTable.setPlayerSlot(1);
      // Row 189 puts the shot's centre level with the enemy's, so the distance is purely
      // horizontal: 12 is below 13 and hits, 13 does not.
      objectTable.spawn(KindLaser, 500 + c.distance, 189, 0, 0);  // centre 188
    } else {
      ASSERT_EQ(objectTable.spawn(KindPlayer, 500 + c.distance, 200, 0, 0), 1);
      objectTable.setPlayerSlot(1);
    }
    frame();
    EXPECT_EQ(kindAt(enemy), c.hits ? KindEnemyExplosion : KindEnemy)
        << c.shooter << " " << c.distance;
    EXPECT_EQ(playerRecord.getShields(), c.hits && c.shooter == KindPlayer ? 2 : 3);
    playerRecord.reset();
  }
}

// Within one step of the world, hits come before ends of life: a shot whose life ends in this
// frame still hits.
TEST_F(ObjectTableTest, AShotInItsLastFrameStillHits) {
  placePlayer(1000, 400);
  const std::int32_t shot = objectTable.spawn(KindLaser, 100, 189, 0, 0);
  const std::int32_t lifetime = objectTable.objectAt(shot)->lifetime;
  const std::int32_t enemy = placeStillEnemy(100, 200);
  // One millisecond beyond its lifetime the shot is due to end in this very frame, which makes the
  // order of hits and ends of life visible.
  advance(static_cast<std::uint32_t>(lifetime) + 1);
  frame();
  EXPECT_EQ(kindAt(enemy), KindEnemyExplosion);
  EXPECT_EQ(objectTable.objectAt(shot), nullptr);
}

// Ends of life come before drawing: an explosion whose last frame was shown becomes a wreck
// before anything is drawn, so frame frameCount is never drawn.
TEST_F(ObjectTableTest, APlayOnceObjectNeverDrawsAFrameBeyondItsLast) {
  placePlayer(1000, 400);
  const std::int32_t slot = objectTable.spawn(KindEnemyExplosion, 300, 200, 0, 0);
  while (kindAt(slot) == KindEnemyExplosion) {
    // Steps much shorter than the 100 ms of an animation frame, so that a frame drawn past the
    // last would be caught.
    advance(10);
    frame();
  }
  const std::vector<DrawCall> shown = drawsOf(KindEnemyExplosion);
  ASSERT_FALSE(shown.empty());
  for (const DrawCall& call : shown) {
    EXPECT_LT(call.index, 3);
  }
  EXPECT_EQ(shown.back().index, 2);
  EXPECT_EQ(drawsOf(KindEnemyWreck).size(), 1u);  // the wreck is drawn in the frame it came
}

TEST_F(ObjectTableTest, AShotThatHitsNothingEndsWithItsLifetime) {
  placePlayer(1000, 400);
  const std::int32_t slot = objectTable.spawn(KindLaser, 100, 300, 5, 0);
  const std::int32_t lifetime = objectTable.objectAt(slot)->lifetime;
  // An age equal to the lifetime does not end the shot yet; it takes one millisecond more.
  advance(static_cast<std::uint32_t>(lifetime));
  frame();
  EXPECT_NE(objectTable.objectAt(slot), nullptr);
  advance(1);
  frame();
  EXPECT_EQ(objectTable.objectAt(slot), nullptr);
  EXPECT_EQ(playerRecord.getScore(), 0);
}

TEST_F(ObjectTableTest, AHitWithShieldsToSpareLeavesTheShipOpenToTheNextHit) {
  advance(3000);  // past the protection that reset began
  placePlayer(500, 300);
  placeStillEnemy(500, 300);
  placeStillEnemy(500, 300);
  frame();
  EXPECT_EQ(playerRecord.getShields(), 2);
  EXPECT_EQ(kindAt(0), KindPlayer);
  EXPECT_EQ(kindAt(1), KindEnemyExplosion);
  // The ship collides with one enemy per frame, the one in the lower slot. With no protection
  // after the hit, the second takes its shield in the next frame, though no time has passed.
  EXPECT_EQ(kindAt(2), KindEnemy);
  frame();
  EXPECT_EQ(playerRecord.getShields(), 1);
  EXPECT_EQ(kindAt(2), KindEnemyExplosion);
}

TEST_F(ObjectTableTest, InExtendedPlayAShieldHitProtectsTheShipWhichBlinksMeanwhile) {
  chooseExtended(1);
  advance(3000);  // past the protection that reset began
  placePlayer(500, 300);
  placeStillEnemy(500, 300);
  placeStillEnemy(500, 300);
  frame();
  const std::int32_t hitAt = gameClock.elapsed();
  EXPECT_EQ(playerRecord.getShields(), 2);
  EXPECT_EQ(kindAt(1), KindEnemyExplosion);
  EXPECT_EQ(objectTable.getProtectedSince(), hitAt);

  // The second raider, in the same place for the whole protection, takes no second shield;
  // the ship is drawn in every other 100 ms of it.
  std::int32_t shownFrames = 0;
  std::int32_t hiddenFrames = 0;
  // Samples the middle of each 100 ms stretch, at 50, 150 and so on up to 2950, so no check falls
  // on the moment of a change. At 50 the ship is shown (0 is even), at 150 it is hidden.
  for (std::int32_t t = 50; t < 3000; t += 100) {
    advance(t == 50 ? 50 : 100);
    draws_.clear();
    frame();
    const bool shown = !drawsOf(KindPlayer).empty();
    EXPECT_EQ(shown, (t / 100) % 2 == 0) << t;
    (shown ? shownFrames : hiddenFrames) += 1;
  }
  EXPECT_GT(shownFrames, 0);
  EXPECT_GT(hiddenFrames, 0);
  EXPECT_EQ(playerRecord.getShields(), 2);
  EXPECT_EQ(kindAt(2), KindEnemy);

  // Protection over: the ship is open again and shown whole.
  advance(3000 - 2950);
  draws_.clear();
  frame();
  // Exactly 3000 ms after the hit the protection is over, so the waiting enemy takes a shield in
  // this frame.
  EXPECT_EQ(playerRecord.getShields(), 1);
  EXPECT_EQ(kindAt(2), KindEnemyExplosion);
  EXPECT_FALSE(drawsOf(KindPlayer).empty());
}

TEST_F(ObjectTableTest, InClassicPlayAProtectedNewShipDoesNotBlink) {
  placePlayer(500, 300);  // protected by the reset a moment ago
  for (std::int32_t t = 0; t < 3000; t += 100) {
    draws_.clear();
    frame();
    // The blinking belongs to extended play; protection alone does not hide the ship.
    EXPECT_FALSE(drawsOf(KindPlayer).empty()) << t;
    advance(100);
  }
}

// Steady ship, the player's choice against flashing: extended play's protected ship is drawn
// in every frame, and is protected all the same.
TEST_F(ObjectTableTest, ASteadyShipIsDrawnThroughItsWholeProtection) {
  chooseExtended(1);
  steadyShip = 1;
  placePlayer(500, 300);  // protected by the reset a moment ago
  for (std::int32_t t = 0; t < 3000; t += 100) {
    draws_.clear();
    frame();
    EXPECT_FALSE(drawsOf(KindPlayer).empty()) << t;
    // Checked next to the drawing, so that a steady ship cannot come about by the protection being
    // dropped.
    EXPECT_TRUE(objectTable.playerProtected()) << t;
    advance(100);
  }
}

TEST_F(ObjectTableTest, ShipIsLostAndComesBackProtected) {
  advance(3000);
  // Starts with a vertical speed of 2, so that the checks for vy 0 below show that it is lost with
  // the ship.
  ASSERT_EQ(objectTable.spawn(KindPlayer, 500, 300, 1, 2), 0);
  objectTable.setPlayerSlot(0);
  placeStillEnemy(500, 300);
  playerRecord.shieldHit();
  // Two of the three shields are gone, so the collision below takes the last one and costs the
  // ship.
  playerRecord.shieldHit();

  const std::int32_t hitAt = gameClock.elapsed();
  frame();
  EXPECT_EQ(playerRecord.getShields(), 0);
  EXPECT_EQ(kindAt(0), KindPlayerExplosion);
  EXPECT_EQ(kindAt(1), KindEnemyExplosion);
  EXPECT_EQ(objectTable.objectAt(0)->vy, 0);

  // The explosion: three frames of 200 ms; steering and firing do nothing meanwhile.
  while (kindAt(0) == KindPlayerExplosion) {
    objectTable.steerPlayer(1, 0);
    objectTable.fire();
    EXPECT_EQ(objectTable.objectAt(0)->vx, 1);
    advance(10);
    frame();
    // Counts the player's slot and, while it is filled, the enemy's; one more would mean that a
    // shot had been fired.
    EXPECT_EQ(objectTable.getOccupied(), objectTable.objectAt(1) != nullptr ? 2 : 1);
  }
  EXPECT_EQ(kindAt(0), KindPlayerRespawn);
  const std::int32_t respawnAt = gameClock.elapsed();
  // Three frames of 200 ms. A flying ship at vx 1 would step its frames twice as fast, but the
  // explosion keeps its full period. The 10 ms above it allow for the length of a step.
  EXPECT_GE(respawnAt - hitAt, 600);
  EXPECT_LE(respawnAt - hitAt, 610);
  // The shields are filled up and the reserve ship is taken when the explosion ends, not at the
  // hit, where the shields still read 0.
  EXPECT_EQ(playerRecord.getShields(), 3);
  EXPECT_EQ(playerRecord.getShips(), 2);
  EXPECT_EQ(objectTable.objectAt(0)->vx, 1);

  // The pause before the new ship: 3000 ms.
  while (kindAt(0) == KindPlayerRespawn) {
    advance(10);
    frame();
  }
  const std::int32_t backAt = gameClock.elapsed();
  EXPECT_GE(backAt - respawnAt, 3000);
  EXPECT_LE(backAt - respawnAt, 3010);
  const GameObject* ship = objectTable.objectAt(0);
  EXPECT_EQ(ship->kind, KindPlayer);
  EXPECT_EQ(ship->y, 300);
  EXPECT_EQ(ship->vx, 1);
  EXPECT_EQ(ship->vy, 0);
  EXPECT_EQ(objectTable.getProtectedSince(), backAt);

  // Protected for 3000 ms: it passes through an enemy ship that stays whole.
  objectTable.setPlayerVelocity(0, 0);
  const std::int32_t enemy = placeStillEnemy(ship->x, ship->y);
  advance(2999);
  frame();
  EXPECT_EQ(kindAt(enemy), KindEnemy);
  EXPECT_EQ(playerRecord.getShields(), 3);
  advance(1);
  frame();
  EXPECT_EQ(kindAt(enemy), KindEnemyExplosion);
  EXPECT_EQ(playerRecord.getShields(), 2);
}

TEST_F(ObjectTableTest, LosingTheShipWithNoneInReserveEndsTheGame) {
  for (int i = 0; i < 3; ++i) {  // write off the three reserve ships
    // A new ship comes with new shields, so they have to be used up again in each round.
    while (playerRecord.getShields() > 0) {
      playerRecord.shieldHit();
    }
    playerRecord.shipLost();
  }
  ASSERT_EQ(playerRecord.getShips(), 0);
  playerRecord.shieldHit();
  playerRecord.shieldHit();

  advance(3000);
  placePlayer(500, 300);
  placeStillEnemy(500, 300);
  frame();
  ASSERT_EQ(kindAt(0), KindPlayerExplosion);
  // The hit alone does not end the game; the screen ends when the explosion is over and no ship is
  // left to replace the lost one.
  EXPECT_EQ(screenDone, 0);
  while (kindAt(0) == KindPlayerExplosion) {
    advance(10);
    frame();
  }
  EXPECT_EQ(playerRecord.getShips(), -1);
  EXPECT_EQ(screenDone, 1);
}

TEST_F(ObjectTableTest, ProtectionHoldsWhereGameTimePassesItsLargestValue) {
  // The protection begins 1000 ms before the largest game time and ends 2000 ms past it, so its
  // age has to be taken as a wrapped difference.
  advance(static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) - 1000);
  objectTable.reset();
  placePlayer(500, 300);
  placeStillEnemy(500, 300);
  advance(2999);
  frame();
  EXPECT_EQ(kindAt(1), KindEnemy);
  advance(1);
  frame();
  EXPECT_EQ(kindAt(1), KindEnemyExplosion);
  EXPECT_EQ(playerRecord.getShields(), 2);
}

TEST_F(ObjectTableTest, FiringIsLimitedToOneShotEvery200Milliseconds) {
  placePlayer(300, 200);
  objectTable.fire();  // game time 0: the first interval has not passed yet
  EXPECT_EQ(objectTable.getOccupied(), 1);
  advance(200);
  objectTable.fire();
  ASSERT_EQ(objectTable.getOccupied(), 2);
  const GameObject* shot = objectTable.objectAt(1);
  EXPECT_EQ(shot->kind, KindLaser);
  // The shot starts 25 pixels ahead of the ship. Its row 189 puts its centre at 188, level with
  // the centre of a ship at row 200.
  EXPECT_EQ(shot->x, 325);
  EXPECT_EQ(shot->y, 189);
  EXPECT_EQ(shot->vx, 5);
  EXPECT_EQ(shot->vy, 0);
  // 199 ms after the last shot is too early and 200 is enough. The refused attempt must not move
  // the mark, or the shot one millisecond later would fail.
  advance(199);
  objectTable.fire();
  EXPECT_EQ(objectTable.getOccupied(), 2);
  advance(1);
  objectTable.fire();
  EXPECT_EQ(objectTable.getOccupied(), 3);
}

// A new game fires at once: after a shot of the last game, and also when the game clock (which
// runs on the menus too) has gone past its largest value, where a mark of 0 reads as a time to
// come.
TEST_F(ObjectTableTest, ResetLetsTheNewGameFireAtOnce) {
  constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  const std::uint32_t gameTimes[] = {400, kLargest - 100, kLargest + 5000};
  for (const std::uint32_t at : gameTimes) {
    SCOPED_TRACE(at);
    gameClock = GameClock();
    gameClock.start();
    advance(at);
    objectTable.reset();
    placePlayer(300, 200);
    objectTable.fire();  // the last shot of the old game
    // Far less than the 200 ms between shots, so the next shot can only come from the reset making
    // the gun ready.
    advance(50);
    objectTable.reset();
    placePlayer(300, 200);
    objectTable.fire();
    ASSERT_EQ(objectTable.getOccupied(), 2);
    EXPECT_EQ(kindAt(1), KindLaser);
    objectTable.fire();  // and then once every 200 ms, as ever
    EXPECT_EQ(objectTable.getOccupied(), 2);
    clock_.set(kPlatformStart);
  }
}

TEST_F(ObjectTableTest, AShotIntoAFullTableUsesUpTheInterval) {
  placePlayer(300, 200);
  // The spawn in the condition does the work: it fills the slots after the player's until the
  // table refuses.
  while (objectTable.spawn(KindForegroundLeft, 0, 479, 0, 0) != -1) {
  }
  advance(200);
  objectTable.fire();
  EXPECT_EQ(objectTable.getOccupied(), kObjectTableCapacity);
  objectTable.remove(40);
  // Same moment as the failed shot, now with a free slot: still nothing, because the interval was
  // used up by the attempt.
  objectTable.fire();
  EXPECT_EQ(objectTable.objectAt(40), nullptr);
  advance(200);
  objectTable.fire();
  EXPECT_EQ(kindAt(40), KindLaser);
}

TEST_F(ObjectTableTest, SteeringWorksOnTheFlyingShipOnly) {
  placePlayer(300, 200);
  // Five steps would give 5 and -5; the player's bounds stop them at 3 and -2.
  for (int i = 0; i < 5; ++i) {
    objectTable.steerPlayer(1, -1);
  }
  EXPECT_EQ(objectTable.objectAt(0)->vx, 3);
  EXPECT_EQ(objectTable.objectAt(0)->vy, -2);
  objectTable.setPlayerVelocity(1, 1);
  EXPECT_EQ(objectTable.objectAt(0)->vx, 1);
  EXPECT_EQ(objectTable.objectAt(0)->vy, 1);

  std::int32_t limits[4] = {};
  objectTable.playerSpeedLimits(limits[0], limits[1], limits[2], limits[3]);
  EXPECT_EQ(limits[0], 0);
  EXPECT_EQ(limits[1], 3);
  EXPECT_EQ(limits[2], -2);
  EXPECT_EQ(limits[3], 2);
  // The backdrop takes the ship's highest speed, 3, and not its present speed of 1. It keeps
  // running while the ship explodes, as that kind has the same bounds.
  EXPECT_EQ(objectTable.backdropSpeed(), 3);

  objectTable.transform(0);
  ASSERT_EQ(kindAt(0), KindPlayerExplosion);
  objectTable.steerPlayer(-1, 1);
  objectTable.setPlayerVelocity(0, 0);
  EXPECT_EQ(objectTable.objectAt(0)->vx, 1);
  EXPECT_EQ(objectTable.backdropSpeed(), 3);
}

TEST_F(ObjectTableTest, PlayerQueriesOnAnEmptyPlayerSlotAreSafe) {
  objectTable.steerPlayer(1, 1);
  objectTable.setPlayerVelocity(1, 1);
  advance(500);
  objectTable.fire();
  // Filled with 9 so that a 0 afterwards proves the call wrote to them.
  std::int32_t limits[4] = {9, 9, 9, 9};
  objectTable.playerSpeedLimits(limits[0], limits[1], limits[2], limits[3]);
  EXPECT_EQ(limits[1], 0);
  EXPECT_EQ(objectTable.backdropSpeed(), 0);
  // A frame with nobody in the player's slot: no camera move, no target for the pilots.
  scrollView.follow(77);
  ASSERT_EQ(objectTable.spawnAt(5, KindEnemy, 100, 200, -2, 0), 5);
  advance(16);
  frame();
  const auto* enemy = dynamic_cast<EnemyShip*>(objectTable.objectAt(5));
  EXPECT_EQ(enemy->x, 98);
  // The pilot was told nothing, so its distance is still the 0 it was made with.
  EXPECT_EQ(enemy->playerDistance, 0);
  EXPECT_EQ(scrollView.cameraX, 77);
}

TEST_F(ObjectTableTest, SetPlayerSlotIgnoresSlotsBeyondTheOccupiedCount) {
  objectTable.spawn(KindEnemyWreck, 0, 200, 0, 0);
  objectTable.spawn(KindPlayer, 0, 200, 0, 0);
  // Two objects make 2 the first slot refused. A refused slot leaves the earlier choice standing.
  for (std::int32_t slot : {-1, 2, 64}) {
    objectTable.setPlayerSlot(slot);
    EXPECT_EQ(objectTable.getPlayerSlot(), 0);
  }
  objectTable.setPlayerSlot(1);
  EXPECT_EQ(objectTable.getPlayerSlot(), 1);
}

TEST_F(ObjectTableTest, TheLevelEndsOnlyWhenTheLastWreckIsGoneAndScored) {
  placePlayer(1000, 400);
  placeStillEnemy(300, 200);
  EXPECT_EQ(objectTable.enemyCount(), 1);
  objectTable.transform(1);
  EXPECT_EQ(kindAt(1), KindEnemyExplosion);
  bool sawWreck = false;
  while (!objectTable.levelCleared()) {
    // An enemy counts until its wreck is gone, so the explosion and the wreck both keep the level
    // open.
    ASSERT_EQ(objectTable.enemyCount(), 1);
    EXPECT_EQ(playerRecord.getScore(), 0);
    sawWreck = sawWreck || kindAt(1) == KindEnemyWreck;
    advance(10);
    frame();
  }
  EXPECT_TRUE(sawWreck);
  EXPECT_EQ(playerRecord.getScore(), 3);
  EXPECT_EQ(objectTable.objectAt(1), nullptr);
  // Three frames of 100 ms and a wreck of 1000 ms.
  EXPECT_GE(gameClock.elapsed(), 1300);
  EXPECT_LE(gameClock.elapsed(), 1330);
}

TEST_F(ObjectTableTest, TransformOfAKindWithoutSuccessorJustRemoves) {
  objectTable.spawn(KindLaser, 0, 200, 5, 0);
  objectTable.spawn(KindEnemyWreck, 0, 200, 0, 0);
  // A shot has no kind to turn into and just vanishes. The wreck goes the same way, but through a
  // removal that scores its three points.
  objectTable.transform(0);
  objectTable.transform(1);
  objectTable.transform(2);  // empty
  EXPECT_EQ(objectTable.getOccupied(), 0);
  EXPECT_EQ(playerRecord.getScore(), 3);
}

TEST_F(ObjectTableTest, AWholeLevelRunsWithoutPicturesOrSound) {
  clearCatalogue();
  populateLevel();
  // 400 frames of 16 ms make 6.4 seconds, well past the 3000 ms of protection, so it is not
  // protection that keeps the shields at 3.
  for (int i = 0; i < 400; ++i) {
    objectTable.steerPlayer(1, i % 3 - 1);
    objectTable.fire();
    advance(16);
    frame();
  }
  // With no pictures nothing has reach, so every enemy is still there.
  EXPECT_TRUE(draws_.empty());
  // Objects without pictures have height 0 and so radius 0, and no distance is below a reach of 0.
  EXPECT_EQ(objectTable.enemyCount(), 50);
  EXPECT_EQ(playerRecord.getShields(), 3);
  objectTable.reset();
}

}  // namespace
