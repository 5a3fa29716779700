// The player's home folder as a hostile or careless one may be: whatever is found at the settings
// file's name, the game starts at once with what it can read, and keeps what it cannot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/atomic_file.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using settings::Settings;
using settings::SettingsFile;

// Far longer than any read of a small file takes; a read that waits for a writer ends the run.
constexpr unsigned kHangLimitSeconds = 20;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What is at a name, without opening anything that could block: the kind, a link's target, a
// file's mode and bytes, a folder's entries.
std::string snapshot(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    return "nothing";
  }
  if (S_ISLNK(status.st_mode)) {
    return "link to " + fs::read_symlink(path).string();
  }
  if (S_ISDIR(status.st_mode)) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
      names.push_back(entry.path().filename().string() + "=" + snapshot(entry.path()));
    }
    std::sort(names.begin(), names.end());
    std::string text = "folder";
    for (const std::string& name : names) {
      text += " " + name;
    }
    return text;
  }
  if (S_ISFIFO(status.st_mode)) {
    return "fifo";
  }
  if (S_ISCHR(status.st_mode)) {
    return "device";
  }
  return "file " + std::to_string(status.st_mode & 07777) + " " + readFile(path);
}

// Names as the writes make them: a file's name, ".tmp-" and six letters or digits.
std::vector<std::string> temporariesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::size_t mark = name.rfind(".tmp-");
    if (mark != std::string::npos && mark > 0 && name.size() - mark == 11 &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark) + 5, name.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
      found.push_back(name);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

struct HostileFile {
  const char* what;
  // Puts it at folder/settings.ini, with anything it points to in folder/elsewhere.
  std::function<void(const fs::path& folder)> make;
  // The start of the load's report; empty when the file is read without one.
  const char* report;
  // A link that must stay a link, with the file it names written instead.
  bool followed = false;
};

void makeFifo(const fs::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const HostileFile kHostileFiles[] = {
    {"a FIFO", [](const fs::path& folder) { makeFifo(folder / "settings.ini"); }, "cannot be read"},
    {"a symlink to a FIFO",
     [](const fs::path& folder) {
       makeFifo(folder / "elsewhere" / "pipe");
       fs::create_symlink("elsewhere/pipe", folder / "settings.ini");
     },
     "cannot be read"},
    {"a folder",
     [](const fs::path& folder) {
       fs::create_directory(folder / "settings.ini");
       writeText(folder / "settings.ini" / "notes", "mine");
     },
     "cannot be read"},
    {"a symlink to a device node",
     [](const fs::path& folder) { fs::create_symlink("/dev/null", folder / "settings.ini"); },
     "cannot be read"},
    {"mode 000",
     [](const fs::path& folder) {
       writeText(folder / "settings.ini", "volume = 40\n");
       fs::permissions(folder / "settings.ini", fs::perms::none);
     },
     // The system's administrator reads it all the same.
     ::geteuid() == 0 ? "" : "cannot be read"},
    {"too large to be ours",
     [](const fs::path& folder) { writeText(folder / "settings.ini", std::string(100000, '#')); },
     "too large"},
    {"garbage",
     [](const fs::path& folder) {
       writeText(folder / "settings.ini", std::string("\x7f"
                                                      "ELF\x02\x01\x01\0\0\n\x1b[2J",
                                                      15));
     },
     "ignored"},
    {"a symlink to a regular file",
     [](const fs::path& folder) {
       writeText(folder / "elsewhere" / "zandor.ini", "volume = 40\nmuted = true\n");
       fs::create_symlink("elsewhere/zandor.ini", folder / "settings.ini");
     },
     "", true},
    {"a symlink to a file not made yet",
     [](const fs::path& folder) {
       fs::create_symlink(folder / "elsewhere" / "zandor.ini", folder / "settings.ini");
     },
     "", true},
};

// Every hostile file is read at once without a fault; a save that changes nothing leaves it as
// it was; a save that changes a setting writes a file that reads back, keeps what could not be
// read under settings.ini.bad, keeps a link a link, and leaves no temporary.
TEST(HostileHomeFiles, StartAtOnceKeepThePlayersFileAndWriteWhatChanged) {
  for (const HostileFile& hostile : kHostileFiles) {
    SCOPED_TRACE(hostile.what);
    testsupport::TempDir dir;
    const fs::path folder = dir.path() / "zandor-velmarch";
    fs::create_directories(folder / "elsewhere");
    hostile.make(folder);
    const fs::path ini = folder / "settings.ini";
    const fs::path target = hostile.followed ? folder / "elsewhere" / "zandor.ini" : ini;
    const std::string before = snapshot(ini);
    const std::string targetBefore = snapshot(target);

    SettingsFile file(ini.string());
    std::string report;
    ::alarm(kHangLimitSeconds);
    const Settings read = file.load(report);
    ::alarm(0);
    if (*hostile.report == '\0') {
      EXPECT_EQ(report, "");
    } else {
      EXPECT_NE(report.find(hostile.report), std::string::npos) << report;
      EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
    }

    std::string error;
    std::string note;
    // Only a file not there yet is written when nothing changed.
    EXPECT_EQ(file.save(read, error, note), targetBefore == "nothing"
                                                ? SettingsFile::Saved::Written
                                                : SettingsFile::Saved::Unchanged)
        << error;
    if (targetBefore != "nothing") {
      EXPECT_EQ(snapshot(ini), before);
      EXPECT_EQ(snapshot(target), targetBefore);
    }

    Settings changed = read;
    changed.volume = 30;
    ASSERT_EQ(file.save(changed, error, note), SettingsFile::Saved::Written) << error;
    std::string reread;
    EXPECT_EQ(settings::loadSettings(ini.string(), reread).volume, 30);
    EXPECT_EQ(reread, "");
    EXPECT_EQ(readFile(target), settings::formatSettings(changed));
    if (hostile.followed) {
      EXPECT_EQ(snapshot(ini), before);
    }
    if (*hostile.report != '\0') {
      EXPECT_EQ(snapshot(folder / "settings.ini.bad"), before);
      EXPECT_NE(note.find("settings.ini.bad"), std::string::npos) << note;
    } else {
      EXPECT_EQ(note, "");
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "settings.ini.bad")));
    }
    // What a link pointed at is never touched.
    if (fs::exists(fs::symlink_status(folder / "elsewhere" / "pipe"))) {
      EXPECT_EQ(snapshot(folder / "elsewhere" / "pipe"), "fifo");
    }
    EXPECT_EQ(snapshot("/dev/null"), "device");
    EXPECT_EQ(temporariesIn(folder), std::vector<std::string>{});
    EXPECT_EQ(temporariesIn(folder / "elsewhere"), std::vector<std::string>{});
  }
}

