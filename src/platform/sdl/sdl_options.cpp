/*
 * Turns the command line into SdlOptions and holds the text printed for --help. Parsing prints and
 * starts nothing: the caller acts on the flags, or on the message when parsing fails.
 */
#include "platform/sdl/sdl_options.h"

#include <string_view>

namespace platform {

std::string helpText() {
  return "Usage: zandor [--window] [--help] [--version]\n"
         "\n"
         "Zandor: Velmarch, an arcade space shooter. It reads its pictures and Laser.wav from\n"
         "the folder it is started in, or else from its own data folder.\n"
         "\n"
         "The game starts full screen on the desktop.\n"
         "  --window   start in a window twice the game's size (smaller if the screen is),\n"
         "             which can be resized\n"
         "  --help     show this text and exit\n"
         "  --version  show the game's version and exit\n"
         "\n"
         "Alt+Enter switches between window and full screen at any time.\n"
         "Closing the window quits the game, as Esc does on the start menu.\n"
         "\n"
         "Start menu: N or the first button plays, H or the second button shows help,\n"
         "Esc or Q quits. In play: the arrow keys steer, Space fires, F1 pauses and resumes,\n"
         "Esc ends the game.\n";
}

bool parseOptions(int argc, const char* const* argv, SdlOptions& options, std::string& error) {
  // Whatever the caller had in options is wiped here, so values from elsewhere can only be merged
  // in after parsing.
  options = SdlOptions{};
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--window") {
      options.windowed = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else {
      // Parsing stops at the first unknown word, but flags read before it stay set: "--window
      // --foo" returns false with windowed already true. On success error is left untouched.
      error = "zandor: unknown option '" + std::string(option) + "' (try 'zandor --help')";
      return false;
    }
  }
  return true;
}

}  // namespace platform
