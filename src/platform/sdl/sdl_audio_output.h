#pragma once

#include <SDL.h>

#include "platform/audio_output.h"

namespace platform {

// The sound card through SDL: one device at 22050 Hz, 8-bit unsigned mono, whose callback asks
// the mixer for every block. With no audio device, or with the environment asking for none, the
// game runs silent.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override { stop(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool start(MixFunction mix) override;
  void stop() override;
  bool playing() const { return device_ != 0; }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  MixFunction mix_;
};

}  // namespace platform
