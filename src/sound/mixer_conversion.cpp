#include "sound/mixer_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <numeric>

#include "platform/audio_output.h"
#include "platform/little_endian.h"

namespace {

constexpr auto kMixerRate = static_cast<std::uint64_t>(platform::kSampleRate);
// The filter's zero crossings on each side of its centre: more give a steeper edge at the cost
// of more work per sample.
constexpr double kZeroCrossings = 16.0;
// The cut-off as a share of the lower of the two half rates, leaving room for the window's
// transition band below the half rate.
constexpr double kCutOffShare = 0.85;
// Entries of the kernel's table per frame of distance.
constexpr double kKernelSteps = 256.0;
// The most taps kept in the table of rows, 16 MiB: a rate of an unusual divisor with the mixer's
// makes each sample's row as it goes instead.
constexpr std::uint64_t kMostTableEntries = 1 << 22;
// Frames read before those behind every window are dropped, so that dropping costs little.
constexpr std::size_t kDropAfter = 1 << 16;
constexpr float kFullScale8 = 128.0f;
constexpr float kFullScale16 = 32768.0f;
constexpr float kFullScale24 = 8388608.0f;
constexpr float kFullScale32 = 2147483648.0f;

float sample24(const std::uint8_t* bytes) {
  std::int32_t value = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
  if ((value & 0x800000) != 0) {
    value -= 0x1000000;
  }
  return static_cast<float>(value) / kFullScale24;
}

// NaN is silence; anything past full scale is full scale.
float floatSample(const std::uint8_t* bytes) {
  const std::uint32_t bits = littleendian::read32(bytes);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

// The sum of the products, in independent lanes that the compiler keeps in one vector register;
// taps is even, as every row's count is.
float dotProduct(const float* frames, const float* row, std::size_t taps) {
  constexpr std::size_t kLanes = 4;
  std::array<float, kLanes> sums{};
  std::size_t tap = 0;
  for (; tap + kLanes <= taps; tap += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      sums[lane] += frames[tap + lane] * row[tap + lane];
    }
  }
  for (; tap < taps; ++tap) {
    sums[0] += frames[tap] * row[tap];
  }
  return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// Blackman's window over -1 to 1.
double window(double x) {
  return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos(2.0 * std::numbers::pi * x);
}

}  // namespace

MixerConversion::MixerConversion(const WaveFormat& format, std::uint64_t frameCount)
    : format_(format), outputCount_(outputCount(format, frameCount)) {
  if (format_.rate != kMixerRate) {
    makeKernel();
  }
}

std::uint64_t MixerConversion::outputCount(const WaveFormat& format, std::uint64_t frameCount) {
  // Sample n stands at frame n × rate / mixer rate; every one before the last frame is made.
  return (frameCount * kMixerRate + format.rate - 1) / format.rate;
}

bool MixerConversion::allocate() {
  const auto bytes = static_cast<std::size_t>(std::max<std::uint64_t>(outputCount_, 1));
  output_.reset(new (std::nothrow) std::uint8_t[bytes]);
  return output_ != nullptr;
}

float MixerConversion::decodeFrame(const std::uint8_t* frame) const {
  const std::uint32_t bytes = format_.bits / 8;
  float sum = 0.0f;
  for (std::uint32_t channel = 0; channel < format_.channels; ++channel) {
    const std::uint8_t* at = frame + channel * bytes;
    if (format_.encoding == WaveFormat::Encoding::Float) {
      sum += floatSample(at);
      continue;
    }
    switch (format_.bits) {
      case 8:
        sum += (static_cast<float>(at[0]) - kFullScale8) / kFullScale8;
        break;
      case 16:
        sum +=
            static_cast<float>(static_cast<std::int16_t>(littleendian::read16(at))) / kFullScale16;
        break;
      case 24:
        sum += sample24(at);
        break;
      default:
        sum += static_cast<float>(littleendian::readSigned32(at)) / kFullScale32;
        break;
    }
  }
  return sum / static_cast<float>(format_.channels);
}

void MixerConversion::makeKernel() {
  // In cycles per frame of the file: below both its half rate and the mixer's.
  const double ratio = static_cast<double>(kMixerRate) / format_.rate;
  const double cutOff = 0.5 * std::min(1.0, ratio) * kCutOffShare;
  const double reach = kZeroCrossings / (2.0 * cutOff);
  const auto entries = static_cast<std::size_t>(std::ceil(reach * kKernelSteps)) + 1;
  kernel_.resize(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    const double distance = static_cast<double>(i) / kKernelSteps;
    const double phase = 2.0 * cutOff * distance;
    const double sinc =
        i == 0 ? 1.0 : std::sin(std::numbers::pi * phase) / (std::numbers::pi * phase);
    kernel_[i] = static_cast<float>(2.0 * cutOff * sinc * window(std::min(distance / reach, 1.0)));
  }
  // A sample centred between frames c and c + 1 reads the frames from c - reach_ on, taps_ of
  // them, so that every frame the kernel reaches is among them.
  reach_ = static_cast<std::int64_t>(std::ceil(reach));
  taps_ = static_cast<std::size_t>(2 * reach_ + 2);
  // The samples fall on as many places between two frames as the mixer's rate over the common
  // divisor of the rates: each place's row of taps is made once, where the rows fit in memory
  // and the sound has samples enough to use them (a short sound at an unusual rate would spend
  // longer making rows it never reads than making each sample's row as it goes).
  phaseStep_ = std::gcd(std::uint64_t{format_.rate}, kMixerRate);
  const std::uint64_t phases = kMixerRate / phaseStep_;
  if (phases <= outputCount_ && phases * taps_ <= kMostTableEntries) {
    rows_.resize(static_cast<std::size_t>(phases) * taps_);
    for (std::uint64_t phase = 0; phase < phases; ++phase) {
      fillRow(phase * phaseStep_, rows_.data() + phase * taps_);
    }
  } else {
    scratch_.resize(taps_);
  }
  // Silence before the first frame, so that every window lies in the frames held.
  pending_.assign(static_cast<std::size_t>(reach_), 0.0f);
  pendingStart_ = -reach_;
}

float MixerConversion::kernelAt(double distance) const {
  const auto entry = static_cast<std::size_t>(std::abs(distance) * kKernelSteps + 0.5);
  return entry < kernel_.size() ? kernel_[entry] : 0.0f;
}

void MixerConversion::fillRow(std::uint64_t remainder, float* row) const {
  const double fraction = static_cast<double>(remainder) / kMixerRate;
  for (std::size_t tap = 0; tap < taps_; ++tap) {
    row[tap] = kernelAt(static_cast<double>(tap) - static_cast<double>(reach_) - fraction);
  }
}

void MixerConversion::feed(const std::uint8_t* frames, std::size_t frameCount) {
  for (std::size_t i = 0; i < frameCount; ++i) {
    pending_.push_back(decodeFrame(frames + i * format_.frameBytes));
  }
  produce();
}

void MixerConversion::produce() {
  const auto readEnd = pendingStart_ + static_cast<std::int64_t>(pending_.size());
  if (format_.rate == kMixerRate) {
    for (; produced_ < outputCount_ && static_cast<std::int64_t>(produced_) < readEnd;
         ++produced_) {
      put(pending_[static_cast<std::size_t>(static_cast<std::int64_t>(produced_) - pendingStart_)]);
    }
    pendingStart_ = readEnd;
    pending_.clear();
    return;
  }
  for (; produced_ < outputCount_; ++produced_) {
    // The sample's place in frames, whole and between two, in integers so that it never drifts.
    const std::uint64_t scaled = produced_ * format_.rate;
    const auto first = static_cast<std::int64_t>(scaled / kMixerRate) - reach_;
    if (first + static_cast<std::int64_t>(taps_) > readEnd) {
      break;
    }
    const std::uint64_t remainder = scaled % kMixerRate;
    const float* row = scratch_.data();
    if (rows_.empty()) {
      fillRow(remainder, scratch_.data());
    } else {
      row = rows_.data() + remainder / phaseStep_ * taps_;
    }
    const float* frames = pending_.data() + (first - pendingStart_);
    put(dotProduct(frames, row, taps_));
  }
  // What no later sample reaches goes, in large steps.
  const auto keepFrom = static_cast<std::int64_t>(produced_ * format_.rate / kMixerRate) - reach_;
  if (keepFrom - pendingStart_ > static_cast<std::int64_t>(kDropAfter)) {
    pending_.erase(pending_.begin(),
                   pending_.begin() + static_cast<std::ptrdiff_t>(keepFrom - pendingStart_));
    pendingStart_ = keepFrom;
  }
}

void MixerConversion::put(float level) {
  const float scaled = std::floor(level * kFullScale8 + 0.5f) + kFullScale8;
  output_[static_cast<std::size_t>(produced_)] =
      static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

std::unique_ptr<std::uint8_t[]> MixerConversion::finish() {
  // Silence after the last frame, for the windows of the last samples.
  pending_.resize(pending_.size() + taps_, 0.0f);
  produce();
  return std::move(output_);
}
