// The sounds of extended play's raiders, power-ups and panic bomb as the art tool makes them, and
// the integer building blocks they are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/game_sounds.h"
#include "tests/assets/picture_probe.h"
#include "tests/assets/wave_probe.h"
#include "tools/assets/laser_sound.h"
#include "tools/assets/raider_sounds.h"
#include "tools/assets/synth.h"

namespace {

const std::filesystem::path kData = ZANDOR_DATA_DIR;

struct Effect {
  const char* file;
  std::vector<std::uint8_t> (*make)();
  int minMilliseconds;
  int maxMilliseconds;
};

const Effect kEffects[] = {
    {"HunterDown.wav", assets::hunterDown, 200, 600},
    {"BomberDown.wav", assets::bomberDown, 400, 1200},
    {"SplitterDown.wav", assets::splitterDown, 200, 700},
    {"SplinterDown.wav", assets::splinterDown, 60, 300},
    {"BossHit.wav", assets::bossHit, 100, 500},
    {"BossDown.wav", assets::bossDown, 1000, 4000},
    {"PowerUp.wav", assets::powerUpCaught, 150, 600},
    {"PanicBomb.wav", assets::panicBomb, 600, 2000},
};

int swing(const std::vector<std::uint8_t>& samples) {
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  return std::max(128 - *low, *high - 128);
}

TEST(RaiderSounds, EachFileIsItsSoundAsTheGameReadsIt) {
  for (const Effect& effect : kEffects) {
    SCOPED_TRACE(effect.file);
    const std::vector<std::uint8_t> wave = testsupport::readBytes(kData / effect.file);
    ASSERT_NO_FATAL_FAILURE(testsupport::expectGameWaveHeader(wave));
    const std::vector<std::uint8_t> samples = effect.make();
    ASSERT_EQ(wave.size(), 44 + samples.size() + samples.size() % 2);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), wave.begin() + 44));
  }
}

// Heard over the music and as loud as a shot at most, starting and ending at silence so that
// neither its start nor a cut clicks, and never at the ends of the 8-bit range.
TEST(RaiderSounds, EachIsShortLoudEnoughAndNeverClips) {
  const int laser = swing(assets::laserZap());
  for (const Effect& effect : kEffects) {
    SCOPED_TRACE(effect.file);
    const std::vector<std::uint8_t> samples = effect.make();
    ASSERT_FALSE(samples.empty());
    const int milliseconds = static_cast<int>(samples.size() * 1000 / assets::kSampleRate);
    EXPECT_GE(milliseconds, effect.minMilliseconds);
    EXPECT_LE(milliseconds, effect.maxMilliseconds);
    EXPECT_GE(swing(samples), 40);
    EXPECT_LE(swing(samples), laser + 2);
    EXPECT_EQ(samples.front(), 128);
    EXPECT_EQ(samples.back(), 128);
    EXPECT_EQ(std::count_if(samples.begin(), samples.end(),
                            [](std::uint8_t s) { return s <= 1 || s >= 254; }),
              0);
  }
}

TEST(RaiderSounds, EachKindSoundsItsOwnAndTheGamePlaysEachFromExtendedPlay) {
  std::vector<std::vector<std::uint8_t>> seen;
  for (const Effect& effect : kEffects) {
    const std::vector<std::uint8_t> samples = effect.make();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), samples), 0)
        << effect.file << " repeats another sound";
    seen.push_back(samples);
    const auto row = std::find_if(kGameSounds.begin(), kGameSounds.end(), [&](const GameSound& s) {
      return s.file == std::string(effect.file);
    });
    ASSERT_NE(row, kGameSounds.end()) << effect.file << " is in no row of the game's sounds";
    EXPECT_EQ(row->heard, HeardIn::ExtendedPlay) << effect.file;
    EXPECT_EQ(row->set, kBoomSet) << effect.file;
  }
}

// The building blocks against the floating point they stand in for.
TEST(Synth, BlocksFollowTheCurvesTheyStandFor) {
  using namespace assets::synth;
  const double pi = 3.14159265358979;
  for (std::uint32_t k = 0; k < 256; ++k) {
    const std::uint32_t phase = k << 24 | k << 8;
    const double turn = phase / 4294967296.0;
    EXPECT_NEAR(sine(phase), kUnit * std::sin(2 * pi * turn), kUnit * 0.002) << k;
    EXPECT_NEAR(triangle(phase), kUnit * (2 / pi) * std::asin(std::sin(2 * pi * turn)), 8) << k;
  }
  for (int i = 0; i < 4000; i += 37) {
    EXPECT_NEAR(fall(i, 500), kUnit * std::pow(0.5, i / 500.0), kUnit * 0.045) << i;
  }
  // The soft clip keeps its sign, grows with its input and stays inside full scale.
  int last = softClip(-3 * kUnit);
  EXPECT_GE(last, -kUnit);
  for (int x = -3 * kUnit; x <= 3 * kUnit; x += 997) {
    const int clipped = softClip(x);
    EXPECT_GE(clipped, last);
    EXPECT_EQ(clipped < 0, x < 0);
    last = clipped;
  }
  EXPECT_LE(last, kUnit);
  EXPECT_EQ(toSample(kUnit, 100), 228);
  EXPECT_EQ(toSample(-kUnit, 200), 1);
  // A second of 440 Hz comes round 440 times, short by under a step's rounding a sample.
  const std::uint64_t second = std::uint64_t{phaseStep(440000)} * assets::kSampleRate;
  EXPECT_LE((std::uint64_t{440} << 32) - second, std::uint64_t{assets::kSampleRate});
}

}  // namespace
