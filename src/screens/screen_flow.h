#pragma once

#include <cstdint>

// The screens of the game, in the order of their values.
enum ScreenState : std::int32_t {
  MakerLogo = 0,
  TitleLogo = 1,
  Credits = 2,
  StartMenu = 3,
  Playing = 4,
  Setup = 5,
  LevelComplete = 6,
  Help = 7,
};

extern std::int32_t currentScreen;
extern std::int32_t screenDone;
extern std::int32_t menuChoice;
extern std::int32_t helpPage;
extern std::int32_t helpAdvance;
extern std::int32_t screenEnteredAt;
extern std::int32_t gamePaused;
extern std::int32_t level;
// The player's choice of rules: 0 plays the classic game, 1 lets cleared levels go on.
extern std::int32_t extendedPlay;

// Performs the entry actions of next, then makes it the current screen.
void enterScreen(std::int32_t next);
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
