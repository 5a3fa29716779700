#include "platform/sdl/sdl_audio_output.h"

#include <cstring>
#include <utility>

namespace platform {
namespace {
// About 5.8 ms a block, so that a shot is heard within a few milliseconds of its key; a device
// that wants larger blocks gets them through SDL's conversion.
constexpr Uint16 kBlockSamples = 128;
// The driver SDL uses when the environment asks for no sound; it plays nothing.
constexpr const char* kSilentDriver = "dummy";
}  // namespace

bool SdlAudioOutput::start(MixFunction mix) {
  stop();
  if (!mix || SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, kSilentDriver) == 0) {
    return false;
  }
  mix_ = std::move(mix);
  if (!openDevice()) {
    mix_ = nullptr;
    return false;
  }
  return true;
}

bool SdlAudioOutput::openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_U8;
  wanted.channels = 1;
  wanted.samples = kBlockSamples;
  wanted.callback = &SdlAudioOutput::fill;
  wanted.userdata = this;
  // No changes allowed: SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &opened_, 0);
  if (device_ == 0) {
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::stop() {
  if (device_ != 0) {
    // Closing waits for the audio thread, so no call of the mixer follows.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  mix_ = nullptr;
}

void SdlAudioOutput::handleDeviceEvent(const SDL_AudioDeviceEvent& event) {
  if (!mix_ || event.iscapture != 0) {
    return;
  }
  if (event.type == SDL_AUDIODEVICEREMOVED && event.which == device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    openDevice();
  } else if (event.type == SDL_AUDIODEVICEADDED && device_ == 0) {
    openDevice();
  }
}

void SDLCALL SdlAudioOutput::fill(void* self, Uint8* stream, int length) {
  static_cast<SdlAudioOutput*>(self)->mix_(stream, static_cast<std::size_t>(length));
}

}  // namespace platform
