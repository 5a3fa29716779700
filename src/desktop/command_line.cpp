/*
 * Turns the program's arguments into a CommandLine and builds the help text, both from one table
 * of options. Parsing looks each word up in the table, finds its argument if the row asks for one,
 * and lets the row's own function check the value and store it. The usage lines and the option
 * list walk the same rows, so a new row is parsed and shown in the help with no other change here.
 * Nothing is printed: text and errors go back to the caller as strings.
 */
#include "desktop/command_line.h"

#include <array>
#include <cstddef>

#include "platform/program_name.h"

namespace {

using platform::kProgramName;
using settings::ScaleChoice;

// A row gives the name, a second name or none, the shape of the argument, the help text and the
// effect. An empty shape means the option takes no value, and its effect is then handed an empty
// word. An effect that returns false makes the whole command line fail. The closing true joins a
// row to the one after it in the usage lines, so the order of rows matters: "[--window |
// --fullscreen]".
constexpr std::array kOptions = {
    CommandLineOption{"--window", "", "", "start in a window (twice the game's size at first)",
                      [](std::string_view, CommandLine& c) {
                        // Opposite options are not refused together: effects run in the order of
                        // the words, so "--window --fullscreen" ends full screen.
                        c.fullScreen = false;
                        return true;
                      },
                      true},
    CommandLineOption{"--fullscreen", "", "", "start full screen on the desktop",
                      [](std::string_view, CommandLine& c) {
                        c.fullScreen = true;
                        return true;
                      }},
    CommandLineOption{"--scale", "", "integer|fill",
                      "crisp whole multiples of 640x480 (the default), or fill",
                      [](std::string_view word, CommandLine& c) {
                        // Also refuses the empty word that comes when --scale is the last word and
                        // has no value.
                        if (word != "integer" && word != "fill") {
                          return false;
                        }
                        c.scale = word == "fill" ? ScaleChoice::Fill : ScaleChoice::Integer;
                        return true;
                      }},
    CommandLineOption{"--classic", "", "", "the classic rules (the default): one level per game",
                      [](std::string_view, CommandLine& c) {
                        c.extended = false;
                        return true;
                      },
                      true},
    CommandLineOption{"--extended", "", "", "levels go on, with a bonus, and explosions are heard",
                      [](std::string_view, CommandLine& c) {
                        c.extended = true;
                        return true;
                      }},
    CommandLineOption{"--difficulty", "", "easy|normal|hard",
                      "extended play's waves and ships (normal)",
                      [](std::string_view word, CommandLine& c) {
                        // The words accepted are the names difficultyName gives, while the shape
                        // in the row above is written by hand, so the two must be kept in step.
                        for (std::int32_t i = 0; i < kDifficultyCount; ++i) {
                          if (word == difficultyName(static_cast<Difficulty>(i))) {
                            c.difficulty = static_cast<Difficulty>(i);
                            return true;
                          }
                        }
                        return false;
                      }},
    CommandLineOption{"--music", "", "", "play the music (the default in extended play)",
                      [](std::string_view, CommandLine& c) {
                        c.music = true;
                        return true;
                      },
                      true},
    CommandLineOption{"--no-music", "", "", "no music (the default in the classic game)",
                      [](std::string_view, CommandLine& c) {
                        c.music = false;
                        return true;
                      }},
    CommandLineOption{"--record", "", "FILE", "keep every game played in FILE",
                      [](std::string_view file, CommandLine& c) {
                        c.recordTo = std::string(file);
                        return !file.empty();
                      }},
    CommandLineOption{"--play", "", "FILE", "replay the games kept in FILE, then quit",
                      [](std::string_view file, CommandLine& c) {
                        c.playFrom = std::string(file);
                        // Both replay options fill playFrom, so the flag is put back here: after
                        // "--timedemo a --play b", b is replayed and timedemo is false.
                        c.timedemo = false;
                        return !file.empty();
                      }},
    CommandLineOption{"--timedemo", "", "FILE", "replay FILE at full speed, silent; print frames/s",
                      [](std::string_view file, CommandLine& c) {
                        c.playFrom = std::string(file);
                        c.timedemo = true;
                        return !file.empty();
                      }},
    CommandLineOption{"--frame-hashes", "", "FILE",
                      "write a hash of every frame of each game to FILE",
                      [](std::string_view file, CommandLine& c) {
                        c.frameHashesTo = std::string(file);
                        return !file.empty();
                      }},
    CommandLineOption{"--no-attract", "", "", "no demonstration when the start menu is left alone",
                      [](std::string_view, CommandLine& c) {
                        c.attract = false;
                        return true;
                      }},
    CommandLineOption{"--help", "-h", "", "show this text and exit",
                      [](std::string_view, CommandLine& c) {
                        c.help = true;
                        return true;
                      }},
    CommandLineOption{"--version", "", "", "show the game's version and exit",
                      [](std::string_view, CommandLine& c) {
                        c.version = true;
                        return true;
                      }},
};

// --help's lines stay within a terminal's 80 columns.
constexpr std::size_t kLineWidth = 79;
// Help texts start after 24 characters, unless the option's own text is too long for that.
constexpr std::size_t kHelpColumn = 24;

std::string tryHelp() {
  return std::string(" (try '") + kProgramName + " --help')";
}

std::string nameWithArgument(const CommandLineOption& option) {
  std::string text(option.name);
  if (!option.argument.empty()) {
    text += ' ';
    text += option.argument;
  }
  return text;
}

// "integer|fill" as a message says it: "integer or fill".
std::string wordsSaid(std::string_view words) {
  // A shape without a bar passes through unchanged, so a missing file reads "--record takes FILE".
  std::string said;
  for (const char c : words) {
    said += c == '|' ? std::string(" or ") : std::string(1, c);
  }
  return said;
}

// Fills each line with as many choices as fit and indents the following lines to stand under the
// first choice.
std::string usageLines() {
  const std::string start = std::string("Usage: ") + kProgramName + " ";
  std::string text = start;
  std::size_t column = start.size();
  bool lineEmpty = true;
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    std::string choice = "[";
    choice += nameWithArgument(kOptions[i]);
    // Moves the outer loop's index along, so joined rows are not listed a second time. The bound
    // stops a joined last row from reading past the table.
    while (kOptions[i].orNext && i + 1 < kOptions.size()) {
      choice += " | ";
      choice += nameWithArgument(kOptions[++i]);
    }
    choice += "]";
    // The 1 is the space before the choice. A line that is still empty is never broken, so a
    // choice wider than the line stands alone and runs over instead of leaving a blank line above
    // it.
    if (!lineEmpty && column + 1 + choice.size() > kLineWidth) {
      text += '\n';
      text.append(start.size(), ' ');
      column = start.size();
      lineEmpty = true;
    }
    if (!lineEmpty) {
      text += " ";
      ++column;
    }
    text += choice;
    column += choice.size();
    lineEmpty = false;
  }
  return text + "\n";
}

