/*
 * Pins the pilot that steers enemy ships: when it switches between cruising and attacking, which
 * speeds it sets, and how its altitude, speed and decision timers draw new values. The usual path
 * is to build a ship, place the player with tell, advance the shared game clock, call think and
 * read the ship's fields. Exact numbers depend on the fixture's seed and on the draws made before,
 * so adding, dropping or reordering a draw, or a case in a loop, shifts the values expected later
 * in that test. The last test gives the ranges these numbers come from.
 */
#include "world/enemy_ship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tests/world/world_fixture.h"

namespace {

using worldtest::WorldTest;

class EnemyShipTest : public WorldTest {
 protected:
  static constexpr std::int32_t kShipX = 600;
  static constexpr std::int32_t kShipY = 300;

  // Tells the ship where the player is, by offset and height gap from the ship.
  static void tell(EnemyShip& ship, std::int32_t distance, std::int32_t offsetX,
                   std::int32_t gapY) {
    // Both gaps are ship minus player. With the ship at 600,300, an offset of -10 puts the player
    // at x 610, behind a ship that flies left, and a gap of 160 puts the player at row 140, above
    // it.
    ship.setTarget(ship.x - offsetX, ship.y - gapY, distance);
  }
};

TEST_F(EnemyShipTest, ANewShipCruisesWithEveryTimerAtZero) {
  EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
  EXPECT_EQ(ship.pilotMode, PilotCruise);
  EXPECT_EQ(ship.targetY, 240);
  EXPECT_TRUE(ship.tracksPlayer);
  for (std::int32_t value : {ship.altitudeMark, ship.altitudeInterval, ship.speedMark,
                             ship.speedInterval, ship.decisionMark, ship.decisionInterval,
                             ship.playerDistance, ship.playerGapY, ship.playerOffsetX}) {
    EXPECT_EQ(value, 0);
  }
}

TEST_F(EnemyShipTest, FirstDecisionSteersTo240ThenPicksANewHeight) {
  advance(50);
  EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
  // The new height 343 lies below the ship at 300, yet vy becomes -1: the pilot steers by its old
  // target 240 first and replaces the target afterwards.
  ship.think();
  EXPECT_EQ(ship.vy, -1);  // 240 lies above 300 - 20
  // The fixture's seed draws these; the ranges over many seeds are pinned below.
  EXPECT_EQ(ship.targetY, 343);
  EXPECT_EQ(ship.altitudeInterval, 17121);
  EXPECT_EQ(ship.altitudeMark, 50);
  EXPECT_EQ(ship.vx, -2);  // cruising never sets the horizontal speed
  EXPECT_EQ(ship.pilotMode, PilotCruise);
}

// A ship made after the game clock went past its largest value (24.9 days, menus included)
// decides at once, as one made in the first seconds does, and its first attack decision changes
// the speed as with timers at mark 0.
TEST_F(EnemyShipTest, ANewPilotDecidesAtOnceAlsoPastTheClocksLargestValue) {
  // Unsigned, so that adding 5000 is well defined; as signed game time that moment reads as a
  // negative number.
  constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  for (const std::uint32_t at : {11000u, kLargest - 100, kLargest + 5000}) {
    SCOPED_TRACE(at);
    // A fresh clock drops the time gathered by the previous case, so that advance(at) lands on
    // exactly that game time.
    gameClock = GameClock();
    gameClock.start();
    advance(at);
    EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
    const std::int32_t draws = randomSource.getDrawCount();
    ship.think();
    EXPECT_EQ(ship.vy, -1);
    EXPECT_EQ(randomSource.getDrawCount(), draws + 2);  // the new height and its interval
    tell(ship, 150, -10, 0);
    // 400 ms is the longest decision interval an attack can draw, so the next think always finds
    // its decision due.
    advance(400);
    ship.think();
    ASSERT_EQ(ship.pilotMode, PilotAttack);
    EXPECT_EQ(ship.vx, -3);
    advance(400);
    ship.think();
    // The step from -3 to -2 shows that the speed timer was due at this first attack decision,
    // although the attack is just 400 ms old and its speed interval is at least 5000 ms.
    EXPECT_EQ(ship.vx, -2);
    // Puts the platform clock back as well, since advance has moved it by days.
    clock_.set(kPlatformStart);
  }
}

// y is still 300 because the ship moved with the old vy of 0; the climb of -1 chosen by the
// decision takes effect from the next update on. In x, 16 ms at speed -2 give two pixels.
TEST_F(EnemyShipTest, UpdateMovesFirstAndThenDecides) {
  EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
  advance(16);
  ship.update();
  EXPECT_EQ(ship.x, kShipX - 2);
  EXPECT_EQ(ship.y, kShipY);
  EXPECT_EQ(ship.vy, -1);
  EXPECT_EQ(ship.decisionMark, 16);
}

// One decision: the mode the ship starts in, where the player is, and the mode and horizontal
// speed it must leave behind.
struct PilotCase {
  const char* rule;
  PilotMode mode;
  std::int32_t distance, offsetX, gapY;
  PilotMode wantMode;
  std::int32_t wantVx;
};

TEST_F(EnemyShipTest, PilotThresholds) {
  // The rows sit on both sides of each limit. A cruiser attacks when the player is under 200 away
  // and more than 5 behind. An attacker gives up beyond 300, or under 200 when the height gap
  // exceeds 150 either way. An attacker with the player less than 5 behind stays in attack but
  // slows to -1.
  const PilotCase cases[] = {
      {"no target yet", PilotCruise, 0, 0, 0, PilotCruise, -2},
      {"close behind", PilotCruise, 150, -10, 0, PilotAttack, -3},
      {"199 away, 6 behind", PilotCruise, 199, -6, 0, PilotAttack, -3},
      {"199 away, 5 behind", PilotCruise, 199, -5, 0, PilotCruise, -2},
      {"200 away, 6 behind", PilotCruise, 200, -6, 0, PilotCruise, -2},
      {"close but ahead", PilotCruise, 100, 30, 0, PilotCruise, -2},
      {"far away", PilotAttack, 350, -20, 0, PilotCruise, -1},
      {"301 away", PilotAttack, 301, -20, 0, PilotCruise, -1},
      {"300 away", PilotAttack, 300, -20, 0, PilotAttack, -3},
      {"close, far above", PilotAttack, 180, -20, 160, PilotCruise, -1},
      {"close, far below", PilotAttack, 180, -20, -160, PilotCruise, -1},
      {"199 away, 151 off", PilotAttack, 199, -20, 151, PilotCruise, -1},
      {"199 away, 150 off", PilotAttack, 199, -20, 150, PilotAttack, -3},
      {"200 away, 151 off", PilotAttack, 200, -20, 151, PilotAttack, -3},
      {"250 away, any height", PilotAttack, 250, -20, 400, PilotAttack, -3},
      {"4 behind slows", PilotAttack, 250, -4, 0, PilotAttack, -1},
      {"5 behind keeps on", PilotAttack, 250, -5, 0, PilotAttack, -3},
  };
  for (const PilotCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
    if (c.mode == PilotAttack) {
      ship.setPilotMode(PilotAttack);
      // setPilotMode leaves the marks alone, so they are set to the present here; otherwise the
      // time gathered over earlier cases could make the altitude and speed timers due too.
      ship.decisionMark = gameClock.elapsed();
      ship.speedMark = gameClock.elapsed();
      ship.altitudeMark = gameClock.elapsed();
      advance(400);  // the decision is due; the altitude and speed timers are not
    }
    tell(ship, c.distance, c.offsetX, c.gapY);
    ship.think();
    EXPECT_EQ(ship.pilotMode, c.wantMode);
    EXPECT_EQ(ship.vx, c.wantVx);
  }
}

TEST_F(EnemyShipTest, CruiseHoldsItsHeightWithin20Pixels) {
  struct Case {
    std::int32_t targetOffset, wantVy;
  };
  for (const Case c : {Case{-21, -1}, Case{-20, 0}, Case{0, 0}, Case{20, 0}, Case{21, 1}}) {
    // Starts with vy 1, so the cases that expect 0 prove that the pilot levels the ship out rather
    // than leaving vy untouched.
    EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 1);
    ship.targetY = kShipY + c.targetOffset;
    ship.think();
    EXPECT_EQ(ship.vy, c.wantVy) << c.targetOffset;
  }
}

