// From a key to the sound: the real game on the SDL backend, keys pushed into SDL's event queue
// from another thread at times that fall anywhere in a frame, and the mixer's blocks watched as
// the SDL audio thread fills them. The game's part of each shot is the time from the key to the
// end of the block that first holds the laser; a device plays that block after the ones queued
// before it, so the estimate at a device adds one block's time. Run it from the folder of
// generated pictures with SDL's disk audio driver (it paces its blocks as a device does) and a
// display (scripts/key_sound.sh does so on Xvfb):
//   zandor_key_sound [shots, default 60]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_backend.h"
#include "screens/application_shell.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
      .count();
}

// Passes the device's blocks to the game's mixer and notes when a block first holds sound
// after silence.
class WatchedOutput : public platform::AudioOutput {
 public:
  explicit WatchedOutput(platform::AudioOutput& next) : next_(next) {}
  ~WatchedOutput() override { stop(); }

  bool start(platform::MixFunction mix) override {
    return next_.start([this, mix = std::move(mix)](std::uint8_t* out, std::size_t count) {
      mix(out, count);
      const bool sounding =
          std::any_of(out, out + count, [](std::uint8_t s) { return s != platform::kSilence; });
      if (sounding && !sounding_) {
        soundAt_.store(nowMicroseconds());
      }
      sounding_ = sounding;
      blockSamples_.store(static_cast<std::int64_t>(count));
    });
  }
  void stop() override { next_.stop(); }

  std::int64_t soundAt() const { return soundAt_.load(); }
  std::int64_t blockSamples() const { return blockSamples_.load(); }

 private:
  platform::AudioOutput& next_;
  bool sounding_ = false;
  std::atomic<std::int64_t> soundAt_{0};
  std::atomic<std::int64_t> blockSamples_{0};
};

void push(SDL_Keycode key, SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

void tap(SDL_Keycode key, SDL_Scancode scancode) {
  push(key, scancode, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  push(key, scancode, false);
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  platform::probeRendererIfAsked();
  const int shots = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  std::string error;
  std::unique_ptr<platform::SdlBackend> backend =
      platform::startSdlBackend(platform::startOptions(true), error);
  if (!backend) {
    std::fprintf(stderr, "zandor_key_sound: %s\n", error.c_str());
    return 1;
  }
  WatchedOutput output(backend->audio());
  platform::setDisplayBackend(&backend->display());
  platform::setAudioOutput(&output);

  std::vector<double> gamePart;
  int missed = 0;
  std::thread player([&] {
    const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    pause(500);
    SDL_PushEvent(&focus);
    for (int i = 0; i < 3; ++i) {
      pause(400);
      tap(SDLK_SPACE, SDL_SCANCODE_SPACE);
    }
    pause(400);
    tap(SDLK_n, SDL_SCANCODE_N);
    pause(1000);
    std::mt19937 random(30);
    std::uniform_int_distribution<int> between(450, 650);
    for (int shot = 0; shot < shots; ++shot) {
      pause(between(random));
      const std::int64_t before = output.soundAt();
      const std::int64_t pressed = nowMicroseconds();
      push(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
      // The laser is heard within a few blocks or not at all (the ship between lives).
      const std::int64_t limit = pressed + 200'000;
      while (output.soundAt() == before && nowMicroseconds() < limit) {
        pause(1);
      }
      push(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
      if (output.soundAt() == before) {
        ++missed;
        // A new game, should the last one have ended.
        tap(SDLK_n, SDL_SCANCODE_N);
      } else {
        gamePart.push_back(static_cast<double>(output.soundAt() - pressed) / 1000.0);
      }
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  const int exitCode = WinMain(backend->window());
  player.join();
  platform::setAudioOutput(nullptr);
  platform::setDisplayBackend(nullptr);

  const double blockMs =
      1000.0 * static_cast<double>(output.blockSamples()) / platform::kSampleRate;
  const double median = percentile(gamePart, 0.5);
  std::printf("video driver %s, audio driver %s, blocks of %lld samples (%.1f ms)\n",
              SDL_GetCurrentVideoDriver(), SDL_GetCurrentAudioDriver(),
              static_cast<long long>(output.blockSamples()), blockMs);
  std::printf(
      "key to the mixer's block holding the laser, %zu shots (%d without a shot): median "
      "%.1f ms, p90 %.1f ms, max %.1f ms\n",
      gamePart.size(), missed, median, percentile(gamePart, 0.9), percentile(gamePart, 1.0));
  std::printf("estimate at a device with one block queued: median %.1f ms\n", median + blockMs);
  return exitCode == kExitQuit && !gamePart.empty() ? 0 : 1;
}
