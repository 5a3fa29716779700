/*
 * Reads and writes the player's settings as lines of 'name = value', both driven by the table
 * kRows. In parseSettings a line goes through takeSetting, which turns its value into a number and
 * stores it with setValue; keys are gathered in GivenKeys instead and settled by resolveKeys after
 * the last line, because whether a key is free depends on the other lines. formatSettings goes the
 * other way through valueOf. Lines that cannot be taken are collected with a reason, and
 * loadSettings makes its report from them.
 */
#include "settings/settings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>

#include "platform/key_names.h"
#include "settings/atomic_file.h"

namespace settings {
namespace {

constexpr const char* kHeader = "# Zandor: Velmarch keeps the player's choices here.\n";
// A settings file is a handful of lines; anything larger is not one.
constexpr std::size_t kFileSizeMax = 64 * 1024;

std::string_view trim(std::string_view text) {
  // The carriage return counts as blank, so a file with Windows line ends reads the same.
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
  // The number must fill the whole value: '80x' stops at the x and is refused, as are an empty
  // value and one too large for 32 bits.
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
    // The backslash is escaped too, so a \xNN in the output stands for a byte and not for those
    // same characters in the file.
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

// The order here is the order of the written file. A row's words must stand in the order of their
// values, since the place of a word is the number stored. The two window sides have a range from
// 160 although their default is 0; formatSettings relies on that to leave an unchosen size out.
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
    {"steady_ship", &Settings::steadyShip, SettingKind::Truth, 0, 0, kTruthWords},
    {"attract", &Settings::attract, SettingKind::Truth, 0, 0, kTruthWords},
    {"key_up", KeySlot{BindingDevice::Keyboard, BoundAction::Up}, SettingKind::Key, 0, 0, {}},
    {"key_down", KeySlot{BindingDevice::Keyboard, BoundAction::Down}, SettingKind::Key, 0, 0, {}},
    {"key_left", KeySlot{BindingDevice::Keyboard, BoundAction::Left}, SettingKind::Key, 0, 0, {}},
    {"key_right", KeySlot{BindingDevice::Keyboard, BoundAction::Right}, SettingKind::Key, 0, 0, {}},
    {"key_fire", KeySlot{BindingDevice::Keyboard, BoundAction::Fire}, SettingKind::Key, 0, 0, {}},
    {"key_pause", KeySlot{BindingDevice::Keyboard, BoundAction::Pause}, SettingKind::Key, 0, 0, {}},
    {"key_end", KeySlot{BindingDevice::Keyboard, BoundAction::End}, SettingKind::Key, 0, 0, {}},
    {"key_bomb", KeySlot{BindingDevice::Keyboard, BoundAction::Bomb}, SettingKind::Key, 0, 0, {}},
    // The pad steers with its D-pad and stick; its buttons are bound.
    {"pad_fire", KeySlot{BindingDevice::Pad, BoundAction::Fire}, SettingKind::Key, 0, 0, {}},
    {"pad_pause", KeySlot{BindingDevice::Pad, BoundAction::Pause}, SettingKind::Key, 0, 0, {}},
    {"pad_end", KeySlot{BindingDevice::Pad, BoundAction::End}, SettingKind::Key, 0, 0, {}},
    {"pad_bomb", KeySlot{BindingDevice::Pad, BoundAction::Bomb}, SettingKind::Key, 0, 0, {}},
};

const KeyBindings& defaultsOf(BindingDevice device) {
  return device == BindingDevice::Pad ? kDefaultPad : kDefaultKeys;
}

// The given keys of the file, each device's, resolved together once the file is read.
struct GivenKeys {
  std::vector<GivenKey> keyboard;
  std::vector<GivenKey> pad;
  // Shell keys, refused as they are read.
  std::vector<std::pair<BindingDevice, RefusedKey>> refused;
  std::vector<GivenKey>& of(BindingDevice device) {
    return device == BindingDevice::Pad ? pad : keyboard;
  }
};

// The member's value as the file counts it (a number, or the place of its word); nothing for a
// choice not made.
std::optional<std::int32_t> valueOf(const SettingRow& row, const Settings& settings) {
  // The visit gives the lambda the type of the row's member, so one body serves flags, numbers,
  // enumerations and keys. The difficulty 'hard', for example, comes out as 2, its place in
  // kDifficultyWords.
  return std::visit(
      [&](auto member) -> std::optional<std::int32_t> {
        // Tested at compile time because a KeySlot is no pointer to a member: settings.*member
        // would not compile for it.
        if constexpr (std::is_same_v<decltype(member), KeySlot>) {
          return static_cast<std::int32_t>(bindingsOf(settings, member.device)[member.action]);
        } else {
          const auto& value = settings.*member;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::optional<bool>>) {
            return value.has_value() ? std::optional<std::int32_t>(*value ? 1 : 0) : std::nullopt;
          } else {
            return static_cast<std::int32_t>(value);
          }
        }
      },
      row.member);
}

// The reverse of valueOf. It checks nothing: number is expected within the row's range or words,
// as readValue gives it.
void setValue(const SettingRow& row, Settings& settings, std::int32_t number) {
  std::visit(
      [&](auto member) {
        if constexpr (std::is_same_v<decltype(member), KeySlot>) {
          bindingsOf(settings, member.device)[member.action] =
              static_cast<platform::VirtualKey>(number);
        } else {
          auto& value = settings.*member;
          using Value = std::decay_t<decltype(value)>;
          // For the optional music this stores a made choice either way: 0 becomes a set false,
          // not an unset value.
          if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, std::optional<bool>>) {
            value = number != 0;
          } else {
            value = static_cast<Value>(number);
          }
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
  if (row.kind == SettingKind::Key) {
    return "a key's name, as 'X', 'Space' or 'Keypad 8'";
  }
  std::string said;
  for (std::size_t i = 0; i < row.words.size(); ++i) {
    // Commas between the words and 'or' before the last: 'easy, normal or hard'.
    said += i == 0 ? "" : i + 1 == row.words.size() ? " or " : ", ";
    said += row.words[i];
  }
  return said;
}

std::optional<std::int32_t> readValue(const SettingRow& row, std::string_view value) {
  if (row.kind == SettingKind::Whole) {
    return readWhole(value, row.low, row.high);
  }
  // Truth and Words rows share this search. The match is exact, so 'True' is refused; 'fill' gives
  // 1.
  for (std::size_t i = 0; i < row.words.size(); ++i) {
    if (value == row.words[i]) {
      return static_cast<std::int32_t>(i);
    }
  }
  return std::nullopt;
}

// Takes one "key_... = name" among the given keys, resolved at the end; the reason when it
// cannot.
std::optional<std::string> takeKey(const SettingRow& row, std::string_view value, std::int32_t line,
                                   GivenKeys& given) {
  const KeySlot slot = std::get<KeySlot>(row.member);
  // A shell key counts as a line taken, so nullopt goes back and the refusal waits in
  // given.refused: its message names the key the action keeps, which is known after resolveKeys
  // has built the tables.
  if (const auto use = platform::shellKeyUseOfName(value)) {
    given.refused.push_back(
        {slot.device,
         {line, slot.action, printable(value) + " is the shell's key for " + std::string(*use)}});
    return std::nullopt;
  }
  const std::optional<platform::VirtualKey> key = platform::keyNamed(value);
  if (!key) {
    return "no key is called '" + printable(value) + "'; " + std::string(row.key) + " is " +
           takes(row);
  }
  // The device is not judged here: a pad button given to a keyboard action gets through and is
  // refused by resolveBindings.
  given.of(slot.device).push_back({slot.action, *key, line});
  return std::nullopt;
}

// Takes one "name = value" into settings; the reason when it cannot.
std::optional<std::string> takeSetting(std::string_view name, std::string_view value,
                                       std::int32_t line, Settings& settings, GivenKeys& given) {
  for (const SettingRow& row : kRows) {
    if (row.key != name) {
      continue;
    }
    if (row.kind == SettingKind::Key) {
      return takeKey(row, value, line, given);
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

// What a refused binding's line says: the key, why, and the key the action keeps.
std::string refusedLine(BindingDevice device, const RefusedKey& refused, const Settings& kept) {
  // kept must already hold the resolved table, as in 'fire is not bound there: F9 is the shell's
  // key for mute; fire stays on Space'.
  return std::string(actionWords(refused.action)) + " is not bound there: " + refused.reason +
         "; " + std::string(actionWords(refused.action)) + " stays on " +
         std::string(platform::keyName(bindingsOf(kept, device)[refused.action]));
}

void resolveKeys(GivenKeys& given, Settings& settings, std::vector<BadLine>& bad) {
  for (const BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Pad}) {
    std::vector<RefusedKey> refused;
    bindingsOf(settings, device) =
        resolveBindings(defaultsOf(device), given.of(device), device, refused);
    for (const RefusedKey& r : refused) {
      bad.push_back({r.line, refusedLine(device, r, settings), true});
    }
  }
  // These wait until both tables are built, since a refusal may belong to either device.
  for (const auto& [device, r] : given.refused) {
    bad.push_back({r.line, refusedLine(device, r, settings), true});
  }
  // Refused keys were appended after the lines found bad during parsing; sorting puts them all in
  // the file's order.
  std::stable_sort(bad.begin(), bad.end(),
                   [](const BadLine& a, const BadLine& b) { return a.number < b.number; });
}

// A size is only a size with both sides.
void keepWholeSizeOnly(Settings& settings) {
  // A width of 800 with the height missing or refused goes back to 0 x 0, the game's own choice.
  if ((settings.windowWidth == 0) != (settings.windowHeight == 0)) {
    settings.windowWidth = 0;
    settings.windowHeight = 0;
  }
}

}  // namespace

Settings parseSettings(std::string_view text, std::vector<BadLine>& bad) {
  Settings settings;
  GivenKeys given;
  std::vector<std::string> seen;
  std::int32_t number = 0;
  while (!text.empty()) {
    // Blank and comment lines count as well, so the number matches what an editor shows.
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    // Without a last newline, end is npos: substr took all that was left, and this empties text so
    // the loop ends.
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
    // seen holds the names whose line was taken. After a refused 'volume = 900', a later 'volume =
    // 50' is therefore still accepted and not called a repeat.
    for (const std::string& earlier : seen) {
      repeated = repeated || earlier == name;
    }
    if (repeated) {
      // name is shown unescaped because a name in seen has matched a row of kRows.
      bad.push_back({number, name + " is given twice; the first stands"});
      continue;
    }
    // A bad value leaves the default, not a value half read.
    Settings trial = settings;
    // Keys go into given and not into trial; their tables in settings are set by resolveKeys.
    if (auto reason = takeSetting(name, value, number, trial, given)) {
      bad.push_back({number, std::move(*reason)});
      continue;
    }
    settings = trial;
    seen.push_back(name);
  }
  resolveKeys(given, settings, bad);
  keepWholeSizeOnly(settings);
  return settings;
}

KeyBindings& bindingsOf(Settings& settings, BindingDevice device) {
  return device == BindingDevice::Pad ? settings.pad : settings.keys;
}

const KeyBindings& bindingsOf(const Settings& settings, BindingDevice device) {
  return device == BindingDevice::Pad ? settings.pad : settings.keys;
}

std::span<const SettingRow> settingRows() {
  return kRows;
}

std::string formatSettings(const Settings& settings) {
  Settings written = settings;
  // Applied to the copy, so a half-given size is left out without changing the caller's settings.
  keepWholeSizeOnly(written);
  std::string text = kHeader;
  for (const SettingRow& row : kRows) {
    const std::optional<std::int32_t> value = valueOf(row, written);
    // Skips an unset music and a window side of 0. 'volume = 0' is still written, because that
    // row's range starts at 0.
    if (!value || (row.kind == SettingKind::Whole && *value == 0 && row.low > 0)) {
      continue;
    }
    text += std::string(row.key) + " = ";
    if (row.kind == SettingKind::Key) {
      text += platform::keyName(static_cast<platform::VirtualKey>(*value));
    } else {
      text += row.kind == SettingKind::Whole
                  ? std::to_string(*value)
                  : std::string(row.words[static_cast<std::size_t>(*value)]);
    }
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
  std::vector<BadLine> ignored;
  std::string refusals;
  for (const BadLine& line : bad) {
    // Each refusal brings its own newline in front, so it can follow the summary of ignored lines;
    // the check further down removes the first one when there is no summary.
    if (line.refusedBinding) {
      refusals += "\n" + path + ":" + std::to_string(line.number) + ": " + line.reason;
    } else {
      ignored.push_back(line);
    }
  }
  if (!ignored.empty()) {
    report = path + ":" + std::to_string(ignored.front().number) + ": ignored, " +
             ignored.front().reason;
    // With three ignored lines the first is named and '(and 2 more lines ignored)' follows.
    if (ignored.size() > 1) {
      report += " (and " + std::to_string(ignored.size() - 1) + " more lines ignored)";
    }
  }
  report += refusals;
  if (!report.empty() && report.front() == '\n') {
    report.erase(0, 1);
  }
  // bad counts refused bindings too, so one alone makes the state NotReadWhole.
  if (state != nullptr) {
    *state = bad.empty() ? FileState::ReadWhole : FileState::NotReadWhole;
  }
  return settings;
}

bool saveSettings(const std::string& path, const Settings& settings, std::string& error) {
  // The text is made from settings alone: comments and ignored lines of the file as it was read
  // are not carried into it.
  return writeFileAtomically(path, formatSettings(settings), error);
}

}  // namespace settings
