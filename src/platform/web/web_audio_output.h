#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio_output.h"
#include "platform/web/web_page.h"

namespace platform {

// The mixer's output for Web Audio: the page's audio node pulls blocks of samples through
// pull whenever it needs them, on the game's thread between two of its passes. Browsers start
// sound only after the player's first key or click, so until then nothing is pulled. Without
// Web Audio the output does not start and the game runs silent.
class WebAudioOutput : public AudioOutput {
 public:
  explicit WebAudioOutput(WebPage& page) : page_(page) {}

  bool start(MixFunction mix) override;
  void stop() override;

  // Fills count samples, 8-bit unsigned mono at kSampleRate; silence while stopped.
  void pull(std::uint8_t* out, std::size_t count);
  bool running() const { return static_cast<bool>(mix_); }

 private:
  WebPage& page_;
  MixFunction mix_;
};

}  // namespace platform
