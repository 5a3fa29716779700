#include "desktop/command_line.h"

#include <string_view>

#include "platform/program_name.h"

namespace {

using platform::kProgramName;

std::string tryHelp() {
  return std::string(" (try '") + kProgramName + " --help')";
}

}  // namespace

std::string helpText() {
  const std::string usage = std::string("Usage: ") + kProgramName + " ";
  const std::string indent(usage.size(), ' ');
  return usage + "[--window | --fullscreen] [--scale integer|fill]\n" + indent +
         "[--classic | --extended] [--music | --no-music]\n" + indent + "[--help] [--version]\n" +
         "\n"
         "Zandor: Velmarch, an arcade space shooter. It reads its pictures and Laser.wav from\n"
         "the folder it is started in, or else from its own data folder.\n"
         "\n"
         "The game starts as it was left: full screen on the desktop the first time. The\n"
         "options win over the kept settings, and what is in force at the end is kept.\n"
         "  --window       start in a window twice the game's size (smaller if the screen\n"
         "                 is, or the size it was left at), which can be resized\n"
         "  --fullscreen   start full screen on the desktop\n"
         "  --scale integer  show the picture at whole multiples of 640x480 (the default)\n"
         "  --scale fill   fill the window or screen as far as 4:3 allows\n"
         "  --classic      the original rules: a cleared level returns to the start menu\n"
         "                 (the default)\n"
         "  --extended     levels go on after a cleared one, with a bonus, and explosions\n"
         "                 are heard\n"
         "  --music        play the music: a theme on the menus, a loop in play (the\n"
         "                 default in extended play)\n"
         "  --no-music     no music (the default in the classic game)\n"
         "  --help         show this text and exit\n"
         "  --version      show the game's version and exit\n"
         "\n"
         "Alt+Enter switches between window and full screen at any time. Minus and plus\n"
         "turn the sound down and up, F9 mutes it, F12 saves a screenshot.\n"
         "Closing the window quits the game, as Esc does on the start menu.\n"
         "\n"
         "Start menu: N or the first button plays, H or the second button shows help,\n"
         "Esc or Q quits. In play: the arrow keys steer, Space fires, F1 pauses and resumes,\n"
         "Esc ends the game. A game controller works too: the D-pad or the left stick\n"
         "steers, A fires (and plays on the start menu), Y shows help, Start pauses, Back\n"
         "ends the game or quits.\n"
         "\n"
         "Settings: $XDG_CONFIG_HOME/zandor-velmarch/settings.ini (~/.config when unset).\n"
         "Screenshots: zandor-velmarch in the pictures folder (XDG_PICTURES_DIR, ~/Pictures).\n"
         "Best scores: $XDG_DATA_HOME/zandor-velmarch/best-scores (~/.local/share when unset).\n";
}

bool parseCommandLine(int argc, const char* const* argv, CommandLine& commandLine,
                      std::string& error) {
  commandLine = CommandLine{};
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--window") {
      commandLine.fullScreen = false;
    } else if (option == "--fullscreen") {
      commandLine.fullScreen = true;
    } else if (option == "--classic") {
      commandLine.extended = false;
    } else if (option == "--extended") {
      commandLine.extended = true;
    } else if (option == "--music" || option == "--no-music") {
      commandLine.music = option == "--music";
    } else if (option == "--scale" || option.substr(0, 8) == "--scale=") {
      std::string_view value;
      if (option == "--scale") {
        value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
      } else {
        value = option.substr(8);
      }
      if (value == "integer") {
        commandLine.scale = settings::ScaleChoice::Integer;
      } else if (value == "fill") {
        commandLine.scale = settings::ScaleChoice::Fill;
      } else {
        error = std::string(kProgramName) + ": --scale takes integer or fill" + tryHelp();
        return false;
      }
    } else if (option == "--help" || option == "-h") {
      commandLine.help = true;
    } else if (option == "--version") {
      commandLine.version = true;
    } else {
      error =
          std::string(kProgramName) + ": unknown option '" + std::string(option) + "'" + tryHelp();
      return false;
    }
  }
  return true;
}