TEST_F(EnemyShipTest, TargetOffsetTakesTheShortWayRound) {
  struct Case {
    std::int32_t shipX, playerX, wantOffset;
  };
  // The world is 1280 wide, so a difference beyond 640 is taken the other way: 10 - 1270 = -1260
  // becomes 20, and 0 - 641 becomes 639. Exactly 640 is equally far both ways and keeps its sign,
  // as 600 - 1240 = -640 and 1279 - 639 = 640 show.
  const Case cases[] = {{10, 1270, 20}, {1270, 10, -20},  {600, 1240, -640},
                        {0, 641, 639},  {1279, 639, 640}, {500, 400, 100}};
  for (const Case& c : cases) {
    EnemyShip ship(KindEnemy, c.shipX, 200, -2, 0);
    ship.setTarget(c.playerX, 260, 42);
    EXPECT_EQ(ship.playerOffsetX, c.wantOffset) << c.shipX << " " << c.playerX;
    EXPECT_EQ(ship.playerGapY, 60);
    EXPECT_EQ(ship.playerDistance, 42);
  }
}

TEST_F(EnemyShipTest, ChangesOfModeDrawInOrderAndLeaveTheMarks) {
  EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
  ship.altitudeMark = 11;
  ship.speedMark = 22;
  ship.decisionMark = 33;

  const std::int32_t draws = randomSource.getDrawCount();
  // Entering an attack draws decision interval, height, altitude interval and speed interval, in
  // that order. The order matters because every draw comes from one shared sequence.
  ship.setPilotMode(PilotAttack);
  EXPECT_EQ(randomSource.getDrawCount(), draws + 4);
  EXPECT_EQ(ship.decisionInterval, 267);
  EXPECT_EQ(ship.targetY, 252);
  EXPECT_EQ(ship.altitudeInterval, 4826);
  EXPECT_EQ(ship.speedInterval, 6394);
  EXPECT_EQ(ship.vx, -3);

  // Going back to cruise draws just the decision and altitude intervals, so the height 252 chosen
  // for the attack stays the target.
  ship.setPilotMode(PilotCruise);
  EXPECT_EQ(randomSource.getDrawCount(), draws + 6);
  EXPECT_EQ(ship.decisionInterval, 386);
  EXPECT_EQ(ship.altitudeInterval, 8412);
  EXPECT_EQ(ship.targetY, 252);
  EXPECT_EQ(ship.vx, -1);

  EXPECT_EQ(ship.altitudeMark, 11);
  EXPECT_EQ(ship.speedMark, 22);
  EXPECT_EQ(ship.decisionMark, 33);
}

