/*
 * Holds the flags the game shares and the choice of rules. playRules names the row in force, while
 * chosenDifficulty is kept apart from it, so going to the classic game and back does not lose the
 * difficulty.
 */
#include "state/game_state.h"

ScreenState currentScreen = MakerLogo;
std::int32_t screenDone = 0;
ScreenState menuChoice = MakerLogo;
std::int32_t helpPage = 0;
std::int32_t helpAdvance = 0;
std::int32_t screenEnteredAt = 0;
std::int32_t gamePaused = 0;
std::int32_t level = kFirstLevel;
RulesId playRules = RulesId::Classic;
Difficulty chosenDifficulty = Difficulty::Normal;
std::int32_t appActive = 0;
std::int32_t touchControls = 0;
std::int32_t quitOffered = 1;
std::int32_t steadyShip = 0;
std::int32_t attractLoop = 1;

// Repeats the initial values above, so the two lists must be changed together.
void resetGameState() {
  currentScreen = MakerLogo;
  screenDone = 0;
  menuChoice = MakerLogo;
  helpPage = 0;
  helpAdvance = 0;
  screenEnteredAt = 0;
  gamePaused = 0;
  level = kFirstLevel;
  playRules = RulesId::Classic;
  chosenDifficulty = Difficulty::Normal;
  appActive = 0;
  touchControls = 0;
  quitOffered = 1;
  steadyShip = 0;
  attractLoop = 1;
}

const RulesRow& rules() {
  return rulesRow(playRules);
}

bool extendedChosen() {
  return playRules != RulesId::Classic;
}

void chooseExtended(bool extended) {
  playRules = extended ? extendedRulesOf(chosenDifficulty) : RulesId::Classic;
}

void chooseDifficulty(Difficulty difficulty) {
  chosenDifficulty = difficulty;
  // In the classic game the difficulty is only stored; chooseExtended(true) applies it later.
  if (extendedChosen()) {
    playRules = extendedRulesOf(difficulty);
  }
}
