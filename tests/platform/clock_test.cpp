#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FakeCounterIsReadSetAndAdvanced) {
  platform::FakeClock fake(1000);
  EXPECT_EQ(platform::timeGetTime(), 1000u);
  fake.advance(25);
  EXPECT_EQ(platform::timeGetTime(), 1025u);
  fake.set(7);
  EXPECT_EQ(platform::timeGetTime(), 7u);
}

TEST(Clock, SleepAdvancesTheFakeInsteadOfWaiting) {
  platform::FakeClock fake(0);
  platform::sleep(100);
  EXPECT_EQ(platform::timeGetTime(), 100u);
}

TEST(Clock, AHeldCounterStandsStillAndGoesOnFromThereWhenReleased) {
  platform::FakeClock fake(1000);
  platform::holdClock();
  fake.advance(5000);
  EXPECT_EQ(platform::timeGetTime(), 1000u);
  // A second hold keeps the first one's place.
  platform::holdClock();
  fake.advance(100);
  platform::releaseClock();
  EXPECT_EQ(platform::timeGetTime(), 1000u);
  fake.advance(40);
  EXPECT_EQ(platform::timeGetTime(), 1040u);
  platform::releaseClock();
  EXPECT_EQ(platform::timeGetTime(), 1040u);
}

TEST(Clock, ANewFakeCounterReadsAsSetAfterAHeldOne) {
  {
    platform::FakeClock fake(0);
    platform::holdClock();
    fake.advance(300);
    platform::releaseClock();
    EXPECT_EQ(platform::timeGetTime(), 0u);
  }
  {
    platform::FakeClock fresh(500);
    EXPECT_EQ(platform::timeGetTime(), 500u);
    // Left held when it goes.
    platform::holdClock();
  }
  platform::FakeClock after(70);
  EXPECT_EQ(platform::timeGetTime(), 70u);
}

TEST(Clock, DifferencesSurviveTheWrap) {
  platform::FakeClock fake(0xFFFFFFF0u);
  const std::uint32_t before = platform::timeGetTime();
  fake.advance(0x30);
  const std::uint32_t after = platform::timeGetTime();
  EXPECT_LT(after, before);
  EXPECT_EQ(platform::wrappedDifference(after, before), 0x30);
  EXPECT_EQ(platform::wrappedDifference(before, after), -0x30);
}

TEST(Clock, RealCounterAdvancesWithRealTime) {
  const std::uint32_t first = platform::timeGetTime();
  platform::sleep(2);
  const std::uint32_t second = platform::timeGetTime();
  EXPECT_GE(platform::wrappedDifference(second, first), 2);
}

TEST(Clock, RemovingTheFakeReturnsToTheSystemCounter) {
  { platform::FakeClock fake(5); }
  // The system counter counts from boot, far beyond a fake value of 5 set a moment ago.
  EXPECT_NE(platform::timeGetTime(), 5u);
}

}  // namespace
