#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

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
