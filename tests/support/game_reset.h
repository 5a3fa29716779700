#pragma once

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/audio.h"
#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/surface.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

// The game's globals set back to how the program starts them: the flow's flags by their own
// reset, the class instances here. GlobalsTest (game_globals.h) resets them all around every
// case, so that a test binary passes whole and in any order; the benchmarks restart a scene with
// the world's part.
namespace testsupport {

// A known seed in place of the start-up's platform time; cases that count on draws seed their own.
inline constexpr std::uint32_t kResetSeed = 1;

inline void resetWorldGlobals() {
  objectTable.reset();
  gameClock = GameClock();
  randomSource.seed(kResetSeed);
  scrollView = ScrollView();
  playerRecord.reset();
}

// The menu panel's frames belong to the display, so the panel goes first; the rest goes as at
// the shell's shutdown, each surface before the display object that made it.
inline void resetDisplayGlobals() {
  menuController.releasePanel();
  menuController.panel.reset();
  releaseDisplay();
  font.reset();
  restoredByFlip = false;
  for (PaletteBitmap* picture : {&backgroundImage, &spriteImage, &foregroundImage, &fontImage}) {
    picture->clear();
  }
  platform::setBlitWatcher(nullptr);
  platform::setDisplayBackend(nullptr);
}

inline void resetSoundGlobals() {
  soundBank.reset();
  platform::setAudioOutput(nullptr);
  platform::setAudioFaults(platform::AudioFaults{});
}

inline void resetScreenGlobals() {
  menuController.controlMode = ControlKeyboard;
  menuController.releaseHeld();
  menuController.panel.reset();
  mainWindow = nullptr;
}

// Everything, from the top of the dependencies down.
inline void resetGameGlobals() {
  resetGameState();
  resetScreenGlobals();
  resetSoundGlobals();
  resetDisplayGlobals();
  resetWorldGlobals();
}

}  // namespace testsupport
