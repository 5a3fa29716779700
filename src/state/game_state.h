#pragma once

#include <cstdint>

#include "state/rules.h"

// The flow's flags that the whole game shares: the world raises screenDone, the play screen reads
// the pause and the level, the sounds read the rules chosen. They live below every subsystem so
// that each can read them without reaching up into the screens.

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
  Options = 8,
  BestScoresScreen = 9,
  NameEntry = 10,
  // The attract loop's recorded game playing itself, under "DEMO".
  Demo = 11,
  Ending = 12,  // after the boss's wave: the ending picture with the score, then play goes on
};

extern ScreenState currentScreen;
extern std::int32_t screenDone;
// The screen chosen on the start menu.
extern ScreenState menuChoice;
extern std::int32_t helpPage;
extern std::int32_t helpAdvance;
extern std::int32_t screenEnteredAt;
extern std::int32_t gamePaused;
// The level being played, from kFirstLevel up.
inline constexpr std::int32_t kFirstLevel = 1;
extern std::int32_t level;
// The rules chosen, the game in play is played by them; and the difficulty chosen for extended
// play, kept while the classic game is chosen.
extern RulesId playRules;
extern Difficulty chosenDifficulty;
// The row of the rules chosen.
const RulesRow& rules();
// Whether the rules chosen are extended play's, at any difficulty.
bool extendedChosen();
// Chooses the classic game or extended play at the difficulty chosen.
void chooseExtended(bool extended);
void chooseDifficulty(Difficulty difficulty);
// Whether the application has the focus; ticks run only while it does.
extern std::int32_t appActive;
// 1 while the page shows its touch controls (the hints then say TAP), else 0.
extern std::int32_t touchControls;
// 1 where the game may be quit; the page sets 0, since a page is closed rather than quit: then
// nothing quits and no QUIT line or hint is shown.
extern std::int32_t quitOffered;
// 1 when the player asked for a steady ship: no blinking while it is protected.
extern std::int32_t steadyShip;
// 1 while the attract loop may play on the start menu (the player may turn it off), else 0.
extern std::int32_t attractLoop;

// Puts every flag above back to its value at start.
void resetGameState();
