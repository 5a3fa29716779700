#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio_output.h"

namespace platform {

// An audio output without a device: the test pumps the mixer by hand and reads what it gave.
class HeadlessAudio : public AudioOutput {
 public:
  // An output that is not available fails to start, as a machine without a sound card does.
  explicit HeadlessAudio(bool available = true) : available_(available) {}

  bool start(MixFunction mix) override;
  void stop() override;
  bool isRunning() const;

  // Asks the mixer for count samples as a device would; silence while the output is stopped.
  // Safe to call from another thread than the one that starts and stops the output.
  std::vector<std::uint8_t> pump(std::size_t count);

 private:
  mutable std::mutex mutex_;
  MixFunction mix_;
  bool available_;
};

}  // namespace platform
