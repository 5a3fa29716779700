/*
 * Puts the program's globals back to their starting values in groups, which resetProgramGlobals
 * runs in a fixed order: game state, screens, sound, display and last the world. The first three
 * groups can also be reset alone through their own functions, apart from the game state, which is
 * reset elsewhere.
 */
#include "screens/program_reset.h"

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/audio.h"
#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/surface.h"
#include "screens/actions.h"
#include "screens/application_shell.h"
#include "screens/attract_loop.h"
#include "screens/best_scores_screen.h"
#include "screens/game_recorder.h"
#include "screens/menu_controller.h"
#include "screens/name_entry_screen.h"
#include "screens/options_screen.h"
#include "screens/score_board.h"
#include "sound/sound_bank.h"
#include "state/game_state.h"
#include "world/world_reset.h"

void resetScreenGlobals() {
  resetRecorder();
  resetAttract();
  menuController.controlMode = ControlKeyboard;
  menuController.pausedByFocusLoss = false;
  menuController.anyInputEndsFocusPause = false;
  menuController.releaseHeld();
  menuController.takeBombRequests();
  menuController.panel.reset();
  bindings = BindingTable{};
  resetOptionsScreen();
  mainWindow = nullptr;
  // Only the pointer is dropped; the board belongs to whoever registered it.
  scoreBoard = nullptr;
  bestScoresView = {};
  bestScoresNext = BestScoresNext::Stay;
  // The default initialisers apply again, so offered is true and not merely zeroed.
  nameEntry = {};
}

void resetSoundGlobals() {
  // The bank goes while the audio output is still registered; the output is taken away after it.
  soundBank.reset();
  platform::setAudioOutput(nullptr);
  platform::setAudioFaults(platform::AudioFaults{});
}

void resetDisplayGlobals() {
  menuController.releasePanel();
  menuController.panel.reset();
  releaseDisplay();
  font.reset();
  restoredByFlip = false;
  for (PaletteBitmap* picture : {&backgroundImage, &spriteImage, &foregroundImage, &fontImage}) {
    picture->clear();
  }
  platform::setBlitWatcher(nullptr);
  // The backend goes last, after the display, the font and the pictures have been released.
  platform::setDisplayBackend(nullptr);
}

void resetProgramGlobals(std::uint32_t seed) {
  resetGameState();
  resetScreenGlobals();
  resetSoundGlobals();
  resetDisplayGlobals();
  resetWorldForProgram(seed);
}
