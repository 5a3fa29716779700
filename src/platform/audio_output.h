#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// The sample format of every sound: 8-bit unsigned mono at 22050 Hz, silence at 128.
inline constexpr std::int32_t kSampleRate = 22050;
inline constexpr std::uint8_t kSilence = 128;

// Fills count samples of the output stream; may run on another thread than the game.
using MixFunction = std::function<void(std::uint8_t* out, std::size_t count)>;

// Where the mixed sound goes: an audio device for players, a hand-pumped capture for tests.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts calling mix for every block the device needs; false when there is no device.
  virtual bool start(MixFunction mix) = 0;
  // Returns only after the last call of mix has finished; no call follows.
  virtual void stop() = 0;
};

// The output the sound layer opens; null means no device, and the game runs silent.
void setAudioOutput(AudioOutput* output);
AudioOutput* audioOutput();

}  // namespace platform
