// Feeds any bytes to the game as user-dirs.dirs: the pictures folder taken from it is empty or
// one absolute path with no line break or quote in it, and neither a comment line before the
// text nor any line after a folder that was found changes the answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_workspace.h"
#include "settings/user_folders.h"

namespace {
constexpr const char* kHome = "/home/player";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string folder = settings::picturesFolderFromUserDirs(text, kHome);
  if (!folder.empty() &&
      (folder.front() != '/' || folder.find_first_of("\n\"") != std::string::npos)) {
    fuzzing::fail("a pictures folder that is not one absolute path");
  }
  if (folder.find("$HOME") == 0) {
    fuzzing::fail("$HOME left unexpanded at the start");
  }
  if (settings::picturesFolderFromUserDirs("# written by xdg-user-dirs-update\n" + text, kHome) !=
      folder) {
    fuzzing::fail("a comment line before the text changed the folder");
  }
  if (!folder.empty() && settings::picturesFolderFromUserDirs(
                             text + "\nXDG_PICTURES_DIR=\"/elsewhere\"\n", kHome) != folder) {
    fuzzing::fail("a later line changed the folder found first");
  }
  // Without a home folder, nothing below it is given, and a folder of its own still is.
  const std::string homeless = settings::picturesFolderFromUserDirs(text, "");
  if (!homeless.empty() && homeless.front() != '/') {
    fuzzing::fail("a folder without the home folder that is not absolute");
  }
  if (folder.rfind(kHome, 0) != 0 && homeless != folder) {
    fuzzing::fail("a folder not below the home folder that depends on it");
  }
  return 0;
}
