#include "platform/audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace platform {

std::uint8_t limitSample(std::int32_t sum, std::int32_t& gain) {
  if (gain < kUnityGain) {
    gain = std::min(kUnityGain, gain + kLimiterRelease);
  }
  const std::int64_t size = sum < 0 ? -std::int64_t{sum} : std::int64_t{sum};
  constexpr std::int64_t kCeilingAtUnity = std::int64_t{kLimiterCeiling} * kUnityGain;
  if (size * gain > kCeilingAtUnity) {
    gain = static_cast<std::int32_t>(kCeilingAtUnity / size);
  }
  const auto swing = static_cast<std::int32_t>(size * gain / kUnityGain);
  return static_cast<std::uint8_t>(kSilence + (sum < 0 ? -swing : swing));
}

namespace detail {

// The sample data that a buffer and its duplicates share.
struct SampleBlock {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t size = 0;
  bool lost = false;
};

// A run of one playing buffer's samples that lands at offset at of the block being mixed.
struct Span {
  const std::uint8_t* from;
  std::size_t at;
  std::size_t length;
};

// Full-block runs are summed this many at a time, so the partial sums stay in registers.
constexpr std::size_t kFusedRuns = 4;
// Up to this many playing buffers, every sum of samples centred on 0 fits 16 bits
// (256 x -128 = -32768), which lets the sums run twice as wide as 32-bit ones.
constexpr std::size_t kNarrowSumVoices = 256;

// The runs of N buffers that each cover the whole block, every sample centred on 0, added to
// what sum holds (or to nothing, when sum is null). Partial sums of at most kNarrowSumVoices
// samples fit a narrow Sum at every step, so each step is cast back to keep the loop narrow.
template <std::size_t N, typename Sum>
struct WholeRuns {
  std::array<const std::uint8_t*, N> from{};

  explicit WholeRuns(const Span* spans) {
    for (std::size_t k = 0; k < N; ++k) {
      from[k] = spans[k].from;
    }
  }
  Sum at(const Sum* sum, std::size_t i) const {
    Sum value = sum != nullptr ? sum[i] : Sum{0};
    for (std::size_t k = 0; k < N; ++k) {
      value = static_cast<Sum>(value + (from[k][i] - kSilence));
    }
    return value;
  }
};

// The arguments are plain pointers, not vectors, so that the loops know their stores move no
// storage and run vectorised.
template <std::size_t N, typename Sum>
void sumWholeRuns(Sum* sum, const Span* spans, std::size_t count, bool overwrite) {
  const WholeRuns<N, Sum> runs(spans);
  const Sum* base = overwrite ? nullptr : sum;
  for (std::size_t i = 0; i < count; ++i) {
    sum[i] = runs.at(base, i);
  }
}

// A sum inside the limiter's ceiling is the output level as it stands. Adding the silence level
// to a narrow sum of at most kNarrowSumVoices samples (at most 32512) still fits, so the step
// runs in the sum's own width.
template <typename Sum>
std::uint8_t levelOf(Sum value) {
  const auto level = static_cast<Sum>(value + kSilence);
  return static_cast<std::uint8_t>(std::clamp<Sum>(level, 0, 255));
}

// The last runs of a block go straight to the output, with the sum so far (null for none),
// while no sample passes the limiter's ceiling; false when one did, and the block must then be
// limited from its sum.
template <std::size_t N, typename Sum>
bool finishWholeRuns(std::uint8_t* out, const Sum* sum, const Span* spans, std::size_t count) {
  const WholeRuns<N, Sum> runs(spans);
  int beyond = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Sum value = runs.at(sum, i);
    beyond |=
        static_cast<int>(value > kLimiterCeiling) | static_cast<int>(value < -kLimiterCeiling);
    out[i] = levelOf(value);
  }
  return beyond == 0;
}

template <typename Sum>
void sumPartialRun(Sum* sum, const Span& span) {
  Sum* to = sum + span.at;
  for (std::size_t i = 0; i < span.length; ++i) {
    to[i] = static_cast<Sum>(to[i] + (span.from[i] - kSilence));
  }
}

template <typename Sum>
bool withinCeiling(const Sum* sum, std::size_t count) {
  int beyond = 0;
  for (std::size_t i = 0; i < count; ++i) {
    beyond |=
        static_cast<int>(sum[i] > kLimiterCeiling) | static_cast<int>(sum[i] < -kLimiterCeiling);
  }
  return beyond == 0;
}

