#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

// How the player asked the game to start. What the command line names wins over the kept
// settings; the rest comes from them.
struct CommandLine {
  std::optional<bool> fullScreen;              // --fullscreen, --window: the last given wins
  std::optional<settings::ScaleChoice> scale;  // --scale integer|fill
  std::optional<bool> extended;                // --extended, --classic: the last given wins
  std::optional<bool> music;                   // --music, --no-music: the last given wins
  bool help = false;                           // --help: print helpText and start nothing
  bool version = false;                        // --version: print the version, start nothing
};

// The text that --help prints.
std::string helpText();

// Reads the command line (argv[0] is the program). An unknown option gives false with a
// one-line message in error.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine,
                      std::string& error);
