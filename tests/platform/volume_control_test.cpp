/*
 * Feeds blocks of unsigned 8-bit samples, where 128 is silence, through a volume ramp and checks
 * the scaled result. A new volume is reached gradually across the next block, so tests of a steady
 * level first run one block to settle. The last test puts the ramp between a mixing function and a
 * fake device.
 */
#include "platform/volume_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using platform::VolumeRamp;

std::vector<std::uint8_t> block(std::size_t count, std::uint8_t sample) {
  return std::vector<std::uint8_t>(count, sample);
}

TEST(VolumeRamp, FullVolumeLeavesTheSamplesAsMixed) {
  VolumeRamp ramp;
  std::vector<std::uint8_t> samples = {0, 1, 127, 128, 129, 200, 255};
  const auto mixed = samples;
  ramp.apply(samples.data(), samples.size());
  EXPECT_EQ(samples, mixed);
}

// Only the distance from 128 is scaled: 228 at volume 50 gives 128 + 100*50/100 = 178, and 238 at
// 10 gives 128 + 110*10/100 = 139. A volume of 150 acts like 100 and leaves 200 unchanged.
TEST(VolumeRamp, ASteadyVolumeScalesTheSwingAroundSilence) {
  struct Case {
    std::int32_t volume;
    std::uint8_t in;
    std::uint8_t out;
  };
  const Case cases[] = {{50, 228, 178}, {50, 28, 78},   {0, 255, 128}, {0, 0, 128},
                        {70, 128, 128}, {10, 238, 139}, {100, 3, 3},   {150, 200, 200}};
  for (const Case& c : cases) {
    VolumeRamp ramp;
    ramp.setVolume(c.volume);
    auto settle = block(256, 128);
    ramp.apply(settle.data(), settle.size());  // the glide to the new volume
    auto samples = block(64, c.in);
    ramp.apply(samples.data(), samples.size());
    EXPECT_EQ(samples, block(64, c.out)) << c.volume << " " << int{c.in};
  }
}

// A change glides over one block: the first samples are still near the old gain, the last one
// is at the new, and no step between neighbours is larger than the change spread over the block.
TEST(VolumeRamp, AChangeGlidesOverOneBlockWithNoClick) {
  for (const auto& [from, to] : {std::pair{100, 0}, {0, 100}, {70, 60}, {30, 90}}) {
    VolumeRamp ramp;
    ramp.setVolume(from);
    auto settle = block(256, 128);
    ramp.apply(settle.data(), settle.size());
    ramp.setVolume(to);
    auto samples = block(256, 255);
    ramp.apply(samples.data(), samples.size());
    const int swing = 127;
    EXPECT_NEAR(samples.front(), 128 + swing * from / 100, 1) << from << "->" << to;
    EXPECT_EQ(samples.back(), 128 + swing * to / 100) << from << "->" << to;
    // The bound is the whole change spread over 256 samples, plus 1 for rounding. From 100 to 0
    // that is 127*100/100/256 + 1 = 1, so neighbours may differ by a single level.
    const int largestStep = swing * std::abs(to - from) / 100 / 256 + 1;
    for (std::size_t i = 1; i < samples.size(); ++i) {
      EXPECT_LE(std::abs(samples[i] - samples[i - 1]), largestStep)
          << from << "->" << to << " at " << i;
    }
    auto after = block(16, 255);
    ramp.apply(after.data(), after.size());
    EXPECT_EQ(after, block(16, static_cast<std::uint8_t>(128 + swing * to / 100)));
  }
}

// Keeps the function it is given and plays nothing; the test acts as the audio device by calling
// mix_ itself.
class CountingOutput : public platform::AudioOutput {
 public:
  bool start(platform::MixFunction mix) override {
    mix_ = std::move(mix);
    return static_cast<bool>(mix_);
  }
  void stop() override { mix_ = nullptr; }
  platform::MixFunction mix_;
};

TEST(VolumeOutput, TheDeviceGetsTheMixScaledAndStopsWithIt) {
  CountingOutput device;
  platform::VolumeOutput output(device);
  ASSERT_TRUE(output.start([](std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = 255;
    }
  }));
  output.setVolume(0);
  std::vector<std::uint8_t> samples(256);
  device.mix_(samples.data(), samples.size());
  // The first block glides from full volume down to 0 and is not silent throughout. The mixer
  // writes 255 afresh on each call, so this second block shows the steady state: 128 everywhere.
  device.mix_(samples.data(), samples.size());
  EXPECT_EQ(samples, block(256, 128));
  output.stop();
  EXPECT_FALSE(device.mix_);
}

}  // namespace
