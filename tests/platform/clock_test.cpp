#include "platform/clock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>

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

void ignoreAlarm(int) {}

// A signal handled while the game sleeps (a timer's, the terminal's) interrupts the wait; the
// sleep goes on for the rest of it.
TEST(Clock, RealSleepLastsThroughSignals) {
  struct sigaction handler {};
  handler.sa_handler = &ignoreAlarm;
  // Without SA_RESTART, so that each alarm ends the wait with EINTR.
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGALRM, &handler, &previous), 0);
  itimerval every2ms{};
  every2ms.it_value.tv_usec = 2000;
  every2ms.it_interval.tv_usec = 2000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &every2ms, nullptr), 0);

  const std::uint32_t first = platform::timeGetTime();
  platform::sleep(20);
  const std::uint32_t second = platform::timeGetTime();

  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_GE(platform::wrappedDifference(second, first), 20);
}

// SIGTERM during a long sleep (a stepped clock, a long pause) ends it there, and every later
// sleep returns at once; a signal that does not end sleeps lets the sleep go on.
TEST(Clock, EndingSleepsDuringALongSleepEndsItThereAndEveryLaterOne) {
  struct Case {
    const char* what;
    bool ends;
    std::uint32_t wokenAt;
  };
  const Case cases[] = {{"sleeps ended", true, 50}, {"another signal", false, 600'000}};
  for (const Case& c : cases) {
    platform::FakeClock fake(0);
    bool heard = false;
    fake.during(50, [&] {
      heard = true;
      if (c.ends) {
        platform::endSleeps();
      }
    });
    platform::sleep(600'000);
    EXPECT_TRUE(heard) << c.what;
    EXPECT_EQ(fake.now(), c.wokenAt) << c.what;
    platform::sleep(100);
    EXPECT_EQ(fake.now(), c.wokenAt + (c.ends ? 0 : 100)) << c.what;
  }
}

TEST(Clock, RemovingTheFakeReturnsToTheSystemCounter) {
  { platform::FakeClock fake(5); }
  // The system counter counts from boot, far beyond a fake value of 5 set a moment ago.
  EXPECT_NE(platform::timeGetTime(), 5u);
}

}  // namespace
