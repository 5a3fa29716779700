#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace sdltest {

// Points SDL at drivers that need no display and no sound card: offscreen video with the
// software renderer (whose picture can be read back after a present) and audio written to a
// file in a temporary folder. The window's pixels stay in plain memory rather than in an
// OpenGL texture, so no graphics driver is loaded (their allocations would count as leaks).
// Must live before SDL starts.
class SdlTestEnvironment {
 public:
  explicit SdlTestEnvironment(const char* audioDriver = "disk") {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    writeAudioTo(audioFile());
  }

  // The file the disk driver opens next. SDL2 reads its variable at each opening; sdl2-compat
  // takes the environment once, at the start, and after that a hint that outranks it, under
  // SDL3's name.
  static void writeAudioTo(const std::string& file) {
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SDL_SetHintWithPriority("SDL_AUDIO_DISK_OUTPUT_FILE", file.c_str(), SDL_HINT_OVERRIDE);
  }

  std::string audioFile() const { return (temp_.path() / "sound.raw").string(); }

 private:
  testsupport::TempDir temp_;
};

}  // namespace sdltest
