#include "settings/best_scores.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "settings/atomic_file.h"

namespace settings {
namespace {

constexpr const char* kHeader = "# Zandor: Velmarch keeps the ten best games of each rules here.\n";
// Twenty lines of a few words each; anything larger is not a table of ours.
constexpr std::size_t kFileSizeMax = 16 * 1024;
// The names of the rules' rows, in the order of Rules.
constexpr std::array<std::string_view, kRulesCount> kRulesNames = [] {
  std::array<std::string_view, kRulesCount> names{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = kRulesTable[i].name;
  }
  return names;
}();
constexpr std::int32_t kLevelMax = 1000000;
constexpr const char* kNobody = "pilot";

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

bool readWhole(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool isDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  return readWhole(text.substr(0, 4), 0, 9999, year) &&
         readWhole(text.substr(5, 2), 1, 12, month) && readWhole(text.substr(8, 2), 1, 31, day);
}

// The words of a line, split at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = std::min(line.find(' '), line.size());
    words.push_back(line.substr(0, space));
    line.remove_prefix(std::min(space + 1, line.size()));
  }
  return words;
}

// One line of a game into its table; the reason when it does not read.
std::string readGame(std::string_view line,
                     std::array<std::vector<ScoreEntry>, kRulesCount>& tables) {
  const std::vector<std::string_view> words = wordsOf(line);
  if (words.size() != 5) {
    return "not 'rules score level day name'";
  }
  const auto rules = std::find(kRulesNames.begin(), kRulesNames.end(), words[0]);
  if (rules == kRulesNames.end()) {
    return "the rules are classic, extended, extended-easy or extended-hard";
  }
  ScoreEntry entry;
  if (!readWhole(words[1], 0, std::numeric_limits<std::int32_t>::max(), entry.score)) {
    return "not a score";
  }
  if (!readWhole(words[2], 1, kLevelMax, entry.level)) {
    return "not a level";
  }
  if (!isDay(words[3])) {
    return "not a day (YYYY-MM-DD)";
  }
  if (words[4].size() > kNameLengthMax || tableName(words[4]) != words[4]) {
    return "not a name";
  }
  entry.date = std::string(words[3]);
  entry.name = std::string(words[4]);
  std::vector<ScoreEntry>& table = tables[static_cast<std::size_t>(rules - kRulesNames.begin())];
  if (!table.empty() && table.back().score < entry.score) {
    return "better than the game above it";
  }
  if (table.size() == static_cast<std::size_t>(kBestScoresKept)) {
    return "more than " + std::to_string(kBestScoresKept) + " games of one rules";
  }
  table.push_back(std::move(entry));
  return {};
}

}  // namespace

const std::vector<ScoreEntry>& BestScores::table(Rules rules) const {
  return tables_[static_cast<std::size_t>(rules)];
}

std::int32_t BestScores::enter(Rules rules, const ScoreEntry& entry) {
  std::vector<ScoreEntry>& table = tables_[static_cast<std::size_t>(rules)];
  // Below every game of the same score: the earlier one keeps its place.
  const auto at = std::find_if(table.begin(), table.end(),
                               [&](const ScoreEntry& kept) { return kept.score < entry.score; });
  const auto place = static_cast<std::int32_t>(at - table.begin()) + 1;
  if (place > kBestScoresKept) {
    return 0;
  }
  table.insert(at, entry);
  if (table.size() > static_cast<std::size_t>(kBestScoresKept)) {
    table.pop_back();
  }
  return place;
}

std::string formatBestScores(const BestScores& scores) {
  std::string text = kHeader;
  for (std::int32_t rules = 0; rules < kRulesCount; ++rules) {
    for (const ScoreEntry& entry : scores.table(static_cast<Rules>(rules))) {
      text += std::string(kRulesNames[static_cast<std::size_t>(rules)]) + " " +
              std::to_string(entry.score) + " " + std::to_string(entry.level) + " " + entry.date +
              " " + entry.name + "\n";
    }
  }
  return text;
}

bool parseBestScores(std::string_view text, BestScores& scores, std::string& fault) {
  std::array<std::vector<ScoreEntry>, kRulesCount> tables;
  std::int32_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const std::string reason = readGame(line, tables);
    if (!reason.empty()) {
      fault = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
  }
  scores = BestScores{};
  for (std::int32_t rules = 0; rules < kRulesCount; ++rules) {
    for (const ScoreEntry& entry : tables[static_cast<std::size_t>(rules)]) {
      scores.enter(static_cast<Rules>(rules), entry);
    }
  }
  return true;
}

TableRead loadBestScores(const std::string& path, BestScores& scores, std::string& report) {
  report.clear();
  scores = BestScores{};
  std::string text;
  const FileRead read = readSmallFile(path, kFileSizeMax, text);
  if (read == FileRead::Missing) {
    return TableRead::Missing;
  }
  std::string fault;
  if (read != FileRead::Read) {
    fault = describe(read);
  } else if (parseBestScores(text, scores, fault)) {
    return TableRead::Read;
  }
  scores = BestScores{};
  report =
      path + ": " + fault + "; the best scores start afresh, the file kept as " + path + ".bad";
  return TableRead::Damaged;
}

bool saveBestScores(const std::string& path, const BestScores& scores, std::string& error) {
  return writeFileAtomically(path, formatBestScores(scores), error);
}

std::string dayOf(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  std::array<char, 16> day{};
  const std::size_t length = std::strftime(day.data(), day.size(), "%Y-%m-%d", &local);
  return std::string(day.data(), length);
}

std::string tableName(std::string_view loginName) {
  std::string name;
  for (const char c : loginName) {
    if (isNameCharacter(c) && name.size() < kNameLengthMax) {
      name += c;
    }
  }
  return name.empty() ? std::string(kNobody) : name;
}

}  // namespace settings
