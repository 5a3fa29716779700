#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The music, when the player chose; unset, it plays in extended play and not in the classic
  // game.
  std::optional<bool> music;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Whether the music plays, by the player's choice or else by the rules being played.
inline bool musicWanted(const Settings& settings, bool extendedRules) {
  return settings.music.value_or(extendedRules);
}

inline constexpr std::int32_t kVolumeMax = 100;
inline constexpr std::int32_t kWindowSideMin = 160;
inline constexpr std::int32_t kWindowSideMax = 16384;

// A line of the file that could not be taken, numbered from 1.
struct BadLine {
  std::int32_t number = 0;
  std::string reason;
};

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
// partly bad one gives what could be read and a one-line report naming the file and line.
Settings loadSettings(const std::string& path, std::string& report, FileState* state = nullptr);
// Writes the file atomically; false with the reason in error.
bool saveSettings(const std::string& path, const Settings& settings, std::string& error);

}  // namespace settings