std::string optionLines() {
  std::string text;
  for (const CommandLineOption& option : kOptions) {
    std::string line = "  " + nameWithArgument(option);
    if (!option.alias.empty()) {
      line += ", " + std::string(option.alias);
    }
    // At least two spaces part the option from its help. "  --scale integer|fill" is 22 long and
    // gets exactly two, reaching column 24; "  --difficulty easy|normal|hard" is 31 long and gets
    // two as well, its help starting further right. The test also keeps the unsigned subtraction
    // from wrapping.
    line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
    text += line + std::string(option.help) + "\n";
  }
  return text;
}

// Gives a pointer into the table, good for the whole run, or null when no row matches. Without the
// test for an empty alias, an empty name, as from "" or "=x", would match the first row that has
// no alias.
const CommandLineOption* findOption(std::string_view name) {
  for (const CommandLineOption& option : kOptions) {
    if (name == option.name || (!option.alias.empty() && name == option.alias)) {
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

// The span views the constant table itself, so it stays valid after the call.
std::span<const CommandLineOption> commandLineOptions() {
  return kOptions;
}

// Only the usage and option lines follow the table. The text between and after them is fixed, and
// its line lengths and key names must be kept right by hand.
std::string helpText() {
  return usageLines() +
         "\n"
         "Zandor: Velmarch, an arcade space shooter. It reads its pictures and sounds\n"
         "from the folder it is started in, or else from its own data folder.\n"
         "\n"
         "The game starts as it was left: full screen on the desktop the first time. The\n"
         "options win over the kept settings, and what is in force at the end is kept.\n" +
         optionLines() +
         "\n"
         "Alt+Enter switches between window and full screen at any time. Minus and plus\n"
         "turn the sound down and up, F9 mutes it, F12 saves a screenshot.\n"
         "Closing the window quits the game, as Esc does on the start menu.\n"
         "\n"
         "Start menu: N or the first button plays, H or the second button shows help,\n"
         "S shows the setup screen, Esc or Q quits. Setup: K steers by the keyboard, M by\n"
         "the mouse, E turns extended play on and off, L steps its difficulty (easy,\n"
         "normal, hard), D or Esc starts the game. In play: the arrow keys steer, Space\n"
         "fires, F1 pauses and resumes, Esc ends the game.\n"
         "A game controller works too: the D-pad or the left stick steers, A fires (and\n"
         "plays on the start menu), Y shows help, X the setup screen, Start pauses, Back\n"
         "ends the game or quits.\n"
         "\n"
         "Files it keeps, each in a folder zandor-velmarch:\n"
         "  settings.ini  in $XDG_CONFIG_HOME (~/.config when unset)\n"
         "  best-scores   in $XDG_DATA_HOME (~/.local/share when unset)\n"
         "  screenshots   in the pictures folder (XDG_PICTURES_DIR, else ~/Pictures)\n";
}

// Starts from a fresh CommandLine and stops at the first word it cannot take. On failure, error
// holds one line without a line break, and commandLine keeps what the earlier words set. On
// success, error is left untouched.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine,
                      std::string& error) {
  commandLine = CommandLine{};
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Only the first equals sign splits the word, so "--record=a=b" names the file "a=b". With
    // none, the name is the whole word.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const CommandLineOption* option = findOption(name);
    // A value given to an option that takes none, as in "--window=1", is reported as an unknown
    // option, with the whole word quoted.
    if (option == nullptr || (equals != std::string_view::npos && option->argument.empty())) {
      error =
          std::string(kProgramName) + ": unknown option '" + std::string(word) + "'" + tryHelp();
      return false;
    }
    std::string_view argument;
    if (!option->argument.empty()) {
      if (equals != std::string_view::npos) {
        argument = word.substr(equals + 1);
      } else if (i + 1 < argc) {
        // The next word is used up as the value, whatever it starts with, and is not read as an
        // option. If there is none, the argument stays empty and the effect refuses it.
        argument = argv[++i];
      }
    }
    if (!option->effect(argument, commandLine)) {
      // For "--scale=big" the message says that --scale takes integer or fill, then points to
      // --help.
      error = std::string(kProgramName) + ": " + std::string(option->name) + " takes " +
              wordsSaid(option->argument) + tryHelp();
      return false;
    }
  }
  return true;
}
