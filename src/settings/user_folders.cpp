/*
 * Works out where the game's files go, from environment variables, the home folder and the
 * user-dirs.dirs file. An empty string means that no place was found, and each step passes it on,
 * so that callers get either a path built on a real base or nothing. The base folder is chosen
 * first, then the game's folder is added to it, then the file name. The functions only build
 * names: no folder is created or tested here.
 */
#include "settings/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "settings/atomic_file.h"

namespace settings {
namespace {

constexpr const char* kGameFolder = "/zandor-velmarch";
constexpr std::size_t kUserDirsSizeMax = 64 * 1024;

// Unset, empty and relative values all come back as empty, so callers need a single test before
// they fall back.
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') {
    return {};
  }
  return value;
}

std::string home() {
  return absoluteVariable("HOME");
}

// The variable's folder, or the fallback below the home folder.
std::string baseFolder(const char* variable, const char* belowHome) {
  const std::string value = absoluteVariable(variable);
  if (!value.empty()) {
    return value;
  }
  const std::string homeFolder = home();
  return homeFolder.empty() ? std::string() : homeFolder + belowHome;
}

// Without the test an empty base would give "/zandor-velmarch", a folder at the root of the file
// system.
std::string gameFolderIn(const std::string& base) {
  return base.empty() ? std::string() : base + kGameFolder;
}

}  // namespace

std::string configFolder() {
  return gameFolderIn(baseFolder("XDG_CONFIG_HOME", "/.config"));
}

std::string dataFolder() {
  return gameFolderIn(baseFolder("XDG_DATA_HOME", "/.local/share"));
}

std::string cacheFolder() {
  return gameFolderIn(baseFolder("XDG_CACHE_HOME", "/.cache"));
}

std::string picturesFolder() {
  return gameFolderIn(userPicturesFolder());
}

std::string picturesFolderFromUserDirs(const std::string& text, const std::string& homeFolder) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  constexpr std::string_view kHome = "$HOME";
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline has end at npos: substr took all of it, and the whole rest is
    // removed here so that the loop ends.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      line.remove_prefix(1);
    }
    if (line.substr(0, kKey.size()) != kKey) {
      continue;
    }
    line.remove_prefix(kKey.size());
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos) {
      continue;
    }
    const std::string_view value = line.substr(0, quote);
    // The character after $HOME must be a slash or the end of the value. With the home folder
    // /home/user, "$HOME/Pics" gives /home/user/Pics, while "$HOMES/Pics" fits neither branch and
    // the search goes on. The first usable line wins.
    if (value.substr(0, kHome.size()) == kHome &&
        (value.size() == kHome.size() || value[kHome.size()] == '/')) {
      if (!homeFolder.empty()) {
        return homeFolder + std::string(value.substr(kHome.size()));
      }
    } else if (!value.empty() && value.front() == '/') {
      return std::string(value);
    }
  }
  return {};
}

std::string userPicturesFolder() {
  const std::string fromEnvironment = absoluteVariable("XDG_PICTURES_DIR");
  if (!fromEnvironment.empty()) {
    return fromEnvironment;
  }
  const std::string config = baseFolder("XDG_CONFIG_HOME", "/.config");
  std::string text;
  // Any other result of the read, or a text without a usable line, falls through to the Pictures
  // folder under home.
  if (!config.empty() &&
      readSmallFile(config + "/user-dirs.dirs", kUserDirsSizeMax, text) == FileRead::Read) {
    const std::string fromFile = picturesFolderFromUserDirs(text, home());
    if (!fromFile.empty()) {
      return fromFile;
    }
  }
  const std::string homeFolder = home();
  return homeFolder.empty() ? std::string() : homeFolder + "/Pictures";
}

std::string loginName() {
  std::array<char, 256> name{};
  if (::getlogin_r(name.data(), name.size()) == 0 && name[0] != '\0') {
    return name.data();
  }
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 4096> text{};
  // getpwuid_r can return 0 and still leave found null when the user has no entry. The name it
  // finds lies in text, so it is copied into the returned string before that array goes.
  if (::getpwuid_r(::getuid(), &entry, text.data(), text.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr) {
    return found->pw_name;
  }
  return {};
}

std::string settingsFile() {
  const std::string folder = configFolder();
  return folder.empty() ? std::string() : folder + "/settings.ini";
}

std::string bestScoresFile() {
  const std::string folder = dataFolder();
  return folder.empty() ? std::string() : folder + "/best-scores";
}

std::string bestScoreFile() {
  const std::string folder = dataFolder();
  return folder.empty() ? std::string() : folder + "/best-score";
}

std::string recordingsFolder() {
  const std::string folder = dataFolder();
  return folder.empty() ? std::string() : folder + "/recordings";
}

}  // namespace settings
