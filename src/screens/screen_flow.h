#pragma once

#include <cstdint>

// The flow's flags are shared with the subsystems below the screens.
#include "state/game_state.h"

// Performs the entry actions of next, then makes it the current screen.
void enterScreen(ScreenState next);
// One pass of the flow: one play frame, or one polling step of a picture screen.
void tickScreen();
// Shows the current screen's picture again after the display surfaces were restored.
void repaintScreen();
// Shows the current screen again when a flip found the display lost and restored it.
void repaintIfRestoredByFlip();
// Shows help picture number helpPage.
void showHelpPage();
// Stop and restart game time and every sound; callers test gamePaused first.
void pauseGame();
void resumeGame();
