/*
 * Scales the mixer's blocks in place on their way to the device, gliding from the last block's
 * gain to the target another thread may have stored meanwhile.
 */
#include "platform/volume_control.h"

#include <algorithm>
#include <utility>

namespace platform {

void VolumeRamp::setVolume(std::int32_t percent) {
  target_.store(std::clamp(percent, 0, kVolumeFull), std::memory_order_relaxed);
}

void VolumeRamp::apply(std::uint8_t* samples, std::size_t count) {
  const std::int32_t target = target_.load(std::memory_order_relaxed);
  if (count == 0) {
    return;
  }
  if (target == kVolumeFull && current_ == kVolumeFull) {
    return;
  }
  const std::int64_t from = current_;
  const std::int64_t change = target - current_;
  const std::int64_t steps = static_cast<std::int64_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Gain in hundredths of a percent's share, reaching the target at the block's last sample.
    const std::int64_t gain = from * steps + change * static_cast<std::int64_t>(i + 1);
    const std::int64_t swing = static_cast<std::int64_t>(samples[i]) - kSilence;
    // From 100 to 0 over 2 samples, gain runs 100, 0 against a divisor of 200: half the swing,
    // then silence.
    samples[i] = static_cast<std::uint8_t>(kSilence + swing * gain / (kVolumeFull * steps));
  }
  current_ = target;
}

bool VolumeOutput::start(MixFunction mix) {
  if (!mix) {
    return device_.start(nullptr);
  }
  // The callback holds this, so the device must be stopped before this object goes, as the
  // destructor does.
  return device_.start([this, mix = std::move(mix)](std::uint8_t* out, std::size_t count) {
    mix(out, count);
    ramp_.apply(out, count);
  });
}

}  // namespace platform
