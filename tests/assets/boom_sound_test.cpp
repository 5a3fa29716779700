// "Boom.wav", the explosion of extended play, as the art tool makes it for the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "tests/assets/picture_probe.h"
#include "tests/assets/wave_probe.h"
#include "tools/assets/boom_sound.h"
#include "tools/assets/laser_sound.h"

namespace {

const std::filesystem::path kData = ZANDOR_DATA_DIR;

std::vector<std::uint8_t> samplesOf(const std::vector<std::uint8_t>& wave) {
  if (wave.size() < 44) {
    return {};
  }
  const std::uint32_t size = littleendian::read32(wave.data() + 40);
  if (44u + size > wave.size()) {
    return {};
  }
  return std::vector<std::uint8_t>(wave.begin() + 44, wave.begin() + 44 + size);
}

// How strongly a stretch repeats itself: the best normalised autocorrelation at a lag past its
// first fall below zero. Near 1 for a tone, near 0 for noise, however its colour.
double periodicity(const std::vector<std::uint8_t>& samples, std::size_t from) {
  constexpr std::size_t kWindow = 600;
  constexpr std::size_t kLongestLag = 300;
  const auto at = [&](std::size_t i) { return static_cast<double>(samples[i]) - 128.0; };
  const auto correlation = [&](std::size_t lag) {
    double product = 0;
    double first = 0;
    double second = 0;
    for (std::size_t i = from; i < from + kWindow; ++i) {
      product += at(i) * at(i + lag);
      first += at(i) * at(i);
      second += at(i + lag) * at(i + lag);
    }
    return first > 0 && second > 0 ? product / std::sqrt(first * second) : 0.0;
  };
  std::size_t lag = 1;
  while (lag < kLongestLag && correlation(lag) > 0) {
    ++lag;
  }
  double best = -1;
  for (; lag < kLongestLag; ++lag) {
    best = std::max(best, correlation(lag));
  }
  return best;
}

double meanLoudness(const std::vector<std::uint8_t>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    sum += std::abs(static_cast<int>(samples[i]) - 128);
  }
  return sum / static_cast<double>(to - from);
}

TEST(BoomSound, IsAPcmWaveTheGameReadsAsItsOtherSound) {
  const std::vector<std::uint8_t> wave = testsupport::readBytes(kData / "Boom.wav");
  ASSERT_NO_FATAL_FAILURE(testsupport::expectGameWaveHeader(wave));
  EXPECT_EQ(samplesOf(wave), assets::explosionBoom());
}

TEST(BoomSound, IsAShortLoudBlastThatDiesAwayWithoutClipping) {
  const std::vector<std::uint8_t> boom = assets::explosionBoom();
  // Longer than the laser's quarter second, short enough for a burst of hits.
  EXPECT_GE(boom.size(), 22050u / 2);
  EXPECT_LE(boom.size(), 22050u * 8 / 10);
  EXPECT_GT(*std::min_element(boom.begin(), boom.end()), 0);
  EXPECT_LT(*std::max_element(boom.begin(), boom.end()), 255);
  EXPECT_GT(
      *std::max_element(boom.begin(), boom.end()) - *std::min_element(boom.begin(), boom.end()),
      150);
  EXPECT_EQ(boom.back(), 128);
  // Loudest at the blast and fading: each quarter quieter than the one before.
  const std::size_t quarter = boom.size() / 4;
  for (std::size_t q = 1; q < 4; ++q) {
    EXPECT_LT(meanLoudness(boom, q * quarter, (q + 1) * quarter),
              meanLoudness(boom, (q - 1) * quarter, q * quarter))
        << "quarter " << q;
  }
}

TEST(BoomSound, IsNoiseWhereTheLaserIsATone) {
  const std::vector<std::uint8_t> boom = assets::explosionBoom();
  const std::vector<std::uint8_t> laser = assets::laserZap();
  for (const double seconds : {0.05, 0.1, 0.15}) {
    const auto from = static_cast<std::size_t>(seconds * 22050);
    EXPECT_GT(periodicity(laser, from), 0.6) << seconds << " s";
    EXPECT_LT(periodicity(boom, from), 0.4) << seconds << " s";
  }
  EXPECT_FALSE(std::equal(laser.begin(), laser.begin() + 200, boom.begin()));
}

}  // namespace
