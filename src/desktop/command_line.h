#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

// How the player asked the game to start. What the command line names wins over the kept
// settings; the rest comes from them.
struct CommandLine {
  std::optional<bool> fullScreen;              // --fullscreen, --window: the last given wins
  std::optional<settings::ScaleChoice> scale;  // --scale integer|fill
  std::optional<bool> extended;                // --extended, --classic: the last given wins
  std::optional<Difficulty> difficulty;        // --difficulty: of extended play
  std::optional<bool> music;                   // --music, --no-music: the last given wins
  std::optional<std::string> recordTo;         // --record FILE: every game played kept in it
  std::optional<std::string> playFrom;         // --play FILE, --timedemo FILE: the games to replay
  bool timedemo = false;                       // --timedemo: unpaced, silent, timed
  std::optional<std::string> frameHashesTo;    // --frame-hashes FILE
  std::optional<bool> attract;                 // --no-attract
  bool help = false;                           // --help: print helpText and start nothing
  bool version = false;                        // --version: print the version, start nothing

  friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// One option of the command line. The table of them is the one source of the parser, the
// usage line and the options of --help; the manual page and the README are checked against it.
struct CommandLineOption {
  std::string_view name;      // "--scale"
  std::string_view alias;     // a short name ("-h"), or empty
  std::string_view argument;  // the words it takes, "integer|fill"; empty when it takes none
  std::string_view help;      // one line of --help
  // Puts the option into the command line; false when the argument is none of its words.
  bool (*effect)(std::string_view argument, CommandLine& commandLine);
  // The usage line shows it as one choice with the option after it: [--window | --fullscreen].
  bool orNext = false;
};

std::span<const CommandLineOption> commandLineOptions();

// The text that --help prints.
std::string helpText();

// Reads the command line (argv[0] is the program). An unknown option, or an argument that is
// none of an option's words, gives false with a one-line message in error. An option's argument
// is the next word or follows an equals sign (--scale=fill).
bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine,
                      std::string& error);
