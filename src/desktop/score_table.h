#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/score_keeper.h"
#include "settings/best_scores.h"

// The table of best scores as the start menu shows it after a game that entered it, in lines
// of the game's font, none wider than kNoteColumnsMax: the game's note, a heading naming the
// rules, then one line per game, "  1  150  L1   21 DEC  ALICE".
struct ScoreTableLines {
  std::vector<std::string> lines;
  std::int32_t newGame = -1;  // the line of the game that just entered
};
ScoreTableLines scoreTableLines(const GameEnd& end, const std::vector<settings::ScoreEntry>& table);
