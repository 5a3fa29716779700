/*
 * Pins the numbers that enemy pilots fly by at each level: the table lookup with its clamping at
 * both ends, the rule that no row is easier than the one before, and the behaviour that real ships
 * draw from it. The ship tests choose classic or extended play and set the global level first,
 * then build ships and make them think on the fixture's fake clock, where time passes only when a
 * test advances it. Classic play must keep to row 1 at every level, so it is run beside extended
 * play.
 */
#include "world/wave_difficulty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screens/screen_flow.h"
#include "tests/world/world_fixture.h"
#include "world/enemy_ship.h"

namespace {

using worldtest::WorldTest;

// The classic pilots' numbers, written out rather than read from the table.
constexpr PilotNumbers kClassic{200, -3, -2, 300, 300, 200, 200, -1, kAnyNumberOfAttackers};

void expectSame(const PilotNumbers& got, const PilotNumbers& want) {
  EXPECT_EQ(got.attackRange, want.attackRange);
  EXPECT_EQ(got.attackSpeed, want.attackSpeed);
  EXPECT_EQ(got.dashSpeed, want.dashSpeed);
  EXPECT_EQ(got.cruiseDecisionBase, want.cruiseDecisionBase);
  EXPECT_EQ(got.cruiseDecisionSpread, want.cruiseDecisionSpread);
  EXPECT_EQ(got.attackDecisionBase, want.attackDecisionBase);
  EXPECT_EQ(got.attackDecisionSpread, want.attackDecisionSpread);
  EXPECT_EQ(got.cruiseSpeed, want.cruiseSpeed);
  EXPECT_EQ(got.attackersAtOnce, want.attackersAtOnce);
}

TEST(WaveTable, LevelOneFliesTheClassicPilotsAndTheLastRowHoldsFromThereOn) {
  expectSame(pilotNumbersFor(1), kClassic);
  expectSame(pilotNumbersFor(0), kClassic);
  expectSame(pilotNumbersFor(-4), kClassic);
  const auto rows = static_cast<std::int32_t>(kWaveTable.size());
  // Levels count from 1, so level `rows` is the last row itself and the others lie past the end of
  // the table.
  for (const std::int32_t beyond : {rows, rows + 1, 99, 100000}) {
    expectSame(pilotNumbersFor(beyond), kWaveTable.back());
  }
}

// No wave is easier than the one before in any column, and each is harder in some.
TEST(WaveTable, EveryLevelIsAtLeastAsHardAsTheOneBefore) {
  for (std::size_t row = 1; row < kWaveTable.size(); ++row) {
    SCOPED_TRACE(row + 1);
    const PilotNumbers& before = kWaveTable[row - 1];
    const PilotNumbers& now = kWaveTable[row];
    EXPECT_GE(now.attackRange, before.attackRange);
    // Speeds are negative, so the faster one is the smaller: -3 is harder than -2.
    EXPECT_LE(now.attackSpeed, before.attackSpeed);
    EXPECT_LE(now.dashSpeed, before.dashSpeed);
    // Base plus spread is the longest wait between decisions. Only that sum must not grow, so a
    // row may raise its base if its spread falls by as much.
    EXPECT_LE(now.cruiseDecisionBase + now.cruiseDecisionSpread,
              before.cruiseDecisionBase + before.cruiseDecisionSpread);
    EXPECT_LE(now.attackDecisionBase + now.attackDecisionSpread,
              before.attackDecisionBase + before.attackDecisionSpread);
    EXPECT_LE(now.cruiseSpeed, before.cruiseSpeed);
    // An attack breaks off beyond a distance of 300, so one started from further out would end at
    // the ship's next decision.
    EXPECT_LE(now.attackRange, 300) << "an attack would end as it starts";
    EXPECT_GT(now.attackersAtOnce, 0);
  }
}

class WavePilotsTest : public WorldTest {
 protected:
  // A cruising ship told the player is the given distance away and 10 pixels ahead of it.
  static void tellBehind(EnemyShip& ship, std::int32_t distance) {
    ship.setTarget(ship.x + 10, ship.y, distance);
  }
};

struct LevelCase {
  std::int32_t extended;
  std::int32_t level;
  std::int32_t row;  // the row the pilots must fly by
};

TEST_F(WavePilotsTest, EachLevelsShipsAttackFromItsRangeAtItsSpeedsAndDecideInItsTimes) {
  constexpr auto kLast = static_cast<std::int32_t>(kWaveTable.size());
  const LevelCase cases[] = {
      {0, 1, 1}, {0, 5, 1}, {0, 40, 1},  // the classic game has one kind of pilot
      {1, 1, 1}, {1, 2, 2}, {1, 4, 4},  {1, 6, 6}, {1, kLast, kLast}, {1, kLast + 20, kLast},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "extended " << c.extended << " level " << c.level);
    chooseExtended(c.extended);
    level = c.level;
    const PilotNumbers& want = pilotNumbersFor(c.row);
    expectSame(wavePilots(), want);
    // Long enough into the game that the speed timer passes at the first attack decision.
    advance(8000);

    // The range itself is outside: at exactly attackRange the ship cruises on, and one pixel
    // nearer it attacks.
    EnemyShip far(KindEnemy, 600, 300, -2, 0);
    tellBehind(far, want.attackRange);
    far.think();
    EXPECT_EQ(far.pilotMode, PilotCruise);

    EnemyShip near(KindEnemy, 600, 300, -2, 0);
    tellBehind(near, want.attackRange - 1);
    near.think();
    ASSERT_EQ(near.pilotMode, PilotAttack);
    EXPECT_EQ(near.vx, want.attackSpeed);
    // The interval may be either end of its span: a base of 200 with a spread of 200 allows 200 to
    // 400.
    EXPECT_GE(near.decisionInterval, want.attackDecisionBase);
    EXPECT_LE(near.decisionInterval, want.attackDecisionBase + want.attackDecisionSpread);

    // The first attack decision takes the other speed; far away, the attack ends at the
    // fleet's speed.
    advance(static_cast<std::uint32_t>(near.decisionInterval));
    near.think();
    EXPECT_EQ(near.vx, want.dashSpeed);
    // 301 is the first distance beyond the break-off limit, which is the same at every level.
    tellBehind(near, 301);
    advance(static_cast<std::uint32_t>(near.decisionInterval));
    near.think();
    ASSERT_EQ(near.pilotMode, PilotCruise);
    EXPECT_EQ(near.vx, want.cruiseSpeed);
    EXPECT_GE(near.decisionInterval, want.cruiseDecisionBase);
    EXPECT_LE(near.decisionInterval, want.cruiseDecisionBase + want.cruiseDecisionSpread);
  }
}

