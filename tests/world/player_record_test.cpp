/*
 * Checks how score, shields and ships change together on the global playerRecord. Points come
 * straight from addScore, from objects handed to objectRemoved, or through objectTable as a raider
 * goes from explosion to wreck. Hits and losses are separate calls: shieldHit only lowers the
 * shields, and shipLost takes a ship once they are at zero.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "state/game_state.h"
#include "tests/support/game_globals.h"
#include "world/object_table.h"

namespace {

class PlayerRecordTest : public testsupport::GlobalsTest {};

TEST_F(PlayerRecordTest, StartsWithThreeShieldsAndThreeShips) {
  // Score and shields leave their starting values first, so a reset that did nothing would fail.
  playerRecord.addScore(40);
  playerRecord.shieldHit();
  playerRecord.reset();
  EXPECT_EQ(playerRecord.getScore(), 0);
  EXPECT_EQ(playerRecord.getShields(), 3);
  EXPECT_EQ(playerRecord.getShips(), 3);
}

TEST_F(PlayerRecordTest, EveryMultipleOf250ReachedBringsAShip) {
  struct Case {
    std::int32_t before, points, score, extraShips;
  };
  // Ships count multiples passed, not calls: 10 + 990 passes 250, 500, 750 and 1000, so four.
  const Case cases[] = {{248, 3, 251, 1}, {0, 500, 500, 2},   {249, 1, 250, 1},
                        {0, 249, 249, 0}, {250, 249, 499, 0}, {10, 990, 1000, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.points);
    playerRecord.reset();
    playerRecord.addScore(c.before);
    // Read after the first addScore, which may itself bring a ship: 250 does, and 250 + 249 must
    // then add none.
    const std::int32_t shipsBefore = playerRecord.getShips();
    playerRecord.addScore(c.points);
    EXPECT_EQ(playerRecord.getScore(), c.score);
    EXPECT_EQ(playerRecord.getShips() - shipsBefore, c.extraShips);
  }
}

TEST_F(PlayerRecordTest, OnlyAVanishedWreckOrTheBossExplosionScores) {
  for (std::int32_t k = 0; k < kObjectKindCount; ++k) {
    const GameObject object(static_cast<ObjectKind>(k), 0, 100, 0, 0);
    playerRecord.objectRemoved(object);
  }
  // The sum covers every kind, so any other kind that scored would push it past 103.
  EXPECT_EQ(playerRecord.getScore(), 3 + 100);
}

// Each raider's points go with its explosion to its wreck, and score when the wreck is gone.
TEST_F(PlayerRecordTest, EachRaiderScoresItsOwnPointsThroughItsWreck) {
  chooseExtended(true);
  const struct {
    ObjectKind kind;
    std::int32_t points;
  } cases[] = {{KindEnemy, 3},    {KindHunter, 5},   {KindBomber, 8},
               {KindSplitter, 6}, {KindSplinter, 2}, {KindBoss, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    objectTable.reset();
    playerRecord.reset();
    const std::int32_t slot = objectTable.spawn(c.kind, 600, 300, 0, 0);
    // With more hits left, transform would only use one up and the boss would not explode.
    objectTable.objectAt(slot)->hitsLeft = 1;
    objectTable.transform(slot);  // to its explosion
    objectTable.transform(slot);  // the boss's explosion ends; the others become a wreck
    // The boss's slot is already empty here, so this must neither fail nor score again.
    objectTable.remove(slot);
    // A splitter's splinters do not score until they too are shot.
    EXPECT_EQ(playerRecord.getScore(), c.points);
  }
  objectTable.reset();
  chooseExtended(false);
}

TEST_F(PlayerRecordTest, ShieldHitsCountDownWithoutASoundBank) {
  ASSERT_EQ(soundBank, nullptr);
  playerRecord.shieldHit();
  EXPECT_EQ(playerRecord.getShields(), 2);
  playerRecord.shieldHit();
  playerRecord.shieldHit();
  EXPECT_EQ(playerRecord.getShields(), 0);
}

TEST_F(PlayerRecordTest, AShipIsWrittenOffOnlyWhenItsShieldsAreGone) {
  playerRecord.shieldHit();
  // Two shields remain, so this call must change nothing.
  playerRecord.shipLost();
  EXPECT_EQ(playerRecord.getShields(), 2);
  EXPECT_EQ(playerRecord.getShips(), 3);
  playerRecord.shieldHit();
  playerRecord.shieldHit();
  playerRecord.shipLost();
  EXPECT_EQ(playerRecord.getShields(), 3);
  EXPECT_EQ(playerRecord.getShips(), 2);
  EXPECT_EQ(screenDone, 0);
  playerRecord.addShips(1);
  EXPECT_EQ(playerRecord.getShips(), 3);
}

TEST_F(PlayerRecordTest, LosingAShipWithNoneInReserveRaisesScreenDone) {
  // Ships go 3, 2, 1, 0, -1: the loss at zero, the fourth, ends the screen.
  for (int lost = 0; lost < 4; ++lost) {
    EXPECT_EQ(screenDone, 0) << lost;
    for (int hit = 0; hit < 3; ++hit) {
      playerRecord.shieldHit();
    }
    playerRecord.shipLost();
  }
  EXPECT_EQ(playerRecord.getShips(), -1);
  EXPECT_EQ(screenDone, 1);
}

}  // namespace
