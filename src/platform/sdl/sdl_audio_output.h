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
  SDL_AudioDeviceID device() const { return device_; }
  // The format the open device plays, SDL converting to the card's: the game's own.
  const SDL_AudioSpec& openedSpec() const { return opened_; }

  // A sound device that goes away (unplugged) is replaced by the default device, and the mixing
  // goes on there; with none left the game goes on silent until one is added. Called on the
  // game's thread for SDL's audio device events, since closing a device waits for its thread.
  void handleDeviceEvent(const SDL_AudioDeviceEvent& event);

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int length);
  // Opens the default device for mix_ and starts it; false when there is none.
  bool openDevice();

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec opened_{};
  MixFunction mix_;
};

}  // namespace platform
