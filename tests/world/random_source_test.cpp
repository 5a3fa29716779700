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

// The raw values that a seed gives, taken two per draw (the joining rule), so that the twin
// drawing them never comes to a reseed of its own.
std::vector<std::int32_t> rawValues(std::uint32_t seed, std::size_t count) {
  RandomSource twin;
  twin.seed(seed);
  std::vector<std::int32_t> raws;
  while (raws.size() < count) {
    const std::int32_t joined = twin.between(0, (1 << 30) - 1);
    raws.push_back(joined >> 15);
    raws.push_back(joined & 0x7FFF);
  }
  raws.resize(count);
  return raws;
}

// The platform time moves on while the draws are made, so a reseed one draw early or late would
// draw from another seed.
TEST(RandomSource, Every1001stDrawReseedsFromThePlatformTimeFirst) {
  platform::FakeClock fake(987654);
  RandomSource source;
  const std::vector<std::int32_t> fromStart = rawValues(987654, 1000);
  const std::vector<std::int32_t> fromFive = rawValues(5, 1001);
  const std::vector<std::int32_t> fromNine = rawValues(9, 1);
  ASSERT_NE(fromFive[1000], fromNine[0]);  // the seeds are told apart where it counts
  fake.set(5);
  for (std::size_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(nextRaw(source), fromStart[i]) << i;
  }
  EXPECT_EQ(source.getDrawCount(), 1000);

  // The 1001st reseeds with 5 before it draws, and is not counted; the next 1000 go on from 5,
  // and the one after them reseeds again, now with 9.
  EXPECT_EQ(nextRaw(source), fromFive[0]);
  EXPECT_EQ(source.getDrawCount(), 0);
  fake.set(9);
  for (std::size_t i = 1; i <= 1000; ++i) {
    ASSERT_EQ(nextRaw(source), fromFive[i]) << i;
  }
  EXPECT_EQ(source.getDrawCount(), 1000);
  EXPECT_EQ(nextRaw(source), fromNine[0]);
}

}  // namespace