// The other files read from the home folder go through the same reader.
TEST(HostileHomeFiles, TheSmallFileReaderRefusesAllButRegularFilesWithoutWaiting) {
  testsupport::TempDir dir;
  makeFifo(dir.path() / "fifo");
  fs::create_symlink("fifo", dir.path() / "to-fifo");
  fs::create_symlink("/dev/zero", dir.path() / "to-zero");
  fs::create_symlink("/dev/tty", dir.path() / "to-tty");
  fs::create_directory(dir.path() / "folder");
  for (const char* name : {"fifo", "to-fifo", "to-zero", "to-tty", "folder"}) {
    std::string text = "left over";
    ::alarm(kHangLimitSeconds);
    const settings::FileRead read =
        settings::readSmallFile((dir.path() / name).string(), 1024, text);
    ::alarm(0);
    EXPECT_EQ(read, settings::FileRead::Unreadable) << name;
    EXPECT_EQ(text, "") << name;
  }
}

TEST(HostileHomeFiles, ControlCharactersInANameAreShownEscaped) {
  testsupport::TempDir dir;
  dir.write("settings.ini", "\x1b]0;owned\x07\x1b[2J = 1\n");
  std::string report;
  settings::loadSettings((dir.path() / "settings.ini").string(), report);
  EXPECT_NE(report.find("'\\x1b]0;owned\\x07\\x1b[2J'"), std::string::npos) << report;
  for (const char c : report) {
    EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
  }
}

// Kills a loop of saves at the moment a temporary is seen, as a player closing the game in the
// middle of a write would, until one is left behind.
TEST(StaleTemporaries, AKillDuringASaveLeavesNoTemporaryAfterTheNextStart) {
  testsupport::TempDir dir;
  const fs::path ini = dir.path() / "settings.ini";
  std::vector<std::string> left;
  for (int attempt = 0; attempt < 200 && left.empty(); ++attempt) {
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      Settings chosen;
      std::string error;
      for (std::int32_t volume = 0;; volume = (volume + 1) % 100) {
        chosen.volume = volume;
        settings::saveSettings(ini.string(), chosen, error);
      }
    }
    for (int look = 0; look < 100000 && temporariesIn(dir.path()).empty(); ++look) {
    }
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    left = temporariesIn(dir.path());
  }
  ASSERT_FALSE(left.empty()) << "no kill landed in the middle of a write";

  // Beside it: a write still in progress (it holds its temporary), and names that are not ours.
  const fs::path live = dir.path() / "settings.ini.tmp-Live01";
  const int holder = ::open(live.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  for (const char* name : {"settings.ini.bad", "settings.ini.backup", "settings.ini.Ab12Cd",
                           "other.ini.tmp-Ab12Cd", "settings.ini.tmp-Ab-2Cd"}) {
    dir.write(name, "not ours");
  }
  makeFifo(dir.path() / "settings.ini.tmp-Fifo01");

  SettingsFile file(ini.string());
  std::string report;
  file.load(report);
  EXPECT_EQ(temporariesIn(dir.path()),
            (std::vector<std::string>{"other.ini.tmp-Ab12Cd", "settings.ini.tmp-Fifo01",
                                      "settings.ini.tmp-Live01"}));
  for (const char* name : {"settings.ini.bad", "settings.ini.backup", "settings.ini.Ab12Cd",
                           "other.ini.tmp-Ab12Cd", "settings.ini.tmp-Ab-2Cd"}) {
    EXPECT_EQ(readFile(dir.path() / name), "not ours") << name;
  }
  ::close(holder);
}

}  // namespace
