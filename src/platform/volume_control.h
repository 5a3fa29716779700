#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/audio_output.h"

namespace platform {

inline constexpr std::int32_t kVolumeFull = 100;

// Scales blocks of 8-bit unsigned samples around silence by the volume in percent. A change
// of volume glides over the next block from the old gain to the new, so that no sample jumps
// further than the change itself asks for: no click.
class VolumeRamp {
 public:
  // May be called from any thread; the next block glides to it.
  void setVolume(std::int32_t percent);
  std::int32_t volume() const { return target_.load(std::memory_order_relaxed); }
  // On the audio thread.
  void apply(std::uint8_t* samples, std::size_t count);

 private:
  std::atomic<std::int32_t> target_{kVolumeFull};
  std::int32_t current_ = kVolumeFull;
};

// An audio output that hands the mixer's blocks, scaled by the volume, to another output.
class VolumeOutput : public AudioOutput {
 public:
  explicit VolumeOutput(AudioOutput& device) : device_(device) {}
  ~VolumeOutput() override { stop(); }
  VolumeOutput(const VolumeOutput&) = delete;
  VolumeOutput& operator=(const VolumeOutput&) = delete;

  bool start(MixFunction mix) override;
  void stop() override { device_.stop(); }
  void setVolume(std::int32_t percent) { ramp_.setVolume(percent); }
  std::int32_t volume() const { return ramp_.volume(); }

 private:
  AudioOutput& device_;
  VolumeRamp ramp_;
};

}  // namespace platform
