#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_report.h"
#include "platform/files.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::findDataFile;

// Every case starts and ends with the working directory as the only data folder.
struct DataFolders : ::testing::Test {
  DataFolders() {
    platform::setDataFolders({"."});
    dir.makeDirectory("build");
    dir.makeDirectory("installed");
  }
  ~DataFolders() override { platform::setDataFolders({"."}); }

  std::string folder(const char* name) const { return (dir.path() / name).string(); }

  testsupport::TempDir dir;
};

std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length)))
      .parent_path()
      .string();
}

TEST_F(DataFolders, TheFirstFolderThatHoldsTheFileGivesIt) {
  platform::setDataFolders({".", folder("build"), folder("installed")});
  dir.write("installed/Start.bmp", "i");
  EXPECT_EQ(findDataFile("Start.bmp"), folder("installed") + "/Start.bmp");
  dir.write("build/start.BMP", "b");
  EXPECT_EQ(findDataFile("Start.bmp"), folder("build") + "/start.BMP");
  // The player's own picture in the working directory wins.
  dir.write("START.bmp", "w");
  EXPECT_EQ(findDataFile("Start.bmp"), "START.bmp");
  platform::File file;
  ASSERT_TRUE(file.open("start.bmp"));
  char byte = 0;
  ASSERT_TRUE(file.read(&byte, 1));
  EXPECT_EQ(byte, 'w');
}

// A folder is listed once and kept; a change to it since (a file added or taken away) is seen.
TEST_F(DataFolders, AKeptListingFollowsTheFolder) {
  platform::setDataFolders({folder("build")});
  const auto ageFolder = [&] {
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder("build").c_str(), times, 0), 0);
  };
  ageFolder();
  EXPECT_EQ(findDataFile("Start.bmp"), std::nullopt);
  dir.write("build/start.BMP", "b");
  EXPECT_EQ(findDataFile("Start.bmp"), folder("build") + "/start.BMP");
  ageFolder();
  EXPECT_EQ(findDataFile("START.bmp"), folder("build") + "/start.BMP");
  std::filesystem::rename(dir.path() / "build" / "start.BMP", dir.path() / "build" / "sTART.bmp");
  EXPECT_EQ(findDataFile("START.bmp"), folder("build") + "/sTART.bmp");
  ageFolder();
  std::filesystem::remove(dir.path() / "build" / "sTART.bmp");
  EXPECT_EQ(findDataFile("START.bmp"), std::nullopt);
}

// A FIFO or a folder under a data file's name is no data file, and opening one never waits.
TEST_F(DataFolders, OnlyRegularFilesAreDataFiles) {
  ASSERT_EQ(::mkfifo((dir.path() / "Title.bmp").c_str(), 0600), 0);
  std::filesystem::create_symlink("Title.bmp", dir.path() / "Start.bmp");
  platform::File file;
  for (const char* name : {"Title.bmp", "title.BMP", "Start.bmp"}) {
    EXPECT_FALSE(file.open(name)) << name;
  }
}

TEST_F(DataFolders, OnlyBareNamesAreLookedForInAnyFolder) {
  platform::setDataFolders({".", folder("build")});
  dir.write("build/a.bmp", "abc");
  for (const char* name : {"../a.bmp", "build/a.bmp", "..", ""}) {
    EXPECT_EQ(findDataFile(name), std::nullopt) << name;
  }
}

TEST_F(DataFolders, AMissingFileNamesEveryFolderLookedIn) {
  platform::setDataFolders({".", folder("build"), folder("nowhere")});
  platform::File file;
  EXPECT_FALSE(file.open("Laser.wav"));
  const std::string expected = "not found in " + std::filesystem::current_path().string() + ", " +
                               folder("build") + ", " + folder("nowhere");
  EXPECT_EQ(file.openFailure(), expected);
  EXPECT_EQ(platform::notFoundText(), expected);
}

TEST_F(DataFolders, AFileThatCannotBeOpenedSaysWhy) {
  dir.makeDirectory("Sprites.bmp");
  dir.write("secret.bmp", "x");
  platform::File file;
  EXPECT_FALSE(file.open("Sprites.bmp"));  // a folder is no data file: not found
  EXPECT_EQ(file.openFailure().rfind("not found in ", 0), 0u) << file.openFailure();
  if (::geteuid() != 0) {  // root reads whatever the permissions say
    std::filesystem::permissions(dir.path() / "secret.bmp", std::filesystem::perms::none);
    EXPECT_FALSE(file.open("secret.bmp"));
    EXPECT_EQ(file.openFailure(), "cannot be opened: Permission denied");
  }
}

TEST_F(DataFolders, AnInstalledProgramReadsItsDataFolderAndABuiltOneTheDataBesideIt) {
  // An installed tree: the program in games, its data in share/games/<name>; nothing of the
  // build's layout (games/data) is looked in, even where such a folder exists.
  dir.makeDirectory("usr");
  dir.makeDirectory("usr/games");
  dir.makeDirectory("usr/games/data");
  dir.makeDirectory("usr/share");
  dir.makeDirectory("usr/share/games");
  dir.makeDirectory("usr/share/games/zandor-velmarch");
  const std::string usr = folder("usr");
  EXPECT_EQ(platform::dataFoldersOfProgram(usr + "/games", "../share/games/zandor-velmarch"),
            (std::vector<std::string>{".", usr + "/share/games/zandor-velmarch"}));
  // A build tree, where the installed folder is not: the data the build made beside it.
  EXPECT_EQ(platform::dataFoldersOfProgram(folder("build"), "../share/games/zandor-velmarch"),
            (std::vector<std::string>{".", folder("build") + "/data"}));
  // The test's own program is in a build tree.
  const std::string program = executableFolder();
  EXPECT_EQ(platform::standardDataFolders("../share/games/zandor-velmarch"),
            (std::vector<std::string>{".", program + "/data"}));
  // One folder reached by two ways is looked in once.
  EXPECT_EQ(platform::dataFoldersOfProgram(std::filesystem::current_path(), "."),
            (std::vector<std::string>{"."}));
}

TEST(FileReport, EachFileIsReportedOnceWithItsReason) {
  platform::forgetReportedFiles();
  testsupport::StderrCapture firstCapture;
  platform::reportUnreadableFile("Start.bmp", "not 8-bit (24 bits per pixel)");
  platform::reportUnreadableFile("Start.bmp", "too short");
  platform::reportUnreadableFile("Laser.wav", "not PCM (format tag 3)");
  EXPECT_EQ(firstCapture.take(),
            "zandor-velmarch: cannot read Start.bmp: not 8-bit (24 bits per pixel)\n"
            "zandor-velmarch: cannot read Laser.wav: not PCM (format tag 3)\n");
  EXPECT_TRUE(platform::fileReported("Start.bmp"));
  EXPECT_FALSE(platform::fileReported("Help000.bmp"));
  platform::forgetReportedFiles();
  EXPECT_FALSE(platform::fileReported("Start.bmp"));
  testsupport::StderrCapture againCapture;
  platform::reportUnreadableFile("Start.bmp", "too short");
  EXPECT_EQ(againCapture.take(),
            "zandor-velmarch: cannot read Start.bmp: too short\n");
  platform::forgetReportedFiles();
}

}  // namespace
