#include "settings/settings.h"

#include <charconv>
#include <optional>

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

std::optional<bool> readTruth(std::string_view value) {
  if (value == "true") {
    return true;
  }
  if (value == "false") {
    return false;
  }
  return std::nullopt;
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

const char* truth(bool value) {
  return value ? "true" : "false";
}

// Takes one "name = value" into settings; the reason when it cannot.
std::optional<std::string> takeSetting(std::string_view name, std::string_view value,
                                       Settings& settings) {
  const auto truthInto = [&](bool& field) -> std::optional<std::string> {
    if (const auto read = readTruth(value)) {
      field = *read;
      return std::nullopt;
    }
    return std::string(name) + " is true or false";
  };
  const auto sideInto = [&](std::int32_t& field) -> std::optional<std::string> {
    if (const auto read = readWhole(value, kWindowSideMin, kWindowSideMax)) {
      field = *read;
      return std::nullopt;
    }
    return std::string(name) + " is " + std::to_string(kWindowSideMin) + " to " +
           std::to_string(kWindowSideMax);
  };
  if (name == "fullscreen") {
    return truthInto(settings.fullScreen);
  }
  if (name == "muted") {
    return truthInto(settings.muted);
  }
  if (name == "extended") {
    return truthInto(settings.extended);
  }
  if (name == "music") {
    bool chosen = false;
    if (auto reason = truthInto(chosen)) {
      return reason;
    }
    settings.music = chosen;
    return std::nullopt;
  }
  if (name == "window_width") {
    return sideInto(settings.windowWidth);
  }
  if (name == "window_height") {
    return sideInto(settings.windowHeight);
  }
  if (name == "volume") {
    if (const auto read = readWhole(value, 0, kVolumeMax)) {
      settings.volume = *read;
      return std::nullopt;
    }
    return "volume is 0 to 100";
  }
  if (name == "control") {
    if (value == "keyboard" || value == "mouse") {
      settings.mouseControl = value == "mouse";
      return std::nullopt;
    }
    return "control is keyboard or mouse";
  }
  if (name == "scale") {
    if (value == "integer" || value == "fill") {
      settings.scale = value == "fill" ? ScaleChoice::Fill : ScaleChoice::Integer;
      return std::nullopt;
    }
    return "scale is integer or fill";
  }
  return "no setting is called '" + printable(name) + "'";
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
  // A size is only a size with both sides.
  if ((settings.windowWidth == 0) != (settings.windowHeight == 0)) {
    settings.windowWidth = 0;
    settings.windowHeight = 0;
  }
  return settings;
}

std::string formatSettings(const Settings& settings) {
  std::string text = kHeader;
  text += "fullscreen = " + std::string(truth(settings.fullScreen)) + "\n";
  if (settings.windowWidth > 0 && settings.windowHeight > 0) {
    text += "window_width = " + std::to_string(settings.windowWidth) + "\n";
    text += "window_height = " + std::to_string(settings.windowHeight) + "\n";
  }
  text += "volume = " + std::to_string(settings.volume) + "\n";
  text += "muted = " + std::string(truth(settings.muted)) + "\n";
  text += "control = " + std::string(settings.mouseControl ? "mouse" : "keyboard") + "\n";
  text += "scale = " + std::string(settings.scale == ScaleChoice::Fill ? "fill" : "integer") + "\n";
  text += "extended = " + std::string(truth(settings.extended)) + "\n";
  if (settings.music) {
    text += "music = " + std::string(truth(*settings.music)) + "\n";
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
