// What a player reads about the game, the manual page and the README, names every option of the
// command line's table, every key of the shell and the setup screen, and every file the game
// keeps, so that neither falls behind the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "platform/shell_hooks.h"
#include "settings/user_folders.h"

namespace {

const std::filesystem::path kSource = ZANDOR_SOURCE_DIR;

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual page's source as it reads: escaped hyphens plain, font changes taken away, each
// section under a line "== NAME ==", and a blank line where a macro starts a paragraph.
std::string manualText() {
  std::istringstream in(readText(kSource / "desktop/zandor-velmarch.6.in"));
  std::string text;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '.') {
      const std::size_t space = line.find(' ');
      const std::string macro = line.substr(1, space == std::string::npos ? space : space - 1);
      line = space == std::string::npos ? "" : line.substr(space + 1);
      if (macro == "SH") {
        line = "\n== " + line + " ==";
      } else if (macro == "TP" || macro == "PP" || macro == "IP" || macro == "SS") {
        line = "\n" + line;
      } else if (line.empty()) {
        continue;
      }
    }
    for (const char* escape : {"\\fB", "\\fI", "\\fR", "\\fP"}) {
      for (std::size_t at = line.find(escape); at != std::string::npos; at = line.find(escape)) {
        line.erase(at, 3);
      }
    }
    for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-")) {
      line.erase(at, 1);
    }
    text += line + "\n";
  }
  return text;
}

// The part of the text from the heading on to the next mark.
std::string section(const std::string& text, const std::string& heading, const std::string& next) {
  const std::size_t start = text.find(heading);
  EXPECT_NE(start, std::string::npos) << "no part " << heading;
  if (start == std::string::npos) {
    return "";
  }
  const std::size_t end = text.find(next, start + heading.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string manualSection(const std::string& name) {
  return section(manualText(), "\n== " + name + " ==\n", "\n== ");
}

std::string readmeSection(const std::string& heading) {
  return section(readText(kSource / "README.md"), "\n## " + heading + "\n", "\n## ");
}

// The word stands in the text on its own, not as a part of a longer name (F1 in F12).
bool named(const std::string& text, const std::string& word) {
  const auto partOfName = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !partOfName(text[at - 1])) && (end == text.size() || !partOfName(text[end]))) {
      return true;
    }
  }
  return false;
}

// How the documents name each key the shell keeps. A new key fails to build here until it has
// a name, and then fails the test until the documents name it.
const char* documentedName(platform::ShellKey key) {
  switch (key) {
    case platform::ShellKey::VolumeDown:
      return "minus";
    case platform::ShellKey::VolumeUp:
      return "plus";
    case platform::ShellKey::Mute:
      return "F9";
    case platform::ShellKey::Screenshot:
      return "F12";
  }
  return "";
}

std::vector<std::string> shellKeys() {
  std::vector<std::string> keys = {"Alt+Enter"};
  for (auto key = static_cast<std::int32_t>(platform::ShellKey::VolumeDown);
       key <= static_cast<std::int32_t>(platform::ShellKey::Screenshot); ++key) {
    keys.push_back(documentedName(static_cast<platform::ShellKey>(key)));
  }
  return keys;
}

// The setup screen's keys, as the input routing's setup case takes them.
const std::vector<std::string> kSetupKeys = {"K", "M", "E", "D", "Esc"};

// The environment the user's folders are read from, put back afterwards.
class UserFolders {
 public:
  UserFolders() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (const char* value = std::getenv(kVariables[i])) {
        saved_[i] = value;
      }
      ::setenv(kVariables[i], kValues[i], 1);
    }
  }
  ~UserFolders() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }

 private:
  static constexpr std::array<const char*, 4> kVariables = {"HOME", "XDG_CONFIG_HOME",
                                                            "XDG_DATA_HOME", "XDG_PICTURES_DIR"};
  static constexpr std::array<const char*, 4> kValues = {"/home/player", "/config", "/data",
                                                         "/pictures"};
  std::array<std::optional<std::string>, 4> saved_;
};

