#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/key_bindings.h"
#include "state/rules.h"

namespace settings {

enum class ScaleChoice : std::int32_t {
  Integer,  // whole multiples of 640x480, crisp squares, black border around
  Fill,     // as large as the window's 4:3 part allows, still nearest-neighbour
};

// What the player chose and finds again at the next start. A window size of 0 x 0 lets the
// game pick its own.
struct Settings {
  bool fullScreen = true;
  std::int32_t windowWidth = 0;
  std::int32_t windowHeight = 0;
  std::int32_t volume = 100;  // percent
  bool muted = false;
  bool mouseControl = false;
  ScaleChoice scale = ScaleChoice::Integer;
  bool extended = false;
  Difficulty difficulty = Difficulty::Normal;  // of extended play
  // The music, when the player chose; unset, it plays in extended play and not in the classic
  // game.
  std::optional<bool> music;
  // Steady ship: the ship is drawn through its protection without blinking, for players who do
  // not want flashing.
  bool steadyShip = false;
  // The attract loop on the start menu.
  bool attract = true;
  // The keys of play, and the pad's buttons.
  KeyBindings keys = kDefaultKeys;
  KeyBindings pad = kDefaultPad;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Whether the music plays, by the player's choice or else by the rules being played.
inline bool musicWanted(const Settings& settings, bool extendedRules) {
  return settings.music.value_or(extendedRules);
}

inline constexpr std::int32_t kVolumeMax = 100;
inline constexpr std::int32_t kWindowSideMin = 160;
inline constexpr std::int32_t kWindowSideMax = 16384;

// How a setting stands in the file.
enum class SettingKind : std::int32_t {
  Truth,  // true or false
  Whole,  // a whole number in a range; 0 below the range is the game's own choice, not written
  Words,  // one of its words, each standing for its place in the list (the choices of an
          // enumeration in their order, or false and true)
  Key,    // a key's name as the game shows it (key_names.h): "X", "Keypad 8", "Pad A"
};

// The binding a Key row holds: its device's table and its action in it.
struct KeySlot {
  BindingDevice device = BindingDevice::Keyboard;
  BoundAction action = BoundAction::Up;
};

// One line of the settings file. The table of them is the one source of the reader and the
// writer: the file holds its lines in the table's order.
struct SettingRow {
  std::string_view key;
  // The member it sets; an unset optional is not written.
  std::variant<bool Settings::*, std::int32_t Settings::*, ScaleChoice Settings::*,
               Difficulty Settings::*, std::optional<bool> Settings::*, KeySlot>
      member;
  SettingKind kind;
  std::int32_t low = 0;  // the range of a whole number
  std::int32_t high = 0;
  std::span<const std::string_view> words;  // the words of a value, false and true for Truth
};

std::span<const SettingRow> settingRows();

// A line of the file that could not be taken, numbered from 1. A refused binding has a line of
// its own in the report, since a player must learn which key does what.
struct BadLine {
  std::int32_t number = 0;
  std::string reason;
  bool refusedBinding = false;
};

// The table of a device's keys within the settings.
KeyBindings& bindingsOf(Settings& settings, BindingDevice device);
const KeyBindings& bindingsOf(const Settings& settings, BindingDevice device);

// Reads the file's text over the defaults; every line that cannot be taken leaves its setting
// at the default and is listed.
Settings parseSettings(std::string_view text, std::vector<BadLine>& bad);
// The text parseSettings reads back to the same settings.
std::string formatSettings(const Settings& settings);

// What a read found at the settings file's name.
enum class FileState : std::int32_t {
  Missing,       // nothing there yet
  ReadWhole,     // every line was taken
  NotReadWhole,  // unreadable, too large, not a file, or with lines that were ignored
};

// Reads the file at path. A missing file gives the defaults and no report; an unreadable or
// partly bad one gives what could be read and a one-line report naming the file and line, then a
// line for each refused binding.
Settings loadSettings(const std::string& path, std::string& report, FileState* state = nullptr);
// Writes the file atomically; false with the reason in error.
bool saveSettings(const std::string& path, const Settings& settings, std::string& error);

}  // namespace settings
