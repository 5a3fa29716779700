#pragma once

#include <optional>
#include <string>

#include "platform/letterbox.h"

namespace platform {

// Which rules the command line asked for.
enum class RulesOption : std::int32_t { Unset, Classic, Extended };

// How the player asked the game to start. The command line sets what it names; the kept
// settings fill in the rest before the backend starts.
struct SdlOptions {
  bool windowed = false;                   // --window: a resizable window instead of full screen
  bool help = false;                       // --help: print helpText and start nothing
  bool version = false;                    // --version: print the version and start nothing
  bool fullScreen = false;                 // --fullscreen, the last of the two given wins
  std::optional<ScaleMode> scale;          // --scale integer|fill
  RulesOption rules = RulesOption::Unset;  // --classic, --extended
  PixelSize windowSize;                    // the window's size; 0 x 0 lets the backend pick
};

// The options of a plain start, in a window or full screen.
inline SdlOptions startOptions(bool windowed) {
  SdlOptions options;
  options.windowed = windowed;
  options.fullScreen = !windowed;
  return options;
}

// The text that --help prints.
std::string helpText();

// Reads the command line (argv[0] is the program). An unknown option gives false with a
// one-line message in error.
bool parseOptions(int argc, const char* const* argv, SdlOptions& options, std::string& error);

}  // namespace platform
