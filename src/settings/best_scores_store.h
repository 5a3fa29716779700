#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "settings/best_scores.h"

namespace settings {

// The table of best scores on the disk, with the recordings of its games in a folder beside it,
// shared by every game the player runs at once. Each change is made under a lock on a file
// beside the table (its name and ".lock") to the table as the disk holds it then, so that a game
// another run entered meanwhile stays; writes are atomic, so a read without the lock never sees
// half a table.
class BestScoresStore {
 public:
  struct Files {
    std::string table;         // empty: the table lasts for this run only
    std::string recordings;    // the recordings' folder; empty: no recordings are kept
    std::string oldBestScore;  // the one best score the game kept before it had the table
  };

  explicit BestScoresStore(Files files);

  // Reads the table at the start, under the lock: removes what killed writes left; keeps a
  // damaged table aside (path.bad, numbered) and starts afresh; moves an old best score into the
  // table under name, dated by its file (a damaged one is kept aside), so that it is looked at
  // once; removes recordings that no game of the table names. One line in report per finding.
  void open(const std::string& name, std::time_t now, std::vector<std::string>& report);
  // Reads the table again without the lock, for a fresh look at what would enter.
  void refresh();
  const BestScores& scores() const { return scores_; }

  // Enters a game with its recording (empty: none) into the table on the disk: its place, 0 when
  // it is not among the best (nothing is written then). The recording of a game that the new
  // game pushes out of the table goes with it.
  std::int32_t enter(Rules rules, ScoreEntry entry, std::string_view recording,
                     std::vector<std::string>& report);

  // The file of a game's recording; empty when it has none.
  std::string recordingPath(const ScoreEntry& entry) const;
  // Reads a game's recording: false with one line in report when it cannot be read.
  bool readRecording(const ScoreEntry& entry, std::string& bytes, std::string& report) const;
  // A recording that the replay refused is kept aside as .bad (numbered), and its game stays
  // without one.
  void keepRecordingAside(const ScoreEntry& entry, std::vector<std::string>& report);

 private:
  TableRead readUnderLock(BestScores& scores, std::vector<std::string>& report);
  void moveOldBestScore(const std::string& name, std::time_t now, std::vector<std::string>& report);
  std::string writeRecording(std::string_view recording, std::vector<std::string>& report);
  void removeUnnamedRecordings(const BestScores& kept);

  Files files_;
  BestScores scores_;
};

// The recordings' files: their name in the table and this.
inline constexpr std::string_view kRecordingSuffix = ".zvr";
// The largest recording read back: hours of play, far beyond any game's.
inline constexpr std::size_t kRecordingSizeMax = 16 * 1024 * 1024;

}  // namespace settings
