#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"

namespace {

using platform::FakeClock;
using platform::FramePacer;

TEST(FramePacer, FramesThatTakeNoTimeAreHeldToSixtyASecond) {
  FakeClock clock(5000);
  FramePacer pacer;
  int frames = 0;
  while (clock.now() < 6000) {
    pacer.waitForTurn();
    ++frames;
  }
  EXPECT_EQ(frames, 61);  // the turns at 5000 and 6000 both count
}

TEST(FramePacer, TheFirstFrameGoesAtOnceAndAnEarlyOneSleepsUntilItsTurn) {
  FakeClock clock(100);
  FramePacer pacer;
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 100u);
  clock.advance(3);
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 116u);
  clock.advance(1);
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 133u);  // the grid keeps the fraction of a millisecond
}

TEST(FramePacer, ALateFrameGoesAtOnceAndTheNextWaitsAFullPeriodAfterIt) {
  FakeClock clock(0);
  FramePacer pacer;
  pacer.waitForTurn();
  clock.advance(100);
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 100u);
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 116u);
}

TEST(FramePacer, FramesSlowerThanTheCapNeverSleep) {
  FakeClock clock(0);
  FramePacer pacer(platform::kVsyncSafetyFrameRate);
  for (int frame = 0; frame < 200; ++frame) {
    clock.advance(frame % 3 == 0 ? 16 : 17);  // a 60 Hz display holding each present
    const std::uint32_t before = clock.now();
    pacer.waitForTurn();
    ASSERT_EQ(clock.now(), before);
  }
}

TEST(FramePacer, PacingWorksAcrossTheWrapOfTheMillisecondCounter) {
  FakeClock clock(0xFFFFFFF0u);
  FramePacer pacer;
  pacer.waitForTurn();
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 0u);  // 0xFFFFFFF0 + 16 wraps to 0
}

// A clock stepped back (a restored checkpoint) or forward by more than half the counter's range
// (a broken clock source) puts the next turn far ahead of now: the pacer starts its grid afresh
// there and never waits longer than a frame.
TEST(FramePacer, AClockSteppedFarBackOrForwardStartsTheGridAfreshAtOnce) {
  struct Step {
    const char* what;
    std::uint32_t by;  // added to the counter, modulo 2^32
  };
  constexpr std::uint32_t kDay = 24u * 60u * 60u * 1000u;
  const Step steps[] = {{"a second back", 0u - 1000u},
                        {"a day back", 0u - kDay},
                        {"25 days forward", 25u * kDay},
                        {"40 days forward", 40u * kDay}};
  for (const Step& step : steps) {
    FakeClock clock(1'000'000);
    FramePacer pacer;
    pacer.waitForTurn();
    clock.advance(step.by);
    const std::uint32_t stepped = clock.now();
    pacer.waitForTurn();
    EXPECT_EQ(clock.now(), stepped) << step.what;
    pacer.waitForTurn();
    EXPECT_EQ(clock.now(), stepped + 16) << step.what;
  }
}

TEST(FramePacer, AClockSteppedBackByLessThanAFrameWaitsNoLongerThanAFrame) {
  FakeClock clock(1000);
  FramePacer pacer;
  pacer.waitForTurn();  // the next turn is at 1016
  clock.set(1003);
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 1016u);
}

// A wait cut short (input arrived) lets the frame go at once; the next one waits a whole period
// after it, so the frames are held to the rate all the same.
TEST(FramePacer, AWaitCutShortLetsTheFrameGoAndTheNextWaitsAPeriodAfterIt) {
  FakeClock clock(0);
  FramePacer pacer;
  std::vector<std::uint32_t> waits;
  pacer.setWait([&](std::uint32_t ms) {
    waits.push_back(ms);
    clock.advance(ms / 2);
  });
  pacer.waitForTurn();
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 8u);
  pacer.waitForTurn();
  EXPECT_EQ(waits, (std::vector<std::uint32_t>{16, 16}));
}

TEST(FramePacer, EndedSleepsLetEveryFrameGoAtOnce) {
  FakeClock clock(0);
  FramePacer pacer;
  pacer.waitForTurn();
  platform::endSleeps();
  pacer.waitForTurn();
  pacer.waitForTurn();
  EXPECT_EQ(clock.now(), 0u);
}

TEST(FrameRateCap, VerticalSyncAtSixtyOrBelowOnlyNeedsTheSafetyNet) {
  struct Case {
    bool vsync;
    std::int32_t refreshRate;
    std::int32_t cap;
  };
  const Case cases[] = {
      {true, 60, platform::kVsyncSafetyFrameRate}, {true, 59, platform::kVsyncSafetyFrameRate},
      {true, 0, platform::kVsyncSafetyFrameRate},  {true, 75, platform::kGameFrameRate},
      {true, 144, platform::kGameFrameRate},       {false, 60, platform::kGameFrameRate},
      {false, 0, platform::kGameFrameRate}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::frameRateCap(c.vsync, c.refreshRate), c.cap)
        << c.vsync << " " << c.refreshRate;
  }
}

}  // namespace