TEST_F(WavePilotsTest, NoMoreShipsAttackAtOnceThanTheWaveAllows) {
  std::int32_t limitedLevel = 0;
  for (std::int32_t row = 1; row <= static_cast<std::int32_t>(kWaveTable.size()); ++row) {
    // Keeps the first row with a limit; the zero start marks that none has been found yet.
    if (limitedLevel == 0 && pilotNumbersFor(row).attackersAtOnce < kAnyNumberOfAttackers) {
      limitedLevel = row;
    }
  }
  ASSERT_GT(limitedLevel, 1) << "some wave limits its attackers";
  const std::int32_t limit = pilotNumbersFor(limitedLevel).attackersAtOnce;

  for (const std::int32_t extended : {0, 1}) {
    SCOPED_TRACE(extended);
    chooseExtended(extended);
    level = limitedLevel;
    std::vector<std::unique_ptr<EnemyShip>> ships;
    // Three ships more than the limit all try to attack. With a limit of 2, five try: two attack
    // in extended play, all five in the classic game.
    for (std::int32_t i = 0; i < limit + 3; ++i) {
      ships.push_back(std::make_unique<EnemyShip>(KindEnemy, 600, 300, -2, 0));
      tellBehind(*ships.back(), 100);
      ships.back()->think();
    }
    const std::int32_t want = extended ? limit : limit + 3;
    EXPECT_EQ(attackingShips(), want);
    // A hit attacker makes room for the next.
    ships.erase(ships.begin());
    // The first ship thought first, so it is an attacker in both passes, and destroying it must
    // lower the count by one.
    EXPECT_EQ(attackingShips(), want - 1);
    // In the classic pass this ship is attacking. Leaving the attack and then being destroyed must
    // not count it out twice, so the total has to end at exactly 0.
    ships.back()->setPilotMode(PilotCruise);
    ships.back()->think();
    ships.clear();
    EXPECT_EQ(attackingShips(), 0);
  }
}

TEST_F(WavePilotsTest, AFasterFleetIsPopulatedAtItsSpeed) {
  std::int32_t fastLevel = 1;
  // Stops at the last row even if no row is faster, and leaves the assertion below to report that.
  while (pilotNumbersFor(fastLevel).cruiseSpeed == -1 &&
         fastLevel < static_cast<std::int32_t>(kWaveTable.size())) {
    ++fastLevel;
  }
  const std::int32_t fastSpeed = pilotNumbersFor(fastLevel).cruiseSpeed;
  ASSERT_LT(fastSpeed, -1) << "some wave cruises faster than the classic fleet";

  struct Case {
    std::int32_t extended;
    std::int32_t level;
    std::int32_t firstWave, secondWave;
  };
  // The first wave never flies slower than -2. As fastSpeed is a whole number below -1, the
  // minimum equals it, and both waves fly alike in the last case.
  const Case cases[] = {
      {0, fastLevel, -2, -1}, {1, 1, -2, -1}, {1, fastLevel, std::min(-2, fastSpeed), fastSpeed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "extended " << c.extended << " level " << c.level);
    // Ships from the case before would otherwise still hold their slots and speeds.
    objectTable.reset();
    chooseExtended(c.extended);
    level = c.level;
    populateLevel();
    for (std::int32_t slot = 2; slot < 53; ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      ASSERT_NE(object, nullptr);
      if (object->kind == KindEnemy) {
        // The player's slot divides the fleet: enemies in slots before it belong to the first
        // wave, those after it to the second.
        EXPECT_EQ(object->vx, slot < objectTable.getPlayerSlot() ? c.firstWave : c.secondWave)
            << slot;
      }
    }
  }
}

}  // namespace