TEST_F(EnemyShipTest, AnAttackerDrawingItsOwnHeightKeepsItsVerticalSpeed) {
  // The heights the fixture's seed draws, one after the other.
  struct Case {
    std::int32_t climb, drawn;
  };
  for (const Case& c : {Case{2, 199}, Case{-2, 157}}) {
    const std::int32_t climb = c.climb;
    const std::int32_t drawn = c.drawn;
    EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
    ship.setPilotMode(PilotAttack);
    advance(6000);  // both the decision and the altitude timer are due
    // Puts the ship on the height about to be drawn, so it is neither above nor below its target.
    // Climb and sink are both tried, to show that the old vy is kept and not set to a fixed value.
    ship.y = drawn;
    ship.vy = climb;
    tell(ship, 250, -20, 0);
    ship.think();
    EXPECT_EQ(ship.targetY, drawn);
    EXPECT_EQ(ship.vy, climb);
  }
}

TEST_F(EnemyShipTest, AnAttackerClimbsOrSinksSteeplyTowardsItsNewHeight) {
  EnemyShip ship(KindEnemy, kShipX, 20, -2, 0);  // every height lies below row 20
  // Attack heights lie between 100 and 400, which is why rows 20 and 479 force the direction for
  // any seed. Altitude intervals reach 5000 ms at most, so each 6000 ms step makes the timer due
  // again.
  ship.setPilotMode(PilotAttack);
  advance(6000);
  tell(ship, 250, -20, 0);
  ship.think();
  EXPECT_EQ(ship.vy, 2);
  ship.y = 479;  // and every height above row 479
  advance(6000);
  ship.think();
  EXPECT_EQ(ship.vy, -2);
}