// Everything the mixer reads, behind its one lock. Only the playing buffers are visited: each
// is on the playing list exactly while its playing flag is set.
struct MixerState {
  std::mutex mutex;
  std::vector<SoundBuffer*> voices;
  std::vector<SoundBuffer*> playing;
  std::vector<Span> spans;
  std::vector<Span> partial;
  std::vector<std::int16_t> narrowSum;
  std::vector<std::int32_t> wideSum;
  // The limiter's gain, kUnityGain while nothing is held down.
  std::int32_t gain = kUnityGain;

  void mix(std::uint8_t* out, std::size_t count) {
    const std::lock_guard<std::mutex> guard(mutex);
    const std::size_t voiceCount = playing.size();
    takeRuns(count);
    if (spans.empty()) {
      std::memset(out, kSilence, count);
      // Silence through the limiter only lets its gain come back.
      gain = static_cast<std::int32_t>(
          std::min<std::size_t>(kUnityGain, gain + std::size_t{kLimiterRelease} * count));
    } else if (voiceCount <= kNarrowSumVoices) {
      sumAndClamp(out, narrowSum, count);
    } else {
      sumAndClamp(out, wideSum, count);
    }
  }

  // Moves every playing buffer on by count samples, noting where its samples land; buffers that
  // came to their end leave the playing list.
  void takeRuns(std::size_t count) {
    spans.clear();
    std::size_t kept = 0;
    for (SoundBuffer* voice : playing) {
      if (voice->takeRuns(count, spans)) {
        playing[kept++] = voice;
      }
    }
    playing.resize(kept);
  }

  template <typename Sum>
  void sumAndClamp(std::uint8_t* out, std::vector<Sum>& sum, std::size_t count) {
    if (sum.size() < count) {
      sum.resize(count);
    }
    mixRuns(out, sum.data(), count);
  }

  // Runs that cover the whole block go first, fused in groups of up to kFusedRuns; the first
  // group writes the sum, so that it needs no clearing, and when no partial run follows, the
  // last group writes the output itself. With the game's four laser copies that is one pass.
  template <typename Sum>
  void mixRuns(std::uint8_t* out, Sum* total, std::size_t count) {
    partial.clear();
    std::size_t whole = 0;
    for (const Span& span : spans) {
      if (span.length == count) {
        spans[whole++] = span;
      } else {
        partial.push_back(span);
      }
    }
    if (whole == 0) {
      std::fill_n(total, count, Sum{0});
    }
    const Sum* sumSoFar = nullptr;
    std::size_t k = 0;
    while (k < whole) {
      const std::size_t group = std::min(whole - k, kFusedRuns);
      if (k + group == whole && partial.empty() && gain == kUnityGain &&
          finishGroup(out, sumSoFar, &spans[k], group, count)) {
        return;
      }
      sumGroup(total, sumSoFar != nullptr, &spans[k], group, count);
      sumSoFar = total;
      k += group;
    }
    for (const Span& span : partial) {
      sumPartialRun(total, span);
    }
    limitInto(out, total, count);
  }

  // While the limiter holds nothing down and no sum passes its ceiling, every level stands as it
  // is; otherwise each sample goes through it in turn.
  template <typename Sum>
  void limitInto(std::uint8_t* out, const Sum* sum, std::size_t count) {
    if (gain == kUnityGain && withinCeiling(sum, count)) {
      for (std::size_t i = 0; i < count; ++i) {
        out[i] = levelOf(sum[i]);
      }
      return;
    }
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = limitSample(sum[i], gain);
    }
  }

  static_assert(kFusedRuns == 4, "sumGroup and finishGroup name every group size");

  template <typename Sum>
  static void sumGroup(Sum* total, bool add, const Span* group, std::size_t size,
                       std::size_t count) {
    switch (size) {
      case 4:
        return sumWholeRuns<4>(total, group, count, !add);
      case 3:
        return sumWholeRuns<3>(total, group, count, !add);
      case 2:
        return sumWholeRuns<2>(total, group, count, !add);
      default:
        return sumWholeRuns<1>(total, group, count, !add);
    }
  }

  template <typename Sum>
  static bool finishGroup(std::uint8_t* out, const Sum* sumSoFar, const Span* group,
                          std::size_t size, std::size_t count) {
    switch (size) {
      case 4:
        return finishWholeRuns<4>(out, sumSoFar, group, count);
      case 3:
        return finishWholeRuns<3>(out, sumSoFar, group, count);
      case 2:
        return finishWholeRuns<2>(out, sumSoFar, group, count);
      default:
        return finishWholeRuns<1>(out, sumSoFar, group, count);
    }
  }
};

}  // namespace detail

