#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_output.h"

namespace platform {

// Status bits of a sound buffer.
inline constexpr std::uint32_t kStatusPlaying = 1;
inline constexpr std::uint32_t kStatusBufferLost = 2;
inline constexpr std::uint32_t kStatusLooping = 4;

enum class LockResult { Locked, Lost, Failed };

// The mix's limiter. Sounds that add up past the 8-bit range are turned down instead of cut off:
// a sample whose sum would pass the ceiling sets the gain that puts it on the ceiling, and the
// gain comes back up by kLimiterRelease each sample after (from half back to full in about
// 90 ms). Below the ceiling at full gain, a sum is its level unchanged, so one sound alone, or
// several that fit, play exactly as they are. The ends of the range, 0 and 255, are never
// reached.
inline constexpr std::int32_t kLimiterCeiling = 124;
inline constexpr std::int32_t kUnityGain = 1 << 16;
inline constexpr std::int32_t kLimiterRelease = 16;
// One sample through the limiter: the sum of the playing buffers' samples round silence in, its
// output level out; gain is the limiter's, carried from sample to sample.
std::uint8_t limitSample(std::int32_t sum, std::int32_t& gain);

// The writable regions of a lock: the second covers what wraps round to the start of the buffer
// and is null when nothing wraps.
struct LockedRegions {
  std::uint8_t* first = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint8_t* second = nullptr;
  std::uint32_t secondBytes = 0;
};

// Faults tests inject. Each names the nth call, counted from when the plan is set, that fails;
// 0 injects nothing.
struct AudioFaults {
  std::int32_t failCreation = 0;
  std::int32_t failDuplication = 0;
  std::int32_t failLock = 0;
  // The nth lock finds the buffer memory lost, as if it had been taken just before.
  std::int32_t loseAtLock = 0;
  // Not a count: the mixer takes this many samples right after every status query and stop, as
  // the audio thread may at the worst moment.
  std::int32_t mixAfterCalls = 0;
};
void setAudioFaults(const AudioFaults& faults);

namespace detail {
struct MixerState;
struct SampleBlock;
struct Span;
}  // namespace detail

// A static buffer of 8-bit unsigned mono samples at kSampleRate. Duplicates share its sample
// block; each keeps its own position and play state. Every operation is safe while the mixer
// runs on another thread.
class SoundBuffer {
 public:
  // Made by SoundDevice only.
  SoundBuffer(std::shared_ptr<detail::MixerState> mixer,
              std::shared_ptr<detail::SampleBlock> samples);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  bool getStatus(std::uint32_t& status) const;
  // Plays from the current position; played once, it stops at the end and rewinds to 0.
  bool play(bool looping);
  // Stops and keeps the position.
  bool stop();
  // Stops as stop does; before is the status the buffer had at that moment, read under the same
  // lock, so a sound that ends meanwhile cannot be taken for one still playing.
  bool stopWithStatus(std::uint32_t& before);
  bool setCurrentPosition(std::uint32_t position);
  bool getCurrentPosition(std::uint32_t& position) const;
  std::uint32_t bytes() const;

  // Hands out the bytes from offset on for writing; they reach the sample block at unlock.
  LockResult lock(std::uint32_t offset, std::uint32_t count, LockedRegions& regions);
  bool unlock(const LockedRegions& regions);
  // Brings lost memory back, holding silence.
  bool restore();

 private:
  friend class SoundDevice;
  friend struct detail::MixerState;
  // The mixer's lock is held for both.
  // Keeps the mixer's list of playing buffers in step with the playing flag.
  void setPlaying(bool playing);
  // Moves on by count samples, adding the runs of sample data they cover to runs; false when the
  // sound came to its end and stopped.
  bool takeRuns(std::size_t count, std::vector<detail::Span>& runs);
  // Held under the mixer's lock.
  std::uint32_t status() const;
  // The fault plan's turn of the audio thread; called without the lock.
  void letMixerRun() const;

  std::shared_ptr<detail::MixerState> mixer_;
  std::shared_ptr<detail::SampleBlock> samples_;
  std::uint32_t position_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  // What a lock handed out, written back at unlock.
  std::unique_ptr<std::uint8_t[]> staging_;
  LockedRegions locked_;
  std::uint32_t lockedOffset_ = 0;
};

// The sound device: makes buffers and mixes every playing one into the output stream.
class SoundDevice {
  struct Key {
    explicit Key() = default;
  };

 public:
  SoundDevice(Key, std::shared_ptr<detail::OutputClaim> output,
              std::shared_ptr<detail::MixerState> mixer);
  // Stops the output, so the mixer is not called again, before anything is freed, and lets go
  // of it; an output gone before the device is left alone.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the device on the current audioOutput(); null when there is none, when another device
  // holds it, or when it fails to start.
  static std::unique_ptr<SoundDevice> create();

  // A stopped buffer of count bytes of silence at position 0; null on failure.
  std::unique_ptr<SoundBuffer> createBuffer(std::uint32_t count);
  // A stopped buffer at position 0 that plays the original's sample block; null on failure.
  std::unique_ptr<SoundBuffer> duplicate(const SoundBuffer& original);

  // Takes the memory of every buffer away: each stops, and its data is gone until restored.
  void loseBuffers();

 private:
  std::shared_ptr<detail::OutputClaim> output_;
  std::shared_ptr<detail::MixerState> mixer_;
};

}  // namespace platform