TEST_F(EnemyShipTest, ALateAttackSwitchesSpeedAtItsFirstDecision) {
  // The speed intervals the fixture's seed draws, one after the other.
  struct Case {
    bool stillBehind;
    std::int32_t speedInterval;
  };
  for (const Case& c : {Case{true, 6058}, Case{false, 5211}}) {
    const bool stillBehind = c.stillBehind;
    SCOPED_TRACE(stillBehind);
    EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
    // The speed mark is not moved when the attack begins, so after 20 seconds even the longest
    // interval of 7000 ms has run out by the first attack decision.
    advance(20000);
    tell(ship, 150, -10, 0);
    ship.think();
    ASSERT_EQ(ship.pilotMode, PilotAttack);
    EXPECT_EQ(ship.vx, -3);

    advance(400);
    tell(ship, 150, stillBehind ? -10 : 0, 0);
    ship.think();
    EXPECT_EQ(ship.speedInterval, c.speedInterval);
    // The timer turns -3 into -2, but a player no longer behind the ship slows it to -1 all the
    // same. The interval is drawn and the mark moved in both cases.
    EXPECT_EQ(ship.vx, stillBehind ? -2 : -1);
    EXPECT_EQ(ship.speedMark, gameClock.elapsed());
  }
}

// One attack decision in which the altitude and the speed timers both pass and the attack then
// ends: five draws, in the order altitude (height, interval), speed, cruise (decision,
// altitude).
TEST_F(EnemyShipTest, AnAttackDecisionThatEndsTheAttackDrawsInOrder) {
  EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
  ship.setPilotMode(PilotAttack);
  advance(8000);  // the decision, altitude and speed timers are all due
  // 350 is beyond the limit of 300, so the attack ends in this decision, after its altitude and
  // speed timers have been served.
  tell(ship, 350, -20, 0);
  const std::int32_t draws = randomSource.getDrawCount();
  ship.think();
  EXPECT_EQ(randomSource.getDrawCount(), draws + 5);
  // The fixture's seed draws height 199, attack altitude 4411 (replaced by the cruise's), speed
  // 6058, cruise decision 527 and cruise altitude 12957.
  EXPECT_EQ(ship.targetY, 199);
  EXPECT_EQ(ship.vy, -2);  // 199 lies above 300
  EXPECT_EQ(ship.speedInterval, 6058);
  EXPECT_EQ(ship.decisionInterval, 527);
  EXPECT_EQ(ship.altitudeInterval, 12957);
  EXPECT_EQ(ship.pilotMode, PilotCruise);
  EXPECT_EQ(ship.vx, -1);
  EXPECT_EQ(ship.altitudeMark, gameClock.elapsed());
  EXPECT_EQ(ship.speedMark, gameClock.elapsed());
}

