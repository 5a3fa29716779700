#include "world/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.h"

namespace {

// With a high of 32766 a draw uses one raw value and returns it unchanged (below 32767).
std::int32_t nextRaw(RandomSource& source) {
  return source.between(0, 32766);
}

TEST(RandomSource, SeedOneGivesTheKnownSequence) {
  RandomSource source;
  source.seed(1);
  const std::vector<std::int32_t> expected = {41, 18467, 6334, 26500, 19169};
  for (std::int32_t value : expected) {
    EXPECT_EQ(nextRaw(source), value);
  }
  EXPECT_EQ(source.getDrawCount(), 5);
}

TEST(RandomSource, HighOf32767OrMoreJoinsTwoRawValues) {
  RandomSource source;
  source.seed(1);
  // 41 gives bits 15 to 29, 18467 bits 0 to 14.
  EXPECT_EQ(source.between(0, (1 << 30) - 1), 41 * 32768 + 18467);
  EXPECT_EQ(nextRaw(source), 6334);

  source.seed(1);
  EXPECT_EQ(source.between(0, 32767), (41 * 32768 + 18467) % 32768);
  EXPECT_EQ(nextRaw(source), 6334);
  EXPECT_EQ(source.getDrawCount(), 2);
}

TEST(RandomSource, HighBelow32767UsesOneRawValue) {
  RandomSource source;
  source.seed(1);
  EXPECT_EQ(source.between(0, 32765), 41);
  EXPECT_EQ(nextRaw(source), 18467);
}

TEST(RandomSource, SingleValueRangeStillCountsAndUsesADraw) {
  RandomSource source;
  source.seed(1);
  EXPECT_EQ(source.between(5, 5), 5);
  EXPECT_EQ(source.getDrawCount(), 1);
  EXPECT_EQ(nextRaw(source), 18467);
}

TEST(RandomSource, NegativeLowShiftsTheRange) {
  RandomSource source;
  source.seed(1);
  EXPECT_EQ(source.between(-30, 30), -30 + 41 % 61);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 900; ++i) {
    const std::int32_t value = source.between(-30, 30);
    ASSERT_GE(value, -30);
    ASSERT_LE(value, 30);
    sawLow = sawLow || value == -30;
    sawHigh = sawHigh || value == 30;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
}

TEST(RandomSource, ConstructionSeedsFromThePlatformTime) {
  platform::FakeClock fake(1);
  RandomSource source;
  EXPECT_EQ(nextRaw(source), 41);
}

TEST(RandomSource, Every1001stDrawReseedsFromThePlatformTimeFirst) {
  platform::FakeClock fake(987654);
  RandomSource source;
  RandomSource twin;  // the same seed, never reseeded
  twin.seed(987654);

  for (int i = 0; i < 999; ++i) {
    ASSERT_EQ(nextRaw(source), nextRaw(twin));
  }
  fake.set(1);
  EXPECT_EQ(nextRaw(source), nextRaw(twin));  // the 1000th draw goes on with the old seed
  EXPECT_EQ(source.getDrawCount(), 1000);
  EXPECT_EQ(nextRaw(source), 41);  // the 1001st: reseeded with 1 before drawing
  EXPECT_EQ(source.getDrawCount(), 0);

  // The generator by hand from seed 1, past the 41 already drawn: the next 1000 draws go on
  // with it, since the reseeding draw itself is not counted.
  std::uint32_t state = 1;
  auto reference = [&state] {
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
  };
  reference();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(nextRaw(source), reference()) << i;
  }
  fake.set(1);
  EXPECT_EQ(nextRaw(source), 41);  // the 1001st after the reseeding draw
}

}  // namespace
