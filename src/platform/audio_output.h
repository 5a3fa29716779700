#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The sample format of every sound: 8-bit unsigned mono at 22050 Hz, silence at 128.
inline constexpr std::int32_t kSampleRate = 22050;
inline constexpr std::uint8_t kSilence = 128;

// Fills count samples of the output stream; may run on another thread than the game.
using MixFunction = std::function<void(std::uint8_t* out, std::size_t count)>;

class AudioOutput;

namespace detail {
// What a sound device holds of its output: the output while it lives, null after.
struct OutputClaim {
  AudioOutput* output;
};
}  // namespace detail

// Where the mixed sound goes: an audio device for players, a hand-pumped capture for tests.
// One sound device at a time holds an output, from its start until the device or the output
// goes, whichever is first.
class AudioOutput {
 public:
  AudioOutput() = default;
  // Lets go of the sound device holding it, which then never calls it again; a derived output
  // stops its stream in its own destructor.
  virtual ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Starts calling mix for every block the device needs; false when there is no device.
  virtual bool start(MixFunction mix) = 0;
  // Returns only after the last call of mix has finished; no call follows.
  virtual void stop() = 0;

 private:
  friend class SoundDevice;
  // Shared with the sound device that holds this output; empty while none does.
  std::shared_ptr<detail::OutputClaim> claim_;
};

// The output the sound layer opens; null means no device, and the game runs silent.
void setAudioOutput(AudioOutput* output);
AudioOutput* audioOutput();

}  // namespace platform
