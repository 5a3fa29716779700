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

// One game in a table.
struct ScoreEntry {
  std::int32_t score = 0;
  std::int32_t level = 1;  // the level the game reached
  std::string date;        // the day it ended, YYYY-MM-DD
  std::string name;        // the player's login name, as tableName makes it
  bool operator==(const ScoreEntry&) const = default;
};

// The ten best games of each rules, the best first; of two equal scores the earlier game stands
// higher, so a game must beat the tenth to enter a full table.
class BestScores {
 public:
  const std::vector<ScoreEntry>& table(Rules rules) const;
  // Enters a game into its table: its place, 1 to kBestScoresKept, or 0 when it is not among
  // the best. The game that falls off the end of a full table is gone.
  std::int32_t enter(Rules rules, const ScoreEntry& entry);
  bool operator==(const BestScores&) const = default;

 private:
  std::array<std::vector<ScoreEntry>, kRulesCount> tables_;
};

// The file's text: a heading line, then one line per game, "classic 150 1 2026-12-21 pilot",
// each table best first.
std::string formatBestScores(const BestScores& scores);
// Reads the text back. False, with the first faulty line and why, when it is not a table of
// ours: a line that does not read, or a table of more than kBestScoresKept games. The games of
// each table are taken in the file's order, best first.
bool parseBestScores(std::string_view text, BestScores& scores, std::string& fault);

enum class TableRead { Read, Missing, Damaged };
// Reads the table's file into scores. A missing file is an empty table; a damaged or
// unreadable one is an empty table too, with a one-line report naming the file, which its
// writer keeps aside (keepAside) before it writes the new table.
TableRead loadBestScores(const std::string& path, BestScores& scores, std::string& report);
// Writes the file atomically; false with the reason in error.
bool saveBestScores(const std::string& path, const BestScores& scores, std::string& error);

// A day as the table keeps it, YYYY-MM-DD, in local time.
std::string dayOf(std::time_t time);
// The name the table keeps for a login name: its letters, digits, dots, dashes and
// underscores, at most kNameLengthMax of them; "pilot" when none is left.
std::string tableName(std::string_view loginName);

}  // namespace settings
