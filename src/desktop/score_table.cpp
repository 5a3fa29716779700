/*
 * Turns a finished game and the table of its rules into lines of text for the start menu. The note
 * and a heading come first, then one pass over the entries measures the score and level columns
 * and a second builds the rows, so that the columns line up whatever the numbers are.
 */
#include "desktop/score_table.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::size_t kHeadingLines = 2;

std::string rightAligned(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string leftAligned(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// "2026-12-21" as "21 DEC"; the year is left out for room.
std::string shortDay(const std::string& day) {
  // For "2026-12-21" the digits at 5 and 6 give 12, and one less is index 11, DEC. A text that is
  // not ten characters long gets the index past the last month and so comes out blank.
  const std::size_t month =
      day.size() == 10
          ? static_cast<std::size_t>(std::max(0, (day[5] - '0') * 10 + (day[6] - '0') - 1))
          : kMonths.size();
  if (month >= kMonths.size()) {
    // Six blanks, as wide as "21 DEC", keep the names in one column.
    return "      ";
  }
  return day.substr(8, 2) + " " + kMonths[month];
}

}  // namespace

ScoreTableLines scoreTableLines(const GameEnd& end,
                                const std::vector<settings::ScoreEntry>& table) {
  ScoreTableLines result;
  result.lines.push_back(scoreNote(end));
  result.lines.push_back(end.rules == settings::Rules::Extended ? "BEST SCORES  EXTENDED PLAY"
                                                                : "BEST SCORES  CLASSIC");
  // These are the least widths: a score of 1000 widens its column to 4, and level 12 needs 3 with
  // its L.
  std::size_t scoreWidth = 3;
  std::size_t levelWidth = 2;
  for (const settings::ScoreEntry& entry : table) {
    scoreWidth = std::max(scoreWidth, std::to_string(entry.score).size());
    levelWidth = std::max(levelWidth, std::to_string(entry.level).size() + 1);
  }
  std::int32_t place = 0;
  for (const settings::ScoreEntry& entry : table) {
    ++place;
    std::string line =
        rightAligned(std::to_string(place), 2) + "  " +
        rightAligned(std::to_string(entry.score), scoreWidth) + "  " +
        leftAligned(std::string(1, 'L').append(std::to_string(entry.level)), levelWidth) + "  " +
        shortDay(entry.date) + "  ";
    // The name takes what room is left, as the font draws it.
    std::string name;
    // At the least widths the columns before the name take 21 cells, which leaves it 12 of the 33.
    // Spaces and signs are dropped and use up no room.
    for (const char c : entry.name) {
      const bool drawn = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (drawn && line.size() + name.size() < kNoteColumnsMax) {
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      }
    }
    result.lines.push_back(line + name);
  }
  if (end.place > 0) {
    result.newGame = static_cast<std::int32_t>(kHeadingLines) + end.place - 1;
  }
  return result;
}
