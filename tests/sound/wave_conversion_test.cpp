// Wave files in the formats players and tools write, read as the mixer's 8-bit mono samples at
// its rate: what they sound like must survive (pitch, loudness, silence), and what lies above the
// mixer's half rate must not fold back into what is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "sound/wave_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"

namespace {

using namespace wavebuilder;

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr double kSeconds = 0.25;

// One sample of level (-1 to 1) in the file's encoding.
std::string encode(double level, std::uint16_t tag, std::uint16_t bits) {
  if (tag == kFloat) {
    return le32(std::bit_cast<std::uint32_t>(static_cast<float>(level)));
  }
  const double full = std::ldexp(1.0, bits - 1);
  const auto value =
      static_cast<std::int64_t>(std::clamp(std::floor(level * full + 0.5), -full, full - 1.0));
  if (bits == 8) {
    return std::string(1, static_cast<char>(value + 128));
  }
  std::string bytes = le32(static_cast<std::uint32_t>(value));
  bytes.resize(bits / 8);
  return bytes;
}

struct Tone {
  double frequency;
  double amplitude;
};

// A file of channels, each playing the tones given (a channel past the list is silent).
std::string toneFile(std::uint16_t tag, std::uint16_t bits, std::uint16_t channels,
                     std::uint32_t rate, const std::vector<Tone>& tones) {
  std::string samples;
  const auto frames = static_cast<std::uint32_t>(kSeconds * rate);
  for (std::uint32_t frame = 0; frame < frames; ++frame) {
    for (std::uint16_t channel = 0; channel < channels; ++channel) {
      double level = 0.0;
      if (channel < tones.size()) {
        level = tones[channel].amplitude *
                std::sin(2.0 * std::numbers::pi * tones[channel].frequency * frame / rate);
      }
      samples += encode(level, tag, bits);
    }
  }
  return riff("WAVE",
              chunk("fmt ", formatRecord(tag, channels, rate, bits)) + chunk("data", samples));
}

std::vector<std::uint8_t> readSamples(const std::string& file) {
  testsupport::TempDir dir;
  dir.write("Theme.wav", file);
  std::unique_ptr<std::uint8_t[]> data;
  const std::int32_t count = readWaveFile("Theme.wav", data);
  if (count <= 0) {
    return {};
  }
  return std::vector<std::uint8_t>(data.get(), data.get() + count);
}

// What is heard in the middle of a sound, away from its edges: its average level, its swing
// about that level, and the pitch its upward crossings of the level give.
struct Heard {
  double mean = 0.0;
  double rms = 0.0;
  double frequency = 0.0;
};

Heard listen(const std::vector<std::uint8_t>& samples) {
  const std::size_t edge = samples.size() / 8;
  const std::size_t count = samples.size() - 2 * edge;
  Heard heard;
  for (std::size_t i = edge; i < edge + count; ++i) {
    heard.mean += samples[i];
  }
  heard.mean /= static_cast<double>(count);
  std::int32_t crossings = 0;
  for (std::size_t i = edge; i < edge + count; ++i) {
    const double swing = samples[i] - heard.mean;
    heard.rms += swing * swing;
    if (i > edge && samples[i - 1] < heard.mean && samples[i] >= heard.mean) {
      ++crossings;
    }
  }
  heard.rms = std::sqrt(heard.rms / static_cast<double>(count));
  heard.frequency = crossings * platform::kSampleRate / static_cast<double>(count);
  return heard;
}

struct FormatCase {
  const char* name;
  std::uint16_t tag;
  std::uint16_t bits;
  std::uint16_t channels;
  std::uint32_t rate;
};

void PrintTo(const FormatCase& formatCase, std::ostream* out) {
  *out << formatCase.name;
}

class WaveConversion : public testing::TestWithParam<FormatCase> {};

// A 1 kHz tone at half scale in every channel is a 1 kHz tone at half scale in the mixer, as
// long as the file lasted: not noise read from the wrong width, nor faster or slower.
TEST_P(WaveConversion, KeepsPitchLoudnessAndLength) {
  const FormatCase& c = GetParam();
  const std::vector<Tone> tones(c.channels, Tone{1000.0, 0.5});
  const std::vector<std::uint8_t> samples =
      readSamples(toneFile(c.tag, c.bits, c.channels, c.rate, tones));
  const auto frames = static_cast<std::uint32_t>(kSeconds * c.rate);
  const auto expected = (std::uint64_t{frames} * platform::kSampleRate + c.rate - 1) / c.rate;
  ASSERT_EQ(samples.size(), expected);
  const Heard heard = listen(samples);
  EXPECT_NEAR(heard.mean, platform::kSilence, 0.6);
  EXPECT_NEAR(heard.rms, 0.5 * 128 / std::numbers::sqrt2, 1.5);
  EXPECT_NEAR(heard.frequency, 1000.0, 25.0);
}

INSTANTIATE_TEST_SUITE_P(
    WaveFile, WaveConversion,
    testing::Values(FormatCase{"Pcm16Stereo44100", kPcm, 16, 2, 44100},
                    FormatCase{"Pcm16Mono22050", kPcm, 16, 1, 22050},
                    FormatCase{"Pcm8Mono11025", kPcm, 8, 1, 11025},
                    FormatCase{"Pcm8Stereo22050", kPcm, 8, 2, 22050},
                    FormatCase{"Pcm24Stereo48000", kPcm, 24, 2, 48000},
                    FormatCase{"Pcm32Mono96000", kPcm, 32, 1, 96000},
                    FormatCase{"Float32Stereo48000", kFloat, 32, 2, 48000},
                    FormatCase{"Float32SixChannels44100", kFloat, 32, 6, 44100},
                    FormatCase{"Pcm16Mono8000", kPcm, 16, 1, 8000},
                    FormatCase{"Pcm16Stereo192000", kPcm, 16, 2, 192000},
                    // Rates of few common divisors with the mixer's: many rows of taps, and
                    // too many to keep.
                    FormatCase{"Pcm16Mono44057", kPcm, 16, 1, 44057},
                    FormatCase{"Pcm16Mono190003", kPcm, 16, 1, 190003}),
    [](const testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

// The channels are mixed down to one: opposite channels cancel, a lone one is heard at half its
// level.
TEST(WaveFileChannels, AreAveraged) {
  const Tone tone{1000.0, 0.5};
  const Tone opposite{1000.0, -0.5};
  EXPECT_LT(listen(readSamples(toneFile(kPcm, 16, 2, 44100, {tone, opposite}))).rms, 0.6);
  EXPECT_NEAR(listen(readSamples(toneFile(kPcm, 16, 2, 44100, {tone}))).rms,
              0.25 * 128 / std::numbers::sqrt2, 1.0);
}

// A tone above the mixer's half rate cannot be played; it is filtered out rather than heard as
// a lower tone folded back from it.
TEST(WaveFileRates, ATooHighToneIsFilteredOutNotFoldedBack) {
  for (const double frequency : {12500.0, 15000.0, 20000.0}) {
    const Heard heard = listen(readSamples(toneFile(kPcm, 16, 1, 44100, {{frequency, 0.5}})));
    EXPECT_LT(heard.rms, 1.0) << frequency;
  }
}

// Values past full scale in a float file are full scale, and NaN is silence.
TEST(WaveFileFloat, FullScaleIsTheMostAndNanIsSilence) {
  const std::string samples = encode(4.0, kFloat, 32) + encode(-4.0, kFloat, 32) +
                              le32(0x7FC00000u) + encode(0.0, kFloat, 32);
  const std::vector<std::uint8_t> read = readSamples(
      riff("WAVE", chunk("fmt ", formatRecord(kFloat, 1, 22050, 32)) + chunk("data", samples)));
  EXPECT_EQ(read, (std::vector<std::uint8_t>{255, 0, 128, 128}));
}

}  // namespace
