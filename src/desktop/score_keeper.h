#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/best_scores.h"
#include "screens/score_board.h"
#include "settings/best_scores_store.h"
#include "state/game_state.h"

// How a game ended, as the shell tells it.
struct GameEnd {
  bool levelCleared = false;
  bool endedByPlayer = false;  // left by Esc with ships still in reserve
  settings::Rules rules = settings::Rules::Classic;
  std::int32_t score = 0;
  std::int32_t place = 0;  // its place in the table of its rules; 0 when it is not in it
  std::int32_t best = 0;   // the best score of its rules, this game counted
};

// Keeps the table of best scores of every rules in its file, shared with any other run of the
// game, for the screens (the score board): watches the screen flow from outside for the end of
// a game that does not enter the table (play giving way to the start menu), enters a game under
// the name the player gives with its recording, and hands a row's recording to the replay.
class ScoreKeeper : public ScoreBoard {
 public:
  using Files = settings::BestScoresStore::Files;
  using Clock = std::function<std::time_t()>;
  // The bytes of the game just ended; empty when it has none.
  using RecordingSource = std::function<std::string()>;
  // Plays given bytes again inside the running game: false, with one line in report, when the
  // recording cannot be played.
  using Replayer = std::function<bool(const std::string& bytes, std::string& report)>;

  // Reads the table (see BestScoresStore::open); what it found is reported, one line each.
  ScoreKeeper(
      Files files, std::string loginName, Clock now = [] { return std::time(nullptr); });

  void setRecordings(RecordingSource source, Replayer replayer);

  // Looks at the current screen; how the game ended when one has just ended and gone straight
  // to the start menu.
  std::optional<GameEnd> watch();
  // Enters the game just ended (the play screen leaves its score, level and rules as they were
  // until the next game) under the player's name, with its recording: how it ended, with its
  // place.
  GameEnd enter(const std::string& name, std::string_view recording);

  const settings::BestScores& scores() const override { return store_.scores(); }
  std::int32_t placeFor(settings::Rules rules, std::int32_t score) override;
  std::string offeredName() const override { return name_; }
  std::int32_t enterGame(const std::string& name) override;
  bool canReplay(settings::Rules rules, std::int32_t row) const override;
  bool replay(settings::Rules rules, std::int32_t row) override;

  settings::BestScoresStore& store() { return store_; }

 private:
  GameEnd gameJustEnded() const;
  const settings::ScoreEntry* rowOf(settings::Rules rules, std::int32_t row) const;

  std::string name_;
  Clock now_;
  settings::BestScoresStore store_;
  RecordingSource recording_;
  Replayer replayer_;
  ScreenState lastScreen_ = MakerLogo;
};

// A note fits the picture with this many cells of the game's font (19 pixels each, and the
// note's edges) across 640 pixels.
inline constexpr std::size_t kNoteColumnsMax = 33;

// "GAME OVER  SCORE 105  3RD PLACE" for a game in the table, "GAME OVER  SCORE 105  BEST 150"
// for one that is not ("GAME ENDED" when the player left it, "LEVEL CLEARED" when it was won);
// shortened ("CLEARED", then without "SCORE") until it fits kNoteColumnsMax.
std::string scoreNote(const GameEnd& end);
