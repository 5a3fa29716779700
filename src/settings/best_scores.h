#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "state/rules.h"

namespace settings {

// Which rules a game was played by, a row of the rules table; each keeps a table of its own.
// Extended is extended play at NORMAL, as the tables of older files name it.
enum class Rules : std::int32_t { Classic, Extended, ExtendedEasy, ExtendedHard };
inline constexpr std::int32_t kRulesCount = kRulesRowCount;

// Each table keeps this many games.
inline constexpr std::int32_t kBestScoresKept = 10;
// The longest login name the table keeps.
inline constexpr std::size_t kNameLengthMax = 16;

// The highest level a table keeps; a game that reached a higher one is kept at this one.
inline constexpr std::int32_t kLevelMax = 1000000;
// A recording's name in the table: lower-case hexadecimal digits, at most this many.
inline constexpr std::size_t kRecordingNameLengthMax = 16;

// One game in a table.
struct ScoreEntry {
  std::int32_t score = 0;
  std::int32_t level = 1;  // the level the game reached
  std::string date;        // the day it ended, YYYY-MM-DD
  std::string name;        // the player's name, as tableName makes it
  std::string recording;   // the name of its recording beside the table; empty: none kept
  bool operator==(const ScoreEntry&) const = default;
};

// The one set of checks of a game in a table, which the reader applies to every line and the
// table to every game it enters, so that the file never holds what it would not read back.
bool isKeepable(const ScoreEntry& entry);
// The game as the table can keep it: a negative score as 0, the level into 1 to kLevelMax, a
// day that is not one as the first day the file holds, the name as tableName makes it and a
// recording's name that is not one as none.
ScoreEntry keepable(ScoreEntry entry);
// Whether text is a recording's name as the table keeps it (never a path).
bool isRecordingName(std::string_view text);
// The rules' word in the file: "classic", "extended".
std::string_view rulesName(Rules rules);

// The ten best games of each rules, the best first; of two equal scores the earlier game stands
// higher, so a game must beat the tenth to enter a full table.
class BestScores {
 public:
  const std::vector<ScoreEntry>& table(Rules rules) const;
  // Enters a game, as keepable makes it, into its table: its place, 1 to kBestScoresKept, or 0
  // when it is not among the best. The game that falls off the end of a full table is gone.
  std::int32_t enter(Rules rules, const ScoreEntry& entry);
  // The place a game of this score would take now, 0 when it would not enter.
  std::int32_t placeFor(Rules rules, std::int32_t score) const;
  bool operator==(const BestScores&) const = default;

 private:
  std::array<std::vector<ScoreEntry>, kRulesCount> tables_;
};

// The file's text: a heading line, then one line per game, "classic 150 1 2026-12-21 pilot",
// with the name of its recording after the name when it has one, each table best first.
std::string formatBestScores(const BestScores& scores);
// Reads the text back. False, with the first faulty line and why, when it is not a table of
// ours: a line that does not read, or a table of more than kBestScoresKept games. Lines may end
// in CR LF and their words stand apart by any run of spaces and tabs, as an editor leaves them.
// The games of each table are taken in the file's order, best first.
bool parseBestScores(std::string_view text, BestScores& scores, std::string& fault);

enum class TableRead { Read, Missing, Damaged };
// Reads the table's file into scores. A missing file is an empty table; a damaged or
// unreadable one is an empty table too, with the reason in fault.
TableRead loadBestScores(const std::string& path, BestScores& scores, std::string& fault);
// Writes the file atomically; false with the reason in error.
bool saveBestScores(const std::string& path, const BestScores& scores, std::string& error);

// A day as the table keeps it, YYYY-MM-DD, in local time; a clock past the year 9999 (or before
// the year 0) gives the last (or the first) day the file holds.
std::string dayOf(std::time_t time);
// The name the table keeps for a login name: its letters, digits, dots, dashes and
// underscores, at most kNameLengthMax of them; "pilot" when none is left.
std::string tableName(std::string_view loginName);

}  // namespace settings
