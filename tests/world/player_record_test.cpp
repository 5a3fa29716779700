#include <gtest/gtest.h>

#include <cstdint>

#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "tests/support/game_globals.h"
#include "world/object_table.h"

namespace {

class PlayerRecordTest : public testsupport::GlobalsTest {};

TEST_F(PlayerRecordTest, StartsWithThreeShieldsAndThreeShips) {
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
  const Case cases[] = {{248, 3, 251, 1}, {0, 500, 500, 2},   {249, 1, 250, 1},
                        {0, 249, 249, 0}, {250, 249, 499, 0}, {10, 990, 1000, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.points);
    playerRecord.reset();
    playerRecord.addScore(c.before);
    const std::int32_t shipsBefore = playerRecord.getShips();
    playerRecord.addScore(c.points);
    EXPECT_EQ(playerRecord.getScore(), c.score);
    EXPECT_EQ(playerRecord.getShips() - shipsBefore, c.extraShips);
  }
}

TEST_F(PlayerRecordTest, OnlyAVanishedWreckScores) {
  for (std::int32_t k = KindEnemy; k <= KindEnemyWreck; ++k) {
    playerRecord.objectRemoved(static_cast<ObjectKind>(k));
  }
  EXPECT_EQ(playerRecord.getScore(), 3);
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