TEST_F(EnemyShipTest, ADashAtMinusTwoTurnsBackToMinusThreeForLonger) {
  EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
  ship.setPilotMode(PilotAttack);
  ship.altitudeMark = gameClock.elapsed();
  // Keeps the altitude timer from passing, so that the speed interval is the first value this
  // decision draws.
  ship.altitudeInterval = 100000;
  ship.vx = -2;
  advance(7000);
  tell(ship, 250, -20, 0);
  ship.think();
  EXPECT_EQ(ship.vx, -3);
  EXPECT_EQ(ship.speedInterval, 10468);
}

// What a pilot draws stays within its ranges for any seed, and spreads over them.
TEST_F(EnemyShipTest, EveryDrawLiesInItsRangeOverManySeeds) {
  // Checks every value against its bounds and remembers the extremes seen. These start at the
  // opposite ends of the type, so the first value replaces both.
  struct Range {
    const char* what;
    std::int32_t low, high;
    std::int32_t seenLow = std::numeric_limits<std::int32_t>::max();
    std::int32_t seenHigh = std::numeric_limits<std::int32_t>::min();
    void see(std::int32_t value) {
      EXPECT_GE(value, low) << what;
      EXPECT_LE(value, high) << what;
      seenLow = std::min(seenLow, value);
      seenHigh = std::max(seenHigh, value);
    }
  };
  Range firstHeight{"first height", 150, 400};
  Range firstAltitude{"first altitude interval", 15000, 20000};
  Range attackDecision{"attack decision interval", 200, 400};
  Range attackHeight{"attack height", 100, 400};
  Range attackAltitude{"attack altitude interval", 3000, 5000};
  Range attackSpeed{"attack speed interval", 5000, 7000};
  Range cruiseDecision{"cruise decision interval", 300, 600};
  Range cruiseAltitude{"cruise altitude interval", 8000, 13000};
  Range dashSpeed{"dash speed interval", 10000, 13000};
  constexpr std::uint32_t kSeeds = 500;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    randomSource.seed(seed);
    EnemyShip cruiser(KindEnemy, kShipX, kShipY, -2, 0);
    cruiser.think();
    firstHeight.see(cruiser.targetY);
    firstAltitude.see(cruiser.altitudeInterval);

    EnemyShip ship(KindEnemy, kShipX, kShipY, -2, 0);
    ship.setPilotMode(PilotAttack);
    attackDecision.see(ship.decisionInterval);
    attackHeight.see(ship.targetY);
    attackAltitude.see(ship.altitudeInterval);
    attackSpeed.see(ship.speedInterval);
    ship.setPilotMode(PilotCruise);
    cruiseDecision.see(ship.decisionInterval);
    cruiseAltitude.see(ship.altitudeInterval);

    EnemyShip dasher(KindEnemy, kShipX, kShipY, -2, 0);
    dasher.setPilotMode(PilotAttack);
    dasher.altitudeMark = gameClock.elapsed();
    dasher.altitudeInterval = 100000;
    dasher.speedMark = gameClock.elapsed();
    dasher.decisionMark = gameClock.elapsed();
    dasher.vx = -2;
    // 7000 ms is the longest attack speed interval, so the speed timer is due for every seed while
    // the altitude timer, set to 100000, is not.
    advance(7000);
    tell(dasher, 250, -20, 0);
    dasher.think();
    dashSpeed.see(dasher.speedInterval);
  }
  // Near both ends of each range: the draws cover it rather than one corner.
  for (const Range* range :
       {&firstHeight, &firstAltitude, &attackDecision, &attackHeight, &attackAltitude, &attackSpeed,
        &cruiseDecision, &cruiseAltitude, &dashSpeed}) {
    // For the cruise decision, 300 to 600, a tenth is 30: some draw must be 330 or less and some
    // draw 570 or more.
    const std::int32_t tenth = (range->high - range->low) / 10;
    EXPECT_LE(range->seenLow, range->low + tenth) << range->what;
    EXPECT_GE(range->seenHigh, range->high - tenth) << range->what;
  }
}

}  // namespace
