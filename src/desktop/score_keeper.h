#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "settings/best_scores.h"
#include "state/game_state.h"

// How a game ended, as the shell tells it.
struct GameEnd {
  bool levelCleared = false;
  settings::Rules rules = settings::Rules::Classic;
  std::int32_t score = 0;
  std::int32_t place = 0;  // its place in the table of its rules; 0 when it is not in it
  std::int32_t best = 0;   // the best score of its rules, this game counted
};

// Watches the screen flow from outside for the end of a game: the play screen giving way to
// the start menu. It then enters the game into the table of best scores of its rules and keeps
// the table in its file. The flow itself is left as it is.
class ScoreKeeper {
 public:
  struct Files {
    std::string table;         // the table's file; empty: the table lasts for this run only
    std::string oldBestScore;  // the one best score the game kept before it had the table
  };
  using Clock = std::function<std::time_t()>;

  // Reads the table. When it has no file yet, the old best score, if there is one, is moved
  // into it: entered, written with the table and its file removed, so that it is read once.
  ScoreKeeper(
      Files files, std::string loginName, Clock now = [] { return std::time(nullptr); });

  // Looks at the current screen; how the game ended when one has just ended.
  std::optional<GameEnd> watch();
  const settings::BestScores& scores() const { return scores_; }

 private:
  void moveOldBestScore();
  void save();

  Files files_;
  std::string name_;
  Clock now_;
  settings::BestScores scores_;
  bool keepAsideFirst_ = false;
  ScreenState lastScreen_ = MakerLogo;
};

// A note fits the picture with this many cells of the game's font (19 pixels each, and the
// note's edges) across 640 pixels.
inline constexpr std::size_t kNoteColumnsMax = 33;

// "GAME OVER  SCORE 105  3RD PLACE" for a game in the table, "GAME OVER  SCORE 105  BEST 150"
// for one that is not; shortened ("CLEARED", then without "SCORE") until it fits
// kNoteColumnsMax.
std::string scoreNote(const GameEnd& end);
// "1ST", "2ND", "3RD", "4TH" and so on.
std::string placeName(std::int32_t place);
