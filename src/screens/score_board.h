#pragma once

#include <cstdint>
#include <string>

#include "settings/best_scores.h"

// What the screens ask of the tables of best scores, which the player's shell keeps in its
// files (the screens know no files). The shell registers one; without it (the flow's own tests,
// the soak) a game ends on the start menu as the classic flow has it.
class ScoreBoard {
 public:
  virtual ~ScoreBoard() = default;
  // The tables as they stand.
  virtual const settings::BestScores& scores() const = 0;
  // The place a game of this score would take in its rules' table now; 0 when none (a game of
  // no points never enters).
  virtual std::int32_t placeFor(settings::Rules rules, std::int32_t score) = 0;
  // The name the name entry offers first.
  virtual std::string offeredName() const = 0;
  // Enters the game just ended (its score, level and rules stand until the next game) under the
  // player's name: its place, 0 when another run's games took every place meanwhile.
  virtual std::int32_t enterGame(const std::string& name) = 0;
  // Whether the game at row (from 0) of a rules' table has a recording to watch again.
  virtual bool canReplay(settings::Rules rules, std::int32_t row) const = 0;
  // Starts watching it again; false, with nothing changed, when it cannot be played.
  virtual bool replay(settings::Rules rules, std::int32_t row) = 0;
};

// The shell's board, or null.
extern ScoreBoard* scoreBoard;
