#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "tests/support/game_globals.h"

namespace {

using platform::HeadlessAudio;
using platform::LockedRegions;
using platform::LockResult;
using platform::SoundBuffer;
using platform::SoundDevice;
using Samples = std::vector<std::uint8_t>;

class AudioTest : public testsupport::GlobalsTest {
 protected:
  void SetUp() override {
    platform::setAudioOutput(&output);
    device = SoundDevice::create();
    ASSERT_NE(device, nullptr);
  }
  void TearDown() override { device.reset(); }

  std::unique_ptr<SoundBuffer> makeBuffer(const Samples& samples) {
    auto buffer = device->createBuffer(static_cast<std::uint32_t>(samples.size()));
    LockedRegions regions;
    EXPECT_EQ(buffer->lock(0, buffer->bytes(), regions), LockResult::Locked);
    std::memcpy(regions.first, samples.data(), regions.firstBytes);
    EXPECT_TRUE(buffer->unlock(regions));
    return buffer;
  }

  static std::uint32_t status(const SoundBuffer& buffer) {
    std::uint32_t bits = 0;
    EXPECT_TRUE(buffer.getStatus(bits));
    return bits;
  }
  static std::uint32_t position(const SoundBuffer& buffer) {
    std::uint32_t at = 0;
    EXPECT_TRUE(buffer.getCurrentPosition(at));
    return at;
  }

  HeadlessAudio output;
  std::unique_ptr<SoundDevice> device;
};

class AudioDevice : public testsupport::GlobalsTest {};

TEST_F(AudioDevice, OpensOnlyOnAnOutputThatStarts) {
  platform::setAudioOutput(nullptr);
  EXPECT_EQ(SoundDevice::create(), nullptr);

  HeadlessAudio missing(false);
  platform::setAudioOutput(&missing);
  EXPECT_EQ(SoundDevice::create(), nullptr);

  HeadlessAudio present;
  platform::setAudioOutput(&present);
  std::unique_ptr<SoundDevice> device = SoundDevice::create();
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(present.isRunning());
  platform::setAudioOutput(nullptr);
}

// An output that, like a sound card, takes the stream of whoever starts it last.
class LastStartWins : public platform::AudioOutput {
 public:
  bool start(platform::MixFunction mix) override {
    mix_ = std::move(mix);
    return true;
  }
  void stop() override {
    ++stops;
    mix_ = nullptr;
  }
  Samples pump(std::size_t count) {
    Samples out(count, platform::kSilence);
    if (mix_) {
      mix_(out.data(), count);
    }
    return out;
  }
  int stops = 0;

