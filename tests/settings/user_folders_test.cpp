/*
 * Checks where the program's files go, as worked out from environment variables and, for pictures,
 * from the user-dirs.dirs file. The fixture clears the variables before each of its tests and
 * restores them after, since they belong to the whole process and would otherwise leak into other
 * tests. The parser of user-dirs.dirs takes its text and home folder as arguments, so its test
 * needs no fixture.
 */
#include "settings/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Sets the variables the folders come from and puts them back afterwards.
class UserFoldersTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                               "XDG_PICTURES_DIR"};

  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The value is copied because the pointer from getenv may not outlive the unsetenv below. An
      // empty optional marks a variable that was not set, which is different from one set to an
      // empty string.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    // Relies on saved_ having the order of kVariables, as SetUp filled it.
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(UserFoldersTest, TheVariablesWinOverTheHomeFolder) {
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(settings::settingsFile(), "/home/player/.config/zandor-velmarch/settings.ini");
  EXPECT_EQ(settings::bestScoreFile(), "/home/player/.local/share/zandor-velmarch/best-score");
  EXPECT_EQ(settings::bestScoresFile(), "/home/player/.local/share/zandor-velmarch/best-scores");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  ::setenv("XDG_DATA_HOME", "/data", 1);
  // The same calls now answer differently, so the folders must be worked out on each call and not
  // remembered.
  EXPECT_EQ(settings::settingsFile(), "/cfg/zandor-velmarch/settings.ini");
  EXPECT_EQ(settings::bestScoreFile(), "/data/zandor-velmarch/best-score");
}

TEST_F(UserFoldersTest, RelativeOrEmptyVariablesAreIgnored) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
  ::setenv("XDG_DATA_HOME", "", 1);
  // Both variables are set but unusable, one relative and one empty, so each folder falls back to
  // its place under HOME.
  EXPECT_EQ(settings::configFolder(), "/home/player/.config/zandor-velmarch");
  EXPECT_EQ(settings::dataFolder(), "/home/player/.local/share/zandor-velmarch");
}

TEST_F(UserFoldersTest, WithoutAnyFolderNothingIsKept) {
  // With all four variables cleared the answer is an empty string, not a path built on an empty
  // home.
  EXPECT_EQ(settings::settingsFile(), "");
  EXPECT_EQ(settings::picturesFolder(), "");
}

TEST_F(UserFoldersTest, PicturesComeFromTheEnvironmentThenUserDirsThenHome) {
  testsupport::TempDir dir;
  const std::string home = dir.path().string();
  ::setenv("HOME", home.c_str(), 1);
  // The sources are added from weakest to strongest, each overriding those before it; the
  // user-dirs file is still there when the variable wins.
  EXPECT_EQ(settings::picturesFolder(), home + "/Pictures/zandor-velmarch");
  dir.makeDirectory(".config");
  dir.write(".config/user-dirs.dirs",
            "# made by xdg-user-dirs\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(settings::picturesFolder(), home + "/Bilder/zandor-velmarch");
  ::setenv("XDG_PICTURES_DIR", "/shots", 1);
  EXPECT_EQ(settings::picturesFolder(), "/shots/zandor-velmarch");
}

TEST(UserDirs, OnlyQuotedAbsoluteOrHomePathsAreTaken) {
  struct Case {
    const char* text;
    const char* folder;
  };
  // An empty folder means the line was not taken. $HOME must be followed by a slash or the closing
  // quote: $HOMEWORK/x is another variable, not /home/p with WORK/x after it. The last case has no
  // final newline and comes after another folder's line.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
      {"  XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/open\n", ""},
      {"# XDG_PICTURES_DIR=\"/commented\"\n", ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_PICTURES_DIR=\"$HOME/P\"", "/home/p/P"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings::picturesFolderFromUserDirs(c.text, "/home/p"), c.folder) << c.text;
  }
}

}  // namespace
