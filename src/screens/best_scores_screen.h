#pragma once

#include <cstdint>

#include "screens/actions.h"
#include "settings/best_scores.h"
#include "state/game_state.h"

// The best-scores screen: the table of one rules at a time (left and right go through every
// rules' table), a row chosen (up and down), the game just entered marked, and REPLAY of the
// chosen row when it has a recording. Any other key or click goes back to the start menu.
struct BestScoresView {
  settings::Rules rules = settings::Rules::Classic;
  std::int32_t chosen = 0;   // the row, from 0
  std::int32_t marked = -1;  // the row of the game just entered, or none
};
extern BestScoresView bestScoresView;

// Shows the table of the game just entered with its row marked, when the screen is entered next.
void markEnteredGame(settings::Rules rules, std::int32_t place);

// The flow's parts of the screen.
void enterBestScores(ScreenState previous);
void repaintBestScores();
void tickBestScores();
// Its keys, as the menus' actions, and clicks; a repeat (a key held from the screen before)
// means nothing.
void bestScoresAction(Action action, bool repeat);
void bestScoresClick(std::int32_t x, std::int32_t y);
// What the tick does next, for the tests: go back, watch a row again, or nothing yet.
enum class BestScoresNext : std::int32_t { Stay, Back, Replay };
extern BestScoresNext bestScoresNext;
