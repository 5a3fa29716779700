/*
 * Turns best-score entries into fixed-width text for the game's font. Table rows are padded into
 * columns, so they line up only when every glyph takes one equal cell. The details line carries
 * the level and date that rows omit, and blanks a date it cannot split.
 */
#include "screens/score_lines.h"

#include <algorithm>
#include <array>

#include "state/rules.h"

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Text longer than width comes back whole; the comparison keeps the unsigned subtraction from
// wrapping.
std::string rightAligned(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string leftAligned(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// "2026-12-21" as "21 DEC"; the year is left out for room.
std::string shortDay(const std::string& day) {
  // "2026-12-21" gives 1 * 10 + 2 - 1 = 11, DEC; any other length takes the out-of-range index.
  const std::size_t month =
      day.size() == 10
          ? static_cast<std::size_t>(std::max(0, (day[5] - '0') * 10 + (day[6] - '0') - 1))
          : kMonths.size();
  if (month >= kMonths.size()) {
    // Six spaces, as wide as "21 DEC".
    return "      ";
  }
  return day.substr(8, 2) + " " + kMonths[month];
}

bool drawn(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<std::string> scoreLines(const std::vector<settings::ScoreEntry>& table) {
  // The scores end in the last column, where the widest one ends.
  constexpr std::size_t kScoreWidth = kScoreLineColumns - settings::kNameLengthMax - 4;
  std::vector<std::string> lines;
  std::int32_t place = 0;
  for (const settings::ScoreEntry& entry : table) {
    // Places follow the table's order, so equal scores still get successive numbers.
    ++place;
    std::string name;
    for (const char c : entry.name) {
      // Only kept characters count towards the limit, so skipped ones cost no room.
      if (drawn(c) && name.size() < settings::kNameLengthMax) {
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      }
    }
    lines.push_back(rightAligned(std::to_string(place), 2) + " " +
                    leftAligned(name, settings::kNameLengthMax) + " " +
                    rightAligned(std::to_string(entry.score), kScoreWidth));
  }
  return lines;
}

std::string gameDetails(const settings::ScoreEntry& entry) {
  return "LEVEL " + std::to_string(entry.level) + "  " + shortDay(entry.date) + " " +
         entry.date.substr(0, std::min<std::size_t>(4, entry.date.size()));
}

std::string rulesTitle(settings::Rules rules) {
  // The cast needs both enumerations to number the rules alike.
  return std::string(rulesRow(static_cast<RulesId>(rules)).title);
}

std::string placeName(std::int32_t place) {
  const std::int32_t lastTwo = place % 100;
  const char* suffix = "TH";
  // 112 leaves 12 and stays "112TH"; 122 leaves 22 and becomes "122ND".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (place % 10) {
      case 1:
        suffix = "ST";
        break;
      case 2:
        suffix = "ND";
        break;
      case 3:
        suffix = "RD";
        break;
      default:
        break;
    }
  }
  return std::to_string(place) + suffix;
}
