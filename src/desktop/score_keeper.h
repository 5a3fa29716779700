#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Watches the screen flow from outside for the end of a game: the play screen giving way to
// the start menu. It then keeps the best score and has the words of the note that shows the
// score over the start menu. The flow itself is left as it is.
class ScoreKeeper {
 public:
  // The best score's file; an empty path keeps the best score for this run only.
  explicit ScoreKeeper(std::string bestScoreFile);

  // Looks at the current screen; the note's text when a game has just ended.
  std::optional<std::string> watch();
  std::int32_t best() const { return best_; }

 private:
  std::string file_;
  std::int32_t best_ = 0;
  std::int32_t lastScreen_ = -1;
};

// "GAME OVER  SCORE 105  BEST 150", or "LEVEL CLEARED  SCORE 150  BEST 150".
std::string scoreNote(bool levelCleared, std::int32_t score, std::int32_t best);
