#include "settings/settings.h"

#include <charconv>
#include <optional>
#include <type_traits>

#include "settings/atomic_file.h"

namespace settings {
namespace {

constexpr const char* kHeader = "# Zandor: Velmarch keeps the player's choices here.\n";
// A settings file is a handful of lines; anything larger is not one.
constexpr std::size_t kFileSizeMax = 64 * 1024;

std::string_view trim(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<std::int32_t> readWhole(std::string_view value, std::int32_t low, std::int32_t high) {
  std::int32_t number = 0;
  const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (fault != std::errc() || end != value.data() + value.size() || number < low || number > high) {
    return std::nullopt;
  }
  return number;
}

// A name from the file as the terminal may show it: every byte that is not printable ASCII
// becomes \xNN, so that no control sequence from the file reaches the player's terminal.
std::string printable(std::string_view text) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      shown += c;
    } else {
      shown += "\\x";
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 0xf];
    }
  }
  return shown;
}

constexpr std::string_view kTruthWords[] = {"false", "true"};  // a bool's order
constexpr std::string_view kControlWords[] = {"keyboard", "mouse"};
constexpr std::string_view kScaleWords[] = {"integer", "fill"};              // ScaleChoice's order
constexpr std::string_view kDifficultyWords[] = {"easy", "normal", "hard"};  // Difficulty's

constexpr SettingRow kRows[] = {
    {"fullscreen", &Settings::fullScreen, SettingKind::Truth, 0, 0, kTruthWords},
    {"window_width",
     &Settings::windowWidth,
     SettingKind::Whole,
     kWindowSideMin,
     kWindowSideMax,
     {}},
    {"window_height",
     &Settings::windowHeight,
     SettingKind::Whole,
     kWindowSideMin,
     kWindowSideMax,
     {}},
    {"volume", &Settings::volume, SettingKind::Whole, 0, kVolumeMax, {}},
    {"muted", &Settings::muted, SettingKind::Truth, 0, 0, kTruthWords},
    {"control", &Settings::mouseControl, SettingKind::Words, 0, 0, kControlWords},
    {"scale", &Settings::scale, SettingKind::Words, 0, 0, kScaleWords},
    {"extended", &Settings::extended, SettingKind::Truth, 0, 0, kTruthWords},
    {"difficulty", &Settings::difficulty, SettingKind::Words, 0, 0, kDifficultyWords},
    {"music", &Settings::music, SettingKind::Truth, 0, 0, kTruthWords},
};

// The member's value as the file counts it (a number, or the place of its word); nothing for a
// choice not made.
std::optional<std::int32_t> valueOf(const SettingRow& row, const Settings& settings) {
  return std::visit(
      [&](auto member) -> std::optional<std::int32_t> {
        const auto& value = settings.*member;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::optional<bool>>) {
          return value.has_value() ? std::optional<std::int32_t>(*value ? 1 : 0) : std::nullopt;
        } else {
          return static_cast<std::int32_t>(value);
        }
      },
      row.member);
}

void setValue(const SettingRow& row, Settings& settings, std::int32_t number) {
  std::visit(
      [&](auto member) {
        auto& value = settings.*member;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, std::optional<bool>>) {
          value = number != 0;
        } else {
          value = static_cast<Value>(number);
        }
      },
      row.member);
}

// What the row takes, as a reason says it: "160 to 16384", "keyboard or mouse".
std::string takes(const SettingRow& row) {
  if (row.kind == SettingKind::Whole) {
    return std::to_string(row.low) + " to " + std::to_string(row.high);
  }
  if (row.kind == SettingKind::Truth) {
    return "true or false";
  }
  std::string said;
  for (std::size_t i = 0; i < row.words.size(); ++i) {
    said += i == 0 ? "" : i + 1 == row.words.size() ? " or " : ", ";
    said += row.words[i];
  }
  return said;
}

std::optional<std::int32_t> readValue(const SettingRow& row, std::string_view value) {
  if (row.kind == SettingKind::Whole) {
    return readWhole(value, row.low, row.high);
  }
  for (std::size_t i = 0; i < row.words.size(); ++i) {
    if (value == row.words[i]) {
      return static_cast<std::int32_t>(i);
    }
  }
  return std::nullopt;
}

// Takes one "name = value" into settings; the reason when it cannot.
std::optional<std::string> takeSetting(std::string_view name, std::string_view value,
                                       Settings& settings) {
  for (const SettingRow& row : kRows) {
    if (row.key != name) {
      continue;
    }
    const std::optional<std::int32_t> number = readValue(row, value);
    if (!number) {
      return std::string(name) + " is " + takes(row);
    }
    setValue(row, settings, *number);
    return std::nullopt;
  }
  return "no setting is called '" + printable(name) + "'";
}

// A size is only a size with both sides.
void keepWholeSizeOnly(Settings& settings) {
  if ((settings.windowWidth == 0) != (settings.windowHeight == 0)) {
    settings.windowWidth = 0;
    settings.windowHeight = 0;
  }
}

}  // namespace

Settings parseSettings(std::string_view text, std::vector<BadLine>& bad) {
  Settings settings;
  std::vector<std::string> seen;
  std::int32_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      bad.push_back({number, "not a 'name = value' line"});
      continue;
    }
    const std::string name(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));
    bool repeated = false;
    for (const std::string& earlier : seen) {
      repeated = repeated || earlier == name;
    }
    if (repeated) {
      bad.push_back({number, name + " is given twice; the first stands"});
      continue;
    }
    // A bad value leaves the default, not a value half read.
    Settings trial = settings;
    if (auto reason = takeSetting(name, value, trial)) {
      bad.push_back({number, std::move(*reason)});
      continue;
    }
    settings = trial;
    seen.push_back(name);
  }
  keepWholeSizeOnly(settings);
  return settings;
}

std::span<const SettingRow> settingRows() {
  return kRows;
}

std::string formatSettings(const Settings& settings) {
  Settings written = settings;
  keepWholeSizeOnly(written);
  std::string text = kHeader;
  for (const SettingRow& row : kRows) {
    const std::optional<std::int32_t> value = valueOf(row, written);
    if (!value || (row.kind == SettingKind::Whole && *value == 0 && row.low > 0)) {
      continue;
    }
    text += std::string(row.key) + " = ";
    text += row.kind == SettingKind::Whole
                ? std::to_string(*value)
                : std::string(row.words[static_cast<std::size_t>(*value)]);
    text += "\n";
  }
  return text;
}

Settings loadSettings(const std::string& path, std::string& report, FileState* state) {
  report.clear();
  std::string text;
  const FileRead read = readSmallFile(path, kFileSizeMax, text);
  if (read == FileRead::Missing) {
    if (state != nullptr) {
      *state = FileState::Missing;
    }
    return Settings{};
  }
  if (read != FileRead::Read) {
    report = path + ": " + describe(read) + "; the defaults stand";
    if (state != nullptr) {
      *state = FileState::NotReadWhole;
    }
    return Settings{};
  }
  std::vector<BadLine> bad;
  Settings settings = parseSettings(text, bad);
  if (!bad.empty()) {
    report = path + ":" + std::to_string(bad.front().number) + ": ignored, " + bad.front().reason;
    if (bad.size() > 1) {
      report += " (and " + std::to_string(bad.size() - 1) + " more lines ignored)";
    }
  }
  if (state != nullptr) {
    *state = bad.empty() ? FileState::ReadWhole : FileState::NotReadWhole;
  }
  return settings;
}

bool saveSettings(const std::string& path, const Settings& settings, std::string& error) {
  return writeFileAtomically(path, formatSettings(settings), error);
}

}  // namespace settings
