/*
 * Checks the settings from text up to files on disk, and the best score's file beside them. The
 * first tests work in memory: formatSettings and parseSettings must undo each other, and a bad
 * line must cost only its own setting and be named in the list of bad lines. The later ones go
 * through loadSettings, saveSettings and loadBestScore in a temporary folder of their own, where a
 * failure must give defaults or leave the old content, with the reason in a string the caller
 * passes in.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/atomic_file.h"
#include "settings/best_score.h"
#include "tests/support/temp_dir.h"

namespace {

using settings::BadLine;
using settings::ScaleChoice;
using settings::Settings;

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lists one level only, folders included, in whatever order the system gives. The callers expect a
// single name, so the order does not matter to them; a longer list would need sorting first.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Nearly every field is moved off its default, because a setting left at its default would compare
// equal even if it were never written.
TEST(Settings, AWrittenFileReadsBackTheSame) {
  Settings chosen;
  chosen.fullScreen = false;
  chosen.windowWidth = 1000;
  chosen.windowHeight = 750;
  chosen.volume = 70;
  chosen.muted = true;
  chosen.mouseControl = true;
  chosen.scale = ScaleChoice::Fill;
  chosen.extended = true;
  // A chosen false is not the same as never chosen: it is written as a line of its own, while an
  // untouched music leaves no line.
  chosen.music = false;
  std::vector<BadLine> bad;
  const Settings read = settings::parseSettings(settings::formatSettings(chosen), bad);
  EXPECT_TRUE(bad.empty());
  // Whole values: a setting the writer forgets comes back as its default.
  EXPECT_EQ(read, chosen) << settings::formatSettings(read);
  // The music, never chosen, follows the rules and is not written.
  EXPECT_EQ(settings::formatSettings(Settings{}).find("music"), std::string::npos);
  EXPECT_FALSE(settings::parseSettings(settings::formatSettings(Settings{}), bad).music);
}

// Every value of every row of the table, each word and both ends of each range, is read and
// written back whole, and in the line the table names.
TEST(Settings, EveryValueOfEveryRowReadsAndWritesBackWhole) {
  // The base must hold a line for every row, as the loop below swaps lines and never adds one.
  // Both sides of the window are set because one side alone counts as no size; with both there,
  // either can be replaced while the other keeps the pair whole.
  Settings base;
  base.windowWidth = 1000;
  base.windowHeight = 750;
  base.music = true;  // written only when chosen
  const std::string baseText = settings::formatSettings(base);
  for (const settings::SettingRow& row : settings::settingRows()) {
    std::vector<std::string> values;
    if (row.kind == settings::SettingKind::Whole) {
      values = {std::to_string(row.low), std::to_string(row.high)};
    } else {
      // A row without words gives no values here and is passed over.
      values.assign(row.words.begin(), row.words.end());
    }
    for (const std::string& value : values) {
      const std::string line = std::string(row.key) + " = " + value + "\n";
      // The newline in front ties the match to the start of a line, so a name that ends in
      // another's name cannot be hit. The first setting is found too, since the file opens with a
      // comment line.
      const std::size_t at = baseText.find("\n" + std::string(row.key) + " = ");
      ASSERT_NE(at, std::string::npos) << row.key << " is not written";
      std::string text = baseText;
      // Here `at` is the newline before the line, so the count from `at` to the next newline
      // covers the old line and its own newline. For "\nvolume = 100\n" with `at` 0, the next
      // newline is at 13, and 13 characters go from position 1: twelve of text and the newline,
      // which the new line brings back.
      text.replace(at + 1, text.find('\n', at + 1) - at, line);
      std::vector<BadLine> bad;
      const Settings read = settings::parseSettings(text, bad);
      EXPECT_TRUE(bad.empty()) << text;
      const std::string written = settings::formatSettings(read);
      // The value must come out spelled as it went in; the parse after it shows that a second
      // round changes nothing.
      EXPECT_NE(written.find(line), std::string::npos) << written;
      EXPECT_EQ(settings::parseSettings(written, bad), read) << written;
    }
  }
}

// The lines a file of an earlier run holds read as they did.
TEST(Settings, TheFileKeepsItsLinesAndTheirOrder) {
  Settings chosen;
  chosen.windowWidth = 1000;
  chosen.windowHeight = 750;
  chosen.mouseControl = true;
  chosen.scale = ScaleChoice::Fill;
  chosen.music = false;
  chosen.difficulty = Difficulty::Hard;
  // The whole text is compared, so a new, renamed or moved setting has to be entered here as well.
  // Lines for fields not set above show the defaults, such as volume 100 and attract true.
  EXPECT_EQ(settings::formatSettings(chosen),
            "# Zandor: Velmarch keeps the player's choices here.\n"
            "fullscreen = true\n"
            "window_width = 1000\n"
            "window_height = 750\n"
            "volume = 100\n"
            "muted = false\n"
            "control = mouse\n"
            "scale = fill\n"
            "extended = false\n"
            "difficulty = hard\n"
            "music = false\n"
            "steady_ship = false\n"
            "attract = true\n"
            "key_up = Up\n"
            "key_down = Down\n"
            "key_left = Left\n"
            "key_right = Right\n"
            "key_fire = Space\n"
            "key_pause = F1\n"
            "key_end = Esc\n"
            "key_bomb = B\n"
            "pad_fire = Pad A\n"
            "pad_pause = Pad Start\n"
            "pad_end = Pad Back\n"
            "pad_bomb = Pad B\n");
}

TEST(Settings, CommentsBlankLinesAndSpacesAreTaken) {
  std::vector<BadLine> bad;
  // Covers a line with no spaces around the equals sign, a leading tab, trailing spaces and a
  // Windows line end; the carriage return must not become part of the value 40.
  const Settings read =
      settings::parseSettings("# mine\n\n   volume=40  \r\n\tfullscreen =  false\n", bad);
  EXPECT_TRUE(bad.empty());
  EXPECT_EQ(read.volume, 40);
  EXPECT_FALSE(read.fullScreen);
}

// Every kind of bad line leaves its setting at the default and names its line; the good lines
// around it still count.
TEST(Settings, EveryBadLineKindGivesTheDefaultAndItsLineNumber) {
  struct Case {
    const char* line;
    const char* reasonPart;
  };
  // Numbers must be whole and in range: "7O" ends in a letter and may not be read as 7, and the
  // fourteen digits overflow 32 bits, yet both get the same reason as 101. A missing name is
  // reported as an unknown setting with an empty name.
  const Case cases[] = {
      {"volume 70", "not a 'name = value'"},
      {"loudness = 70", "no setting is called 'loudness'"},
      {"volume = loud", "volume is 0 to 100"},
      {"volume = 101", "volume is 0 to 100"},
      {"volume = -10", "volume is 0 to 100"},
      {"volume = 7O", "volume is 0 to 100"},
      {"volume = 99999999999999", "volume is 0 to 100"},
      {"volume =", "volume is 0 to 100"},
      {"extended = yes", "extended is true or false"},
      {"fullscreen = 1", "fullscreen is true or false"},
      {"window_width = 100", "window_width is 160 to 16384"},
      {"window_height = 20000", "window_height is 160 to 16384"},
      {"control = joystick", "control is keyboard or mouse"},
      {"scale = stretch", "scale is integer or fill"},
      {"extended = maybe", "extended is true or false"},
      {"music = loud", "music is true or false"},
      {"= true", "no setting is called ''"},
  };
  for (const Case& c : cases) {
    std::vector<BadLine> bad;
    const Settings read =
        settings::parseSettings(std::string("muted = true\n# note\n") + c.line + "\n", bad);
    ASSERT_EQ(bad.size(), 1u) << c.line;
    EXPECT_EQ(bad[0].number, 3) << c.line;
    EXPECT_NE(bad[0].reason.find(c.reasonPart), std::string::npos)
        << c.line << ": " << bad[0].reason;
    EXPECT_TRUE(read.muted) << c.line;
    const Settings defaults;
    EXPECT_EQ(read.volume, defaults.volume) << c.line;
    EXPECT_EQ(read.fullScreen, defaults.fullScreen) << c.line;
    EXPECT_EQ(read.windowWidth, defaults.windowWidth) << c.line;
    EXPECT_EQ(read.scale, defaults.scale) << c.line;
    EXPECT_EQ(read.extended, defaults.extended) << c.line;
  }
}

TEST(Settings, ARepeatedSettingKeepsTheFirstAndReportsTheSecond) {
  std::vector<BadLine> bad;
  const Settings read = settings::parseSettings("volume = 30\nvolume = 80\n", bad);
  EXPECT_EQ(read.volume, 30);
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].number, 2);
}

// A width of 1000 is in range, but without a height it is dropped, and both sides stay 0, which
// stands for no size chosen.
TEST(Settings, AWindowSizeOfOneSideOnlyIsNoSize) {
  std::vector<BadLine> bad;
  const Settings read = settings::parseSettings("window_width = 1000\n", bad);
  EXPECT_EQ(read.windowWidth, 0);
  EXPECT_EQ(read.windowHeight, 0);
}

TEST(SettingsFile, AMissingFileGivesTheDefaultsAndNoReport) {
  testsupport::TempDir dir;
  // The old text shows that loading clears the report even when there is nothing to say.
  std::string report = "left over";
  const Settings read = settings::loadSettings((dir.path() / "settings.ini").string(), report);
  EXPECT_TRUE(report.empty());
  EXPECT_TRUE(read.fullScreen);
  EXPECT_EQ(read.volume, 100);
}

TEST(SettingsFile, AMalformedFileReportsOneLineNamingTheFileAndTheLine) {
  testsupport::TempDir dir;
  dir.write("settings.ini", "volume = 50\nvolume = loud\nscale = huge\n\x01\x02\n");
  const std::string path = (dir.path() / "settings.ini").string();
  std::string report;
  const Settings read = settings::loadSettings(path, report);
  EXPECT_EQ(read.volume, 50);
  EXPECT_EQ(report.find('\n'), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // report begins with the path and line.
  EXPECT_EQ(report.rfind(path + ":2:", 0), 0u) << report;
  EXPECT_NE(report.find("2 more"), std::string::npos) << report;
}

TEST(SettingsFile, AnUnreadableOrOversizedFileGivesTheDefaultsWithAReport) {
  testsupport::TempDir dir;
  dir.makeDirectory("folder.ini");
  // The 102400 characters form one valid comment line, so only the size can be the reason for the
  // report.
  dir.write("large.ini", std::string(100 * 1024, '#'));
  for (const char* name : {"folder.ini", "large.ini"}) {
    const std::string path = (dir.path() / name).string();
    std::string report;
    const Settings read = settings::loadSettings(path, report);
    EXPECT_EQ(read.volume, 100) << name;
    // A colon and a space follow the path, with no line number, because the trouble is with the
    // file as a whole.
    EXPECT_EQ(report.rfind(path + ": ", 0), 0u) << report;
  }
}

TEST(SettingsFile, SavingMakesTheFoldersAndReplacesTheFileWhole) {
  testsupport::TempDir dir;
  // Neither of these two folders exists yet, so the first save has to make both; the second save
  // then meets an existing file.
  const std::filesystem::path folder = dir.path() / "config" / "zandor-velmarch";
  const std::string path = (folder / "settings.ini").string();
  Settings chosen;
  chosen.volume = 20;
  std::string error;
  ASSERT_TRUE(settings::saveSettings(path, chosen, error)) << error;
  chosen.volume = 90;
  ASSERT_TRUE(settings::saveSettings(path, chosen, error)) << error;
  EXPECT_EQ(readFile(path), settings::formatSettings(chosen));
  // No temporary file is left beside it.
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"settings.ini"});
  std::string report;
  EXPECT_EQ(settings::loadSettings(path, report).volume, 90);
}

TEST(SettingsFile, AFailedReplaceKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  testsupport::TempDir dir;
  // A folder in the file's place cannot be replaced by a file.
  dir.makeDirectory("settings.ini");
  // The file inside lets the test see that the failed save did not clear the folder away.
  dir.write("settings.ini/keep", "mine");
  std::string error;
  EXPECT_FALSE(settings::saveSettings((dir.path() / "settings.ini").string(), Settings{}, error));
  EXPECT_NE(error.find("settings.ini"), std::string::npos) << error;
  EXPECT_EQ(readFile(dir.path() / "settings.ini" / "keep"), "mine");
  // The one name left is the folder itself; a temporary file not removed after the failure would
  // be listed beside it.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"settings.ini"});
}

TEST(SettingsFile, AFolderThatCannotBeMadeFailsWithTheReason) {
  testsupport::TempDir dir;
  // A plain file stands where a parent folder is needed, so no folder can be made below it.
  dir.write("plain", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(settings::saveSettings((dir.path() / "plain" / "sub" / "settings.ini").string(),
                                      Settings{}, error));
  EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

TEST(BestScore, TheOldFileIsReadAndAMissingOneIsNoBestScore) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "best-score").string();
  std::string report;
  // Asked before the file is written: a missing file gives 0 and no report, as on a first run.
  EXPECT_EQ(settings::loadBestScore(path, report), 0);
  EXPECT_TRUE(report.empty());
  dir.write("best-score", "150\n");
  EXPECT_EQ(settings::loadBestScore(path, report), 150);
  EXPECT_TRUE(report.empty());
}

TEST(BestScore, ADamagedFileIsNoBestScoreWithOneLine) {
  // An empty file counts as damaged, unlike a missing one. Digits with anything after them are
  // refused whole, so "12x" is not 12, and 99999999999 is too large for 32 bits. The score is 0
  // either way, so only the report tells damage from absence.
  for (const char* damaged : {"", "abc\n", "12x\n", "-5\n", "99999999999\n", "1\n2\n"}) {
    testsupport::TempDir dir;
    dir.write("best-score", damaged);
    const std::string path = (dir.path() / "best-score").string();
    std::string report;
    EXPECT_EQ(settings::loadBestScore(path, report), 0) << damaged;
    EXPECT_EQ(report.rfind(path, 0), 0u) << report;
    EXPECT_EQ(report.find('\n'), std::string::npos) << report;
  }
}

}  // namespace