namespace {

AudioFaults faultPlan;
AudioFaults faultCalls;

// Counts one call of a kind and tells whether the plan makes it fail.
bool injected(std::int32_t& calls, std::int32_t failAt) {
  ++calls;
  return failAt != 0 && calls == failAt;
}

// Sample memory can run out; a container would end the program instead of failing the call.
std::unique_ptr<std::uint8_t[]> allocateBytes(std::uint32_t count) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[count]);
}

}  // namespace

void setAudioFaults(const AudioFaults& faults) {
  faultPlan = faults;
  faultCalls = AudioFaults{};
}

SoundBuffer::SoundBuffer(std::shared_ptr<detail::MixerState> mixer,
                         std::shared_ptr<detail::SampleBlock> samples)
    : mixer_(std::move(mixer)), samples_(std::move(samples)) {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  mixer_->voices.push_back(this);
}

SoundBuffer::~SoundBuffer() {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  setPlaying(false);
  std::erase(mixer_->voices, this);
}

void SoundBuffer::setPlaying(bool playing) {
  if (playing == playing_) {
    return;
  }
  playing_ = playing;
  if (playing) {
    mixer_->playing.push_back(this);
  } else {
    std::erase(mixer_->playing, this);
  }
}

std::uint32_t SoundBuffer::status() const {
  return (playing_ ? kStatusPlaying : 0u) | (playing_ && looping_ ? kStatusLooping : 0u) |
         (samples_->lost ? kStatusBufferLost : 0u);
}

void SoundBuffer::letMixerRun() const {
  if (faultPlan.mixAfterCalls <= 0) {
    return;
  }
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(faultPlan.mixAfterCalls));
  mixer_->mix(taken.data(), taken.size());
}

bool SoundBuffer::getStatus(std::uint32_t& status) const {
  {
    const std::lock_guard<std::mutex> guard(mixer_->mutex);
    status = this->status();
  }
  letMixerRun();
  return true;
}

bool SoundBuffer::play(bool looping) {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  if (samples_->lost) {
    return false;
  }
  setPlaying(true);
  looping_ = looping;
  return true;
}

bool SoundBuffer::stop() {
  std::uint32_t before = 0;
  return stopWithStatus(before);
}

bool SoundBuffer::stopWithStatus(std::uint32_t& before) {
  {
    const std::lock_guard<std::mutex> guard(mixer_->mutex);
    before = status();
    setPlaying(false);
  }
  letMixerRun();
  return true;
}

bool SoundBuffer::setCurrentPosition(std::uint32_t position) {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  if (position >= samples_->size) {
    return false;
  }
  position_ = position;
  return true;
}

bool SoundBuffer::getCurrentPosition(std::uint32_t& position) const {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  position = position_;
  return true;
}

std::uint32_t SoundBuffer::bytes() const {
  return samples_->size;
}

LockResult SoundBuffer::lock(std::uint32_t offset, std::uint32_t count, LockedRegions& regions) {
  const std::uint32_t size = samples_->size;
  if (staging_ != nullptr || count == 0 || count > size || offset >= size ||
      injected(faultCalls.failLock, faultPlan.failLock)) {
    return LockResult::Failed;
  }
  std::unique_ptr<std::uint8_t[]> staging = allocateBytes(count);
  if (staging == nullptr) {
    return LockResult::Failed;
  }
  const std::uint32_t firstBytes = std::min(count, size - offset);
  {
    const std::lock_guard<std::mutex> guard(mixer_->mutex);
    if (injected(faultCalls.loseAtLock, faultPlan.loseAtLock)) {
      samples_->lost = true;
      setPlaying(false);
    }
    if (samples_->lost) {
      return LockResult::Lost;
    }
    std::memcpy(staging.get(), samples_->bytes.get() + offset, firstBytes);
    std::memcpy(staging.get() + firstBytes, samples_->bytes.get(), count - firstBytes);
  }
  staging_ = std::move(staging);
  lockedOffset_ = offset;
  locked_ = LockedRegions{staging_.get(), firstBytes, nullptr, 0};
  if (count > firstBytes) {
    locked_.second = staging_.get() + firstBytes;
    locked_.secondBytes = count - firstBytes;
  }
  regions = locked_;
  return LockResult::Locked;
}

