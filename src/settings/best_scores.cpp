/*
 * Keeps the ranked tables in memory and turns them into text and back. Loading splits the text
 * into lines and words, checks each game into plain vectors, and enters them into a fresh
 * BestScores only when the whole text has read. Saving formats the tables and hands the text to
 * the atomic writer. The reader and the table share the same checks of a game, so a game that
 * entered a table is also one that its line can be read back from.
 */
#include "settings/best_scores.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "settings/atomic_file.h"

namespace settings {
namespace {

// The leading # makes parseBestScores skip this line.
constexpr const char* kHeader = "# Zandor: Velmarch keeps the ten best games of each rules here.\n";
// Forty lines of a few words each; anything larger is not a table of ours.
constexpr std::size_t kFileSizeMax = 16 * 1024;
// The names of the rules' rows, in the order of Rules.
constexpr std::array<std::string_view, kRulesCount> kRulesNames = [] {
  // Filled from the rules table, so renaming a row there changes the word in the file, and lines
  // with the former word no longer read.
  std::array<std::string_view, kRulesCount> names{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = kRulesTable[i].name;
  }
  return names;
}();
constexpr const char* kNobody = "pilot";
constexpr std::int32_t kYearMax = 9999;
constexpr const char* kFirstDay = "0000-01-01";
constexpr const char* kLastDay = "9999-12-31";
// The words of a game's line without and with the name of its recording.
constexpr std::size_t kWordsOfGame = 5;
constexpr std::size_t kWordsWithRecording = 6;

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The whole text must be the number: "12x" stops before the x and fails, as do an empty text, a
// leading plus sign and a number too large for 32 bits. When only the range check fails, value has
// already been overwritten.
bool readWhole(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& value) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return fault == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// The length is tested first, so that the fixed positions lie inside the text. Month and day are
// checked separately, without the length of the month, so 2026-02-31 counts as a day.
bool isDay(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  return readWhole(text.substr(0, 4), 0, kYearMax, year) &&
         readWhole(text.substr(5, 2), 1, 12, month) && readWhole(text.substr(8, 2), 1, 31, day);
}

// A blank must not pass: inside a name it would split the name into two words of the line.
bool isTableName(std::string_view text) {
  return !text.empty() && text.size() <= kNameLengthMax &&
         std::all_of(text.begin(), text.end(), isNameCharacter);
}

// The words of a line, apart at every run of blanks.
std::vector<std::string_view> wordsOf(std::string_view line) {
  // The words are views into the line's text, which must outlive them. None of them is ever empty.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (isBlank(line[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) {
      ++at;
    }
    words.push_back(line.substr(start, at - start));
  }
  return words;
}

// One line of a game into its table; the reason when it does not read.
std::string readGame(const std::vector<std::string_view>& words,
                     std::array<std::vector<ScoreEntry>, kRulesCount>& tables) {
  if (words.size() != kWordsOfGame && words.size() != kWordsWithRecording) {
    return "not 'rules score level day name [recording]'";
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
  entry.date = std::string(words[3]);
  entry.name = std::string(words[4]);
  if (words.size() == kWordsWithRecording) {
    entry.recording = std::string(words[5]);
  }
  // Score and level are already in range here, so a refusal can only come from the day, the name
  // or the recording.
  if (!isKeepable(entry)) {
    return "not a day (YYYY-MM-DD), a name or a recording";
  }
  std::vector<ScoreEntry>& table = tables[static_cast<std::size_t>(rules - kRulesNames.begin())];
  // The table so far is in falling order, so comparing with its last game is enough: after 150 and
  // 120, another 120 is taken and 130 is refused.
  if (!table.empty() && table.back().score < entry.score) {
    return "better than the game above it";
  }
  // Checked before the game is added, so that a line too many is a fault rather than a game
  // dropped without a word.
  if (table.size() == static_cast<std::size_t>(kBestScoresKept)) {
    return "more than " + std::to_string(kBestScoresKept) + " games of one rules";
  }
  table.push_back(std::move(entry));
  return {};
}

}  // namespace

