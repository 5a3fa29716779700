/*
 * Pins how game time is derived from the platform's millisecond counter and how interval timers
 * are tested against it. The clocks take no time source as an argument, so the FakeClock declared
 * first in each test stands in for the platform and must be moved by hand. A GameClock subtracts
 * its pauses, a Stopwatch does not, and both move a caller's mark when an interval passes.
 */
#include "world/game_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/clock.h"

namespace {

TEST(GameClock, NeverStartedStandsAtZero) {
  platform::FakeClock fake(123456);
  GameClock clock;
  EXPECT_EQ(clock.elapsed(), 0);
  fake.advance(5000);
  EXPECT_EQ(clock.elapsed(), 0);
  EXPECT_TRUE(clock.isPaused());
}

TEST(GameClock, PauseHoldsGameTimeAndResumeGoesOnWithoutAJump) {
  platform::FakeClock fake(1000);
  GameClock clock;
  clock.start();
  fake.advance(400);
  EXPECT_EQ(clock.elapsed(), 400);

  clock.pause();
  fake.advance(2500);
  EXPECT_EQ(clock.elapsed(), 400);
  clock.resume();
  EXPECT_EQ(clock.elapsed(), 400);
  fake.advance(100);
  EXPECT_EQ(clock.elapsed(), 500);

  // The second pause adds to the first: of 10030 ms of platform time, 2500 and 7000 were paused,
  // which leaves 530.
  clock.pause();
  fake.advance(7000);
  clock.resume();
  fake.advance(30);
  EXPECT_EQ(clock.elapsed(), 530);
}

TEST(GameClock, StartKeepsThePausesCountedSoFar) {
  platform::FakeClock fake(0);
  GameClock clock;
  clock.start();
  clock.pause();
  fake.advance(300);
  clock.resume();
  clock.start();  // counts from now, still less the 300 ms already paused
  fake.advance(1000);
  EXPECT_EQ(clock.elapsed(), 700);
}

TEST(GameClock, AWrapOfThePlatformCounterChangesNothing) {
  platform::FakeClock fake(0xFFFFFF00u);
  Stopwatch watch;
  GameClock clock;
  watch.start();
  clock.start();
  fake.advance(0x80);
  clock.pause();
  // The counter goes from 0xFFFFFF80 to 0x80. Differences taken in unsigned arithmetic stay right
  // across that, so the stopwatch counts 0x200 and the game clock 0x100 less.
  fake.advance(0x100);  // the counter wraps during the pause
  clock.resume();
  fake.advance(0x80);
  EXPECT_EQ(watch.elapsed(), 0x200);
  EXPECT_EQ(clock.elapsed(), 0x100);
}

TEST(GameClock, IntervalPassesOnceItsTimeIsUpAndMovesTheMarkToThatTest) {
  platform::FakeClock fake(0);
  GameClock clock;
  clock.start();
  std::int32_t mark = 0;
  fake.advance(99);
  EXPECT_FALSE(clock.intervalPassed(mark, 100));
  EXPECT_EQ(mark, 0);
  fake.advance(251);  // late: one pass, no catch-up
  EXPECT_TRUE(clock.intervalPassed(mark, 100));
  // The mark moves to the time of the test, 350, and not to 100 or 300, so the next pass comes at
  // 450.
  EXPECT_EQ(mark, 350);
  EXPECT_FALSE(clock.intervalPassed(mark, 100));
  fake.advance(99);
  EXPECT_FALSE(clock.intervalPassed(mark, 100));
  fake.advance(1);
  EXPECT_TRUE(clock.intervalPassed(mark, 100));
  EXPECT_EQ(mark, 450);
}

TEST(GameClock, MarkAheadOfGameTimeWaitsUntilMarkPlusInterval) {
  platform::FakeClock fake(0);
  GameClock clock;
  clock.start();
  std::int32_t mark = 500;
  // The difference between time and mark is signed: at 0 it is -500 and at 549 it is 49, both
  // below 50.
  fake.advance(549);
  EXPECT_FALSE(clock.intervalPassed(mark, 50));
  EXPECT_EQ(mark, 500);
  fake.advance(1);
  EXPECT_TRUE(clock.intervalPassed(mark, 50));
  EXPECT_EQ(mark, 550);
}

TEST(GameClock, ZeroIntervalPassesOnEveryTest) {
  platform::FakeClock fake(0);
  GameClock clock;
  clock.start();
  std::int32_t mark = 0;
  EXPECT_TRUE(clock.intervalPassed(mark, 0));
  // Passes again at the same instant, since a difference of 0 already reaches an interval of 0.
  EXPECT_TRUE(clock.intervalPassed(mark, 0));
  fake.advance(17);
  EXPECT_TRUE(clock.intervalPassed(mark, 0));
  EXPECT_EQ(mark, 17);
}

TEST(GameClock, IntervalTestReadsGameTimeSoAPauseHoldsEveryTimer) {
  platform::FakeClock fake(0);
  GameClock clock;
  clock.start();
  std::int32_t mark = 0;
  clock.pause();
  fake.advance(10000);
  // Game time is still 0 here, although the platform has moved on by ten seconds.
  EXPECT_FALSE(clock.intervalPassed(mark, 100));
  clock.resume();
  fake.advance(100);
  EXPECT_TRUE(clock.intervalPassed(mark, 100));
}

// After about 24.8 days of game time mark + interval no longer fits; the test compares the
// wrapped difference instead and keeps working across the wrap of game time.
TEST(GameClock, IntervalTestHoldsWhereGameTimePassesItsLargestValue) {
  platform::FakeClock fake(77);
  GameClock clock;
  clock.start();
  fake.advance(static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) - 50);
  std::int32_t mark = clock.elapsed();
  ASSERT_EQ(mark, std::numeric_limits<std::int32_t>::max() - 50);
  // Game time is now 49 past its largest value, yet its wrapped difference from the mark is 99.
  fake.advance(99);
  EXPECT_FALSE(clock.intervalPassed(mark, 100));
  fake.advance(1);
  EXPECT_TRUE(clock.intervalPassed(mark, 100));
  EXPECT_LT(mark, 0);  // game time itself has wrapped
  // The later time comes first. From the largest value to the wrapped mark is 50 ms, as if no wrap
  // had happened.
  EXPECT_EQ(timeBetween(mark, std::numeric_limits<std::int32_t>::max()), 50);
}

TEST(Stopwatch, CountsPlatformTimeSinceStart) {
  platform::FakeClock fake(40);
  Stopwatch watch;
  watch.start();
  fake.advance(1234);
  EXPECT_EQ(watch.elapsed(), 1234);
  std::int32_t mark = 0;
  EXPECT_TRUE(watch.intervalPassed(mark, 1000));
  EXPECT_EQ(mark, 1234);
}

}  // namespace
