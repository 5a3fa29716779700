#include "platform/headless/headless_audio.h"

#include <utility>

namespace platform {

bool HeadlessAudio::start(MixFunction mix) {
  const std::lock_guard<std::mutex> guard(mutex_);
  if (!available_ || mix_ || !mix) {
    return false;
  }
  mix_ = std::move(mix);
  return true;
}

void HeadlessAudio::stop() {
  // Waits for a pump in progress, since it holds the lock while it mixes.
  const std::lock_guard<std::mutex> guard(mutex_);
  mix_ = nullptr;
}

bool HeadlessAudio::isRunning() const {
  const std::lock_guard<std::mutex> guard(mutex_);
  return static_cast<bool>(mix_);
}

std::vector<std::uint8_t> HeadlessAudio::pump(std::size_t count) {
  std::vector<std::uint8_t> samples(count, kSilence);
  const std::lock_guard<std::mutex> guard(mutex_);
  if (mix_ && count > 0) {
    mix_(samples.data(), count);
  }
  return samples;
}

}  // namespace platform