// The names of the files and the folder the game keeps, as it makes them.
std::vector<std::string> keptFiles() {
  const UserFolders folders;
  std::vector<std::string> names;
  for (const std::string& path :
       {settings::settingsFile(), settings::bestScoreFile(), settings::picturesFolder()}) {
    names.push_back(std::filesystem::path(path).filename().string());
  }
  return names;
}

// The sounds among the data files of the list; the pictures the documents name by their kind.
std::vector<std::string> soundFiles() {
  std::istringstream list(readText(kSource / "tools/assets/data_files.txt"));
  std::vector<std::string> sounds;
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.front() != '#' && line.ends_with(".wav")) {
      sounds.push_back(line);
    }
  }
  return sounds;
}

const std::vector<std::string> kEnvironment = {"XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                               "XDG_PICTURES_DIR"};

TEST(Documents, TheManualPageAndTheReadmeNameEveryOption) {
  const std::string synopsis = manualSection("SYNOPSIS");
  const std::string options = manualSection("OPTIONS");
  const std::string readme = readText(kSource / "README.md");
  for (const CommandLineOption& option : commandLineOptions()) {
    const std::string name(option.name);
    EXPECT_TRUE(named(synopsis, name)) << "the manual's SYNOPSIS lacks " << name;
    EXPECT_TRUE(named(options, name)) << "the manual's OPTIONS lack " << name;
    if (!option.alias.empty()) {
      EXPECT_TRUE(named(options, std::string(option.alias)))
          << "the manual's OPTIONS lack " << option.alias;
    }
    EXPECT_TRUE(named(readme, name)) << "README.md lacks " << name;
    if (!option.argument.empty()) {
      EXPECT_TRUE(named(options, std::string(option.argument)))
          << "the manual's OPTIONS lack the words of " << name;
    }
  }
}

TEST(Documents, TheManualPageAndTheReadmeNameTheKeysOfTheShellAndTheSetupScreen) {
  const std::string keys = manualSection("KEYS");
  const std::string controls = readmeSection("Controls");
  const struct {
    std::string entry;  // where each document tells of them
    std::vector<std::string> keys;
  } kGroups[] = {{"At any time", shellKeys()}, {"Setup", kSetupKeys}};
  for (const auto& group : kGroups) {
    const std::string inManual = section(keys, "\n" + group.entry + "\n", "\n\n");
    const std::string inReadme = section(controls, "\n- " + group.entry, "\n- ");
    for (const std::string& key : group.keys) {
      EXPECT_TRUE(named(inManual, key)) << "the manual's KEYS, " << group.entry << ", lack " << key;
      EXPECT_TRUE(named(inReadme, key))
          << "README.md's controls, " << group.entry << ", lack " << key;
    }
  }
}

TEST(Documents, TheManualPageAndTheReadmeNameEveryFileKeptAndWhereItGoes) {
  const std::string files = manualSection("FILES");
  const std::string environment = manualSection("ENVIRONMENT");
  const std::string kept = readmeSection("Files the game keeps");
  for (const std::string& name : keptFiles()) {
    EXPECT_TRUE(named(files, name)) << "the manual's FILES lack " << name;
    EXPECT_TRUE(named(kept, name)) << "README.md's kept files lack " << name;
  }
  for (const std::string& sound : soundFiles()) {
    EXPECT_TRUE(named(files, sound)) << "the manual's FILES lack " << sound;
  }
  EXPECT_FALSE(soundFiles().empty());
  for (const std::string& variable : kEnvironment) {
    EXPECT_TRUE(named(environment, variable)) << "the manual's ENVIRONMENT lacks " << variable;
    EXPECT_TRUE(named(kept, variable)) << "README.md's kept files lack " << variable;
  }
}

}  // namespace