// Dots and slashes are refused, so a name joined to a folder remains a plain file name in it.
bool isRecordingName(std::string_view text) {
  return !text.empty() && text.size() <= kRecordingNameLengthMax &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isKeepable(const ScoreEntry& entry) {
  return entry.score >= 0 && entry.level >= 1 && entry.level <= kLevelMax && isDay(entry.date) &&
         isTableName(entry.name) && (entry.recording.empty() || isRecordingName(entry.recording));
}

// Only a field that fails its check is changed; a game that isKeepable accepts comes back as it
// was.
ScoreEntry keepable(ScoreEntry entry) {
  entry.score = std::max(entry.score, 0);
  entry.level = std::clamp(entry.level, 1, kLevelMax);
  if (!isDay(entry.date)) {
    entry.date = kFirstDay;
  }
  if (!isTableName(entry.name)) {
    entry.name = tableName(entry.name);
  }
  if (!entry.recording.empty() && !isRecordingName(entry.recording)) {
    entry.recording.clear();
  }
  return entry;
}

std::string_view rulesName(Rules rules) {
  return kRulesNames[static_cast<std::size_t>(rules)];
}

const std::vector<ScoreEntry>& BestScores::table(Rules rules) const {
  return tables_[static_cast<std::size_t>(rules)];
}

std::int32_t BestScores::placeFor(Rules rules, std::int32_t score) const {
  const std::vector<ScoreEntry>& table = tables_[static_cast<std::size_t>(rules)];
  // Below every game of the same score: the earlier one keeps its place.
  const auto at = std::find_if(table.begin(), table.end(),
                               [&](const ScoreEntry& kept) { return kept.score < score; });
  // With 150, 120 and 120 kept, a score of 130 takes place 2 and another 120 takes place 4. In a
  // full table a score equal to the tenth finds no lower game, which gives place 11 and so 0.
  const auto place = static_cast<std::int32_t>(at - table.begin()) + 1;
  return place > kBestScoresKept ? 0 : place;
}

std::int32_t BestScores::enter(Rules rules, const ScoreEntry& entry) {
  ScoreEntry kept = keepable(entry);
  // The place is looked up with the corrected score, since that is the one stored: -5 competes as
  // 0.
  const std::int32_t place = placeFor(rules, kept.score);
  if (place == 0) {
    return 0;
  }
  std::vector<ScoreEntry>& table = tables_[static_cast<std::size_t>(rules)];
  table.insert(table.begin() + (place - 1), std::move(kept));
  // The table holds one game too many for a moment. The new game's place is at most
  // kBestScoresKept, so the one removed is an older game.
  if (table.size() > static_cast<std::size_t>(kBestScoresKept)) {
    table.pop_back();
  }
  return place;
}

std::string formatBestScores(const BestScores& scores) {
  std::string text = kHeader;
  for (std::int32_t rules = 0; rules < kRulesCount; ++rules) {
    for (const ScoreEntry& entry : scores.table(static_cast<Rules>(rules))) {
      text.append(rulesName(static_cast<Rules>(rules)))
          .append(" ")
          .append(std::to_string(entry.score))
          .append(" ")
          .append(std::to_string(entry.level))
          .append(" ")
          .append(entry.date)
          .append(" ")
          .append(entry.name);
      // Without a recording the line has five words, the shorter of the two forms that readGame
      // takes.
      if (!entry.recording.empty()) {
        text.append(" ").append(entry.recording);
      }
      text.append("\n");
    }
  }
  return text;
}

bool parseBestScores(std::string_view text, BestScores& scores, std::string& fault) {
  std::array<std::vector<ScoreEntry>, kRulesCount> tables;
  std::int32_t number = 0;
  while (!text.empty()) {
    ++number;
    // A last line without a newline makes find return npos, which is cut to the size. For "ab\ncd"
    // the first turn removes three characters, the second the remaining two, and the loop ends.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    const std::vector<std::string_view> words = wordsOf(line);
    // Blank lines and comments are skipped after being counted, so the number in a fault is the
    // line an editor shows.
    if (words.empty() || words.front().front() == '#') {
      continue;
    }
    const std::string reason = readGame(words, tables);
    if (!reason.empty()) {
      fault = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
  }
  // Reached only when every line has read; until then scores is untouched. Entering in the file's
  // order keeps equal scores in that order, because placeFor puts a game below its equals.
  scores = BestScores{};
  for (std::int32_t rules = 0; rules < kRulesCount; ++rules) {
    for (const ScoreEntry& entry : tables[static_cast<std::size_t>(rules)]) {
      scores.enter(static_cast<Rules>(rules), entry);
    }
  }
  return true;
}

TableRead loadBestScores(const std::string& path, BestScores& scores, std::string& fault) {
  fault.clear();
  scores = BestScores{};
  std::string text;
  const FileRead read = readSmallFile(path, kFileSizeMax, text);
  if (read == FileRead::Missing) {
    return TableRead::Missing;
  }
  if (read != FileRead::Read) {
    // A file that cannot be read and one that does not parse both end as Damaged; only fault tells
    // them apart.
    fault = describe(read);
  } else if (parseBestScores(text, scores, fault)) {
    return TableRead::Read;
  }
  scores = BestScores{};
  return TableRead::Damaged;
}

bool saveBestScores(const std::string& path, const BestScores& scores, std::string& error) {
  return writeFileAtomically(path, formatBestScores(scores), error);
}

std::string dayOf(std::time_t time) {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) {
    // The conversion fails when the year does not fit tm_year; the sign of the time then tells
    // which end it lies beyond.
    return time < 0 ? kFirstDay : kLastDay;
  }
  // tm_year counts from 1900 in an int; the year itself is compared without adding.
  if (local.tm_year > kYearMax - 1900) {
    // A tm_year of 8099 is the year 9999 and still passes; 8100 is the first to be cut.
    return kLastDay;
  }
  if (local.tm_year < -1900) {
    return kFirstDay;
  }
  std::array<char, 16> day{};
  const std::size_t length = std::strftime(day.data(), day.size(), "%Y-%m-%d", &local);
  const std::string text(day.data(), length);
  // An early year may come out with fewer than four digits; isDay refuses that text and the first
  // day stands in.
  return isDay(text) ? text : std::string(kFirstDay);
}

// Characters that do not fit are dropped, not replaced: "ann lee" becomes "annlee".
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
