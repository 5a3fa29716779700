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
