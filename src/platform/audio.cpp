#include "platform/audio.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace platform {
namespace detail {

// The sample data that a buffer and its duplicates share.
struct SampleBlock {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t size = 0;
  bool lost = false;
};

// Everything the mixer reads, behind its one lock.
struct MixerState {
  std::mutex mutex;
  std::vector<SoundBuffer*> voices;
  std::vector<std::int32_t> sum;

  void mix(std::uint8_t* out, std::size_t count) {
    const std::lock_guard<std::mutex> guard(mutex);
    sum.assign(count, 0);
    for (SoundBuffer* voice : voices) {
      voice->mixInto(sum.data(), count);
    }
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<std::uint8_t>(std::clamp(sum[i] + kSilence, 0, 255));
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
  std::erase(mixer_->voices, this);
}

bool SoundBuffer::getStatus(std::uint32_t& status) const {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  status = (playing_ ? kStatusPlaying : 0u) | (playing_ && looping_ ? kStatusLooping : 0u) |
           (samples_->lost ? kStatusBufferLost : 0u);
  return true;
}

bool SoundBuffer::play(bool looping) {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  if (samples_->lost) {
    return false;
  }
  playing_ = true;
  looping_ = looping;
  return true;
}

bool SoundBuffer::stop() {
  const std::lock_guard<std::mutex> guard(mixer_->mutex);
  playing_ = false;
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
      playing_ = false;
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

void SoundBuffer::mixInto(std::int32_t* sum, std::size_t count) {
  if (!playing_) {
    return;
  }
  const std::uint8_t* data = samples_->bytes.get();
  const std::size_t size = samples_->size;
  std::size_t done = 0;
  while (done < count) {
    const std::size_t run = std::min(count - done, size - position_);
    const std::uint8_t* from = data + position_;
    std::int32_t* to = sum + done;
    for (std::size_t i = 0; i < run; ++i) {
      to[i] += static_cast<std::int32_t>(from[i]) - kSilence;
    }
    done += run;
    position_ += static_cast<std::uint32_t>(run);
    if (position_ == size) {
      // The next play of a finished sound starts it from the beginning.
      position_ = 0;
      if (!looping_) {
        playing_ = false;
        return;
      }
    }
  }
}

SoundDevice::SoundDevice(Key, AudioOutput& output, std::shared_ptr<detail::MixerState> mixer)
    : output_(output), mixer_(std::move(mixer)) {}

SoundDevice::~SoundDevice() {
  output_.stop();
}

std::unique_ptr<SoundDevice> SoundDevice::create() {
  AudioOutput* output = audioOutput();
  if (output == nullptr) {
    return nullptr;
  }
  auto mixer = std::make_shared<detail::MixerState>();
  if (!output->start([mixer](std::uint8_t* out, std::size_t count) { mixer->mix(out, count); })) {
    return nullptr;
  }
  return std::make_unique<SoundDevice>(Key{}, *output, std::move(mixer));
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
}

}  // namespace platform