bool SoundBuffer::unlock(const LockedRegions& regions) {
  if (staging_ == nullptr || regions.first != locked_.first ||
      regions.firstBytes != locked_.firstBytes || regions.second != locked_.second ||
      regions.secondBytes != locked_.secondBytes) {
    return false;
  }
  bool written = false;
  {
    const std::lock_guard<std::mutex> guard(mixer_->mutex);
    if (!samples_->lost) {
      std::memcpy(samples_->bytes.get() + lockedOffset_, locked_.first, locked_.firstBytes);
      std::memcpy(samples_->bytes.get(), staging_.get() + locked_.firstBytes, locked_.secondBytes);
      written = true;
    }
  }
  staging_.reset();
  locked_ = LockedRegions{};
  return written;
}

bool SoundBuffer::restore() {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  if (samples_->lost) {
    std::memset(samples_->bytes.get(), kSilence, samples_->size);
    samples_->lost = false;
  }
  return true;
}

bool SoundBuffer::takeRuns(std::size_t count, std::vector<detail::Span>& runs) {
  const std::uint8_t* data = samples_->bytes.get();
  const std::size_t size = samples_->size;
  std::size_t done = 0;
  while (done < count) {
    const std::size_t run = std::min(count - done, size - position_);
    runs.push_back(detail::Span{data + position_, done, run});
    done += run;
    position_ += static_cast<std::uint32_t>(run);
    if (position_ == size) {
      // The next play of a finished sound starts it from the beginning.
      position_ = 0;
      if (!looping_) {
        // The mixer takes it off the playing list.
        playing_ = false;
        return false;
      }
    }
  }
  return true;
}

SoundDevice::SoundDevice(Key, std::shared_ptr<detail::OutputClaim> output,
                         std::shared_ptr<detail::MixerState> mixer)
    : output_(std::move(output)), mixer_(std::move(mixer)) {}

SoundDevice::~SoundDevice() {
  if (AudioOutput* output = output_->output) {
    output->stop();
    output->claim_.reset();
  }
}

std::unique_ptr<SoundDevice> SoundDevice::create() {
  AudioOutput* output = audioOutput();
  // A second device would take the stream from under the first.
  if (output == nullptr || output->claim_ != nullptr) {
    return nullptr;
  }
  auto mixer = std::make_shared<detail::MixerState>();
  if (!output->start([mixer](std::uint8_t* out, std::size_t count) { mixer->mix(out, count); })) {
    return nullptr;
  }
  output->claim_ = std::make_shared<detail::OutputClaim>(detail::OutputClaim{output});
  return std::make_unique<SoundDevice>(Key{}, output->claim_, std::move(mixer));
}

std::unique_ptr<SoundBuffer> SoundDevice::createBuffer(std::uint32_t count) {
  if (count == 0 || injected(faultCalls.failCreation, faultPlan.failCreation)) {
    return nullptr;
  }
  auto samples = std::make_shared<detail::SampleBlock>();
  samples->bytes = allocateBytes(count);
  if (samples->bytes == nullptr) {
    return nullptr;
  }
  samples->size = count;
  std::memset(samples->bytes.get(), kSilence, count);
  return std::make_unique<SoundBuffer>(mixer_, std::move(samples));
}

std::unique_ptr<SoundBuffer> SoundDevice::duplicate(const SoundBuffer& original) {
  if (original.mixer_ != mixer_ ||
      injected(faultCalls.failDuplication, faultPlan.failDuplication)) {
    return nullptr;
  }
  return std::make_unique<SoundBuffer>(mixer_, original.samples_);
}

void SoundDevice::loseBuffers() {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  for (SoundBuffer* voice : mixer_->voices) {
    voice->samples_->lost = true;
    voice->playing_ = false;
  }
  mixer_->playing.clear();
}

}  // namespace platform
