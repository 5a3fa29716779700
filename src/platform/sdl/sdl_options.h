#pragma once

#include <string>

namespace platform {

// How the player asked the game to start.
struct SdlOptions {
  bool windowed = false;  // --window: a resizable window instead of full screen
  bool help = false;      // --help: print helpText and start nothing
  bool version = false;   // --version: print the version and start nothing
};

// The text that --help prints.
std::string helpText();

// Reads the command line (argv[0] is the program). An unknown option gives false with a
// one-line message in error.
bool parseOptions(int argc, const char* const* argv, SdlOptions& options, std::string& error);

}  // namespace platform