 private:
  platform::MixFunction mix_;
};

TEST_F(AudioDevice, ASecondDeviceLeavesTheFirstItsStream) {
  LastStartWins output;
  platform::setAudioOutput(&output);
  std::unique_ptr<SoundDevice> first = SoundDevice::create();
  ASSERT_NE(first, nullptr);
  std::unique_ptr<SoundBuffer> buffer = first->createBuffer(4);
  LockedRegions regions;
  ASSERT_EQ(buffer->lock(0, 4, regions), LockResult::Locked);
  std::memset(regions.first, 200, regions.firstBytes);
  ASSERT_TRUE(buffer->unlock(regions));
  buffer->play(true);

  EXPECT_EQ(SoundDevice::create(), nullptr);  // the output is busy
  EXPECT_EQ(output.pump(2), Samples(2, 200));
  EXPECT_EQ(output.stops, 0);
  buffer.reset();
  first.reset();
  EXPECT_EQ(output.stops, 1);
  EXPECT_NE(SoundDevice::create(), nullptr);  // free again once the first has gone
}

TEST_F(AudioDevice, ADeviceOutlivingItsOutputNeverCallsIt) {
  std::optional<LastStartWins> output(std::in_place);
  platform::setAudioOutput(&*output);
  std::unique_ptr<SoundDevice> device = SoundDevice::create();
  ASSERT_NE(device, nullptr);
  std::unique_ptr<SoundBuffer> buffer = device->createBuffer(4);
  platform::setAudioOutput(nullptr);
  output.reset();
  // A call into the output gone would run on a destroyed object.
  EXPECT_TRUE(buffer->play(false));
  buffer.reset();
  device.reset();
}

TEST_F(AudioTest, DestroyingTheDeviceStopsTheMixerFirst) {
  auto buffer = makeBuffer(Samples(8, 200));
  buffer->play(true);
  EXPECT_EQ(output.pump(2), Samples(2, 200));
  device.reset();
  EXPECT_FALSE(output.isRunning());
  EXPECT_EQ(output.pump(2), Samples(2, 128));
  // A buffer that outlives its device can still be handled.
  EXPECT_TRUE(buffer->stop());
}

TEST_F(AudioTest, TheMixerSumsAroundSilence) {
  auto a = makeBuffer({130, 200, 60, 228, 4});
  auto b = makeBuffer({140, 150, 170, 128, 128});
  a->play(false);
  b->play(false);
  // Up to the limiter's ceiling (128 + or - 124) the levels add up exactly; one sound alone
  // plays as it is.
  EXPECT_EQ(output.pump(7), (Samples{142, 222, 102, 228, 4, 128, 128}));
}

// Two loud sounds that meet would pass the ends of the range: they are turned down for a moment
// and never cut off, and the gain comes back once they have passed.
TEST_F(AudioTest, LoudSoundsThatMeetAreTurnedDownNotClipped) {
  constexpr std::size_t kLength = 2000;
  Samples wave(kLength);
  for (std::size_t i = 0; i < kLength; ++i) {
    // A square of 100 either side of silence, as loud as the game's sounds get.
    wave[i] = (i / 50) % 2 == 0 ? 228 : 28;
  }
  auto a = makeBuffer(wave);
  auto b = makeBuffer(wave);
  a->play(false);
  b->play(false);
  const Samples met = output.pump(kLength);
  const auto [low, high] = std::minmax_element(met.begin(), met.end());
  EXPECT_GE(*low, 128 - platform::kLimiterCeiling);
  EXPECT_LE(*high, 128 + platform::kLimiterCeiling);
  // Turned down, the square keeps its shape: the two halves of each cycle stay level and
  // mirror each other, where a cut would only flatten the tops.
  for (std::size_t i = 100; i + 100 < kLength; i += 100) {
    EXPECT_EQ(met[i + 10] - 128, 128 - met[i + 60]) << i;
  }
  // Once the gain is back, one sound alone is exact again.
  output.pump(platform::kSampleRate / 5);
  a->play(false);
  EXPECT_EQ(output.pump(kLength), wave);
}

// What the mixer must give for a set of buffers, worked out one sample at a time: each buffer's
// next sample centred on 0, summed without limit, then through the limiter, whose gain is
// carried from sample to sample and from one block to the next.
struct Voice {
  Samples data;
  bool looping;
  std::size_t position = 0;
  bool playing = true;
};

Samples referenceMix(std::vector<Voice>& voices, std::size_t count, std::int32_t& gain) {
  Samples out(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t sum = 0;
    for (Voice& voice : voices) {
      if (!voice.playing) {
        continue;
      }
      sum += voice.data[voice.position] - 128;
      if (++voice.position == voice.data.size()) {
        voice.position = 0;
        voice.playing = voice.looping;
      }
    }
    // The gain comes back a step, and where the sum at that gain would pass the ceiling, it is
    // set to put the sum on the ceiling.
    gain = std::min(platform::kUnityGain, gain + platform::kLimiterRelease);
    const std::int64_t size = std::abs(sum);
    if (size * gain > std::int64_t{platform::kLimiterCeiling} * platform::kUnityGain) {
      gain = static_cast<std::int32_t>(std::int64_t{platform::kLimiterCeiling} *
                                       platform::kUnityGain / size);
    }
    const std::int64_t swing = size * gain / platform::kUnityGain;
    out[i] = static_cast<std::uint8_t>(128 + (sum < 0 ? -swing : swing));
  }
  return out;
}

TEST_F(AudioTest, TheMixerMatchesASampleBySampleSumForAnyNumberOfBuffers) {
  // Lengths shorter and longer than a block, once and looping, and more buffers than a narrow
  // sum can hold.
  for (const std::size_t voiceCount : {1u, 2u, 3u, 4u, 5u, 7u, 9u, 300u}) {
    std::vector<Voice> voices;
    std::vector<std::unique_ptr<SoundBuffer>> buffers;
    std::uint32_t noise = 12345;
    for (std::size_t v = 0; v < voiceCount; ++v) {
      Samples data(5 + (v * 37) % 150);
      for (std::uint8_t& sample : data) {
        noise = noise * 1103515245u + 12345u;
        // With many buffers, extreme samples, so that the sums reach and pass the limits; all
        // loud past 256 buffers, whose sum no longer fits 16 bits.
        const bool loud = v % 2 == 0 || voiceCount > 256;
        const std::uint32_t extreme = loud ? 255 - (noise >> 28) : noise >> 28;
        sample = static_cast<std::uint8_t>(voiceCount < 4 ? noise >> 24 : extreme);
      }
      voices.push_back(Voice{data, v % 3 == 1});
      buffers.push_back(makeBuffer(data));
      buffers.back()->play(v % 3 == 1);
    }
    std::int32_t gain = platform::kUnityGain;
    for (const std::size_t block : {64u, 1u, 100u, 64u, 512u}) {
      EXPECT_EQ(output.pump(block), referenceMix(voices, block, gain))
          << voiceCount << " " << block;
    }
    // Silence lets the gain come back, for the next round as for the reference.
    buffers.clear();
    output.pump(platform::kSampleRate);
  }
}

TEST_F(AudioTest, OnlyPlayingBuffersAreMixedAndEachOnce) {
  auto a = makeBuffer(Samples(8, 138));
  auto b = makeBuffer(Samples(8, 133));
  a->play(true);
  a->play(false);  // a second play changes the mode only
  b->play(true);
  EXPECT_EQ(output.pump(2), Samples(2, 143));
  b.reset();  // a buffer destroyed while it plays leaves the mix
  EXPECT_EQ(output.pump(2), Samples(2, 138));
  a->stop();
  EXPECT_EQ(output.pump(2), Samples(2, 128));
  a->play(true);
  device->loseBuffers();
  EXPECT_EQ(output.pump(2), Samples(2, 128));
  a->restore();
  a->play(false);
  EXPECT_EQ(output.pump(2), Samples(2, 128));  // restored memory holds silence
  EXPECT_EQ(status(*a), platform::kStatusPlaying);
}

TEST_F(AudioTest, APlayOnceStopsAtTheEndAndRewinds) {
  auto buffer = makeBuffer({11, 12, 13, 14});
  ASSERT_TRUE(buffer->play(false));
  EXPECT_EQ(status(*buffer), platform::kStatusPlaying);
  EXPECT_EQ(output.pump(6), (Samples{11, 12, 13, 14, 128, 128}));
  EXPECT_EQ(status(*buffer), 0u);
  EXPECT_EQ(position(*buffer), 0u);
  buffer->play(false);
  EXPECT_EQ(output.pump(2), (Samples{11, 12}));
}

TEST_F(AudioTest, ALoopPlaysOnAcrossItsEnd) {
  auto buffer = makeBuffer({11, 12, 13});
  buffer->play(true);
  EXPECT_EQ(status(*buffer), platform::kStatusPlaying | platform::kStatusLooping);
  EXPECT_EQ(output.pump(7), (Samples{11, 12, 13, 11, 12, 13, 11}));
  EXPECT_EQ(position(*buffer), 1u);
}

TEST_F(AudioTest, StopKeepsThePositionAndSettingItRewinds) {
  auto buffer = makeBuffer({11, 12, 13, 14, 15});
  buffer->play(false);
  output.pump(2);
  ASSERT_TRUE(buffer->stop());
  EXPECT_EQ(status(*buffer), 0u);
  EXPECT_EQ(position(*buffer), 2u);
  EXPECT_EQ(output.pump(2), Samples(2, 128));
  buffer->play(false);
  EXPECT_EQ(output.pump(1), Samples{13});
  buffer->stop();
  ASSERT_TRUE(buffer->setCurrentPosition(0));
  EXPECT_FALSE(buffer->setCurrentPosition(5));
  buffer->play(false);
  EXPECT_EQ(output.pump(1), Samples{11});
}

TEST_F(AudioTest, DuplicatesShareTheSamplesButNotThePosition) {
  auto original = makeBuffer({130, 131, 132, 133});
  auto copy = device->duplicate(*original);
  ASSERT_NE(copy, nullptr);
  original->play(false);
  output.pump(2);
  copy->play(false);
  // 132 + 130 and 133 + 131 around 128, then the copy alone.
  EXPECT_EQ(output.pump(4), (Samples{134, 136, 132, 133}));

  LockedRegions regions;
  ASSERT_EQ(original->lock(0, 4, regions), LockResult::Locked);
  std::memset(regions.first, 150, regions.firstBytes);
  ASSERT_TRUE(original->unlock(regions));
  copy->play(false);
  EXPECT_EQ(output.pump(1), Samples{150});
}

TEST_F(AudioTest, ALockWrapsRoundAndWritesAtUnlock) {
  auto buffer = makeBuffer({11, 12, 13, 14, 15});
  LockedRegions regions;
  ASSERT_EQ(buffer->lock(3, 4, regions), LockResult::Locked);
  ASSERT_EQ(regions.firstBytes, 2u);
  ASSERT_NE(regions.second, nullptr);
  ASSERT_EQ(regions.secondBytes, 2u);
  EXPECT_EQ(regions.first[0], 14);
  EXPECT_EQ(regions.second[1], 12);
  regions.first[0] = regions.first[1] = 19;
  regions.second[0] = regions.second[1] = 18;
  LockedRegions again;
  EXPECT_EQ(buffer->lock(0, 1, again), LockResult::Failed);

  buffer->play(false);
  EXPECT_EQ(output.pump(1), Samples{11});
  EXPECT_FALSE(buffer->unlock(LockedRegions{}));
  ASSERT_TRUE(buffer->unlock(regions));
  EXPECT_EQ(output.pump(4), (Samples{18, 13, 19, 19}));
  EXPECT_EQ(buffer->lock(0, 6, regions), LockResult::Failed);
  EXPECT_EQ(buffer->lock(5, 1, regions), LockResult::Failed);
}

TEST_F(AudioTest, LostMemoryStopsThePlayUntilRestoredAsSilence) {
  auto buffer = makeBuffer({11, 12, 13, 14});
  buffer->play(true);
  device->loseBuffers();
  EXPECT_EQ(status(*buffer), platform::kStatusBufferLost);
  EXPECT_EQ(output.pump(2), Samples(2, 128));
  EXPECT_FALSE(buffer->play(false));
  LockedRegions regions;
  EXPECT_EQ(buffer->lock(0, 4, regions), LockResult::Lost);

  ASSERT_TRUE(buffer->restore());
  EXPECT_EQ(status(*buffer), 0u);
  ASSERT_EQ(buffer->lock(0, 4, regions), LockResult::Locked);
  EXPECT_EQ(Samples(regions.first, regions.first + 4), Samples(4, 128));
  EXPECT_TRUE(buffer->unlock(regions));
  EXPECT_TRUE(buffer->play(false));
}

TEST_F(AudioTest, InjectedFaultsFailTheCallTheyName) {
  platform::setAudioFaults(
      {.failCreation = 2, .failDuplication = 1, .failLock = 0, .loseAtLock = 0});
  auto first = device->createBuffer(4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(device->createBuffer(4), nullptr);
  EXPECT_NE(device->createBuffer(4), nullptr);
  EXPECT_EQ(device->duplicate(*first), nullptr);
  EXPECT_NE(device->duplicate(*first), nullptr);
  EXPECT_EQ(device->createBuffer(0), nullptr);
}

TEST_F(AudioTest, BuffersCanBeHandledWhileTheMixerRunsElsewhere) {
  constexpr int kRounds = 300;
  auto shared = makeBuffer(Samples(64, 129));
  bool inRange = true;
  std::thread mixer([&] {
    for (int i = 0; i < kRounds; ++i) {
      for (std::uint8_t sample : output.pump(32)) {
        // At most the shared buffer and one duplicate sound at once.
        inRange = inRange && sample >= 128 && sample <= 130;
      }
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    shared->play(i % 2 == 0);
    auto copy = device->duplicate(*shared);
    copy->play(false);
    std::uint32_t bits = 0;
    copy->getStatus(bits);
    if (i % 3 == 0) {
      shared->stop();
      shared->setCurrentPosition(0);
    }
  }
  mixer.join();
  EXPECT_TRUE(inRange);
}

}  // namespace
