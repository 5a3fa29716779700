// The game itself, started as a player starts it, in a home folder of its own: how it refuses to
// run unseen, and how it ends when the system asks it to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_name.h"
#include "platform/sdl/renderer_probe.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Generous, for the sanitizers' build on a loaded machine; a game that passes never waits long.
constexpr std::chrono::seconds kStartLimit{30};
constexpr std::chrono::seconds kEndLimit{20};
constexpr std::chrono::milliseconds kLook{10};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GameProcess : public ::testing::Test {
 protected:
  ~GameProcess() override {
    if (game_ > 0) {
      ::kill(game_, SIGKILL);
      ::waitpid(game_, nullptr, 0);
    }
  }

  // Starts the game in the home folder with only the variables given (and the sanitizers').
  void start(std::vector<std::string> variables, std::vector<std::string> arguments = {}) {
    for (const char* passed : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      const std::string prefix = std::string(passed) + "=";
      const bool given = std::any_of(variables.begin(), variables.end(),
                                     [&](const std::string& v) { return v.rfind(prefix, 0) == 0; });
      if (const char* value = std::getenv(passed); value != nullptr && !given) {
        variables.push_back(std::string(passed) + "=" + value);
      }
    }
    const std::string homeFolder = home_.path().string();
    for (const std::string& folder :
         {"HOME=" + homeFolder, "XDG_CONFIG_HOME=" + homeFolder + "/config",
          "XDG_DATA_HOME=" + homeFolder + "/data",
          "XDG_PICTURES_DIR=" + homeFolder + "/pictures"}) {
      variables.push_back(folder);
    }
    // The program's path first, kept apart from the arguments: g++ -O3 takes inserting it at
    // their front for a copy past a string's end.
    std::string program = ZANDOR_GAME;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
      envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errorsFile().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The ending signals at their defaults and none blocked, as a terminal starts a program:
    // the suite itself may run with some ignored (under nohup, SIGHUP), which the child would
    // inherit, and the game rightly leaves an ignored SIGHUP ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
      sigaddset(&defaults, signal);
    }
    sigset_t unblocked;
    sigemptyset(&unblocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &unblocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int failed =
        posix_spawn(&game_, ZANDOR_GAME, &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(failed, 0) << ZANDOR_GAME;
  }

  // The game's wait status once it has ended; nothing when it runs on past the limit.
  std::optional<int> ended() {
    const auto limit = std::chrono::steady_clock::now() + kEndLimit;
    while (std::chrono::steady_clock::now() < limit) {
      int status = 0;
      if (::waitpid(game_, &status, WNOHANG) == game_) {
        game_ = 0;
        return status;
      }
      std::this_thread::sleep_for(kLook);
    }
    return std::nullopt;
  }

  // Whether the game has come to catch every signal given, as /proc shows it.
  bool catches(std::initializer_list<int> signals) const {
    std::ifstream status("/proc/" + std::to_string(game_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigCgt:", 0) == 0) {
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        for (const int signal : signals) {
          if ((caught & (1ULL << (signal - 1))) == 0) {
            return false;
          }
        }
        return true;
      }
    }
    return false;
  }

  void waitUntilCatching(std::initializer_list<int> signals) const {
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (!catches(signals) && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(kLook);
    }
  }

  std::string errorsFile() const { return (home_.path() / "stderr.txt").string(); }
  fs::path settingsFile() const {
    return home_.path() / "config" / "zandor-velmarch" / "settings.ini";
  }

  testsupport::TempDir home_;
  pid_t game_ = 0;
};

// Without a display SDL would fall back to a driver that shows nothing, and the game would run
// unseen until killed.
TEST_F(GameProcess, WithoutADisplayItSaysSoAndExitsWithOne) {
  // The system's D-Bus library, which SDL tries on the way, keeps a block to the end; the leak
  // checker of the sanitizers' build is told so.
  const std::string suppressions = (home_.path() / "leaks.supp").string();
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  for (const std::vector<std::string>& display :
       {std::vector<std::string>{}, {"DISPLAY="}, {"DISPLAY=:65000"}}) {
    const std::string shown = display.empty() ? "DISPLAY unset" : display.front();
    SCOPED_TRACE(shown);
    std::vector<std::string> variables = display;
    variables.push_back("LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0");
    start(variables);
    const std::optional<int> status = ended();
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_NE(readFile(errorsFile())
                  .find(std::string(platform::kProgramName) + ": cannot open a display"),
              std::string::npos)
        << readFile(errorsFile());
  }
}

// Closing the terminal the game was started from (SIGHUP) ends it as SIGTERM and Ctrl+C do: by
// its own way out, with the window's choice kept.
TEST_F(GameProcess, AHangUpEndsTheGameAsATerminateDoesAndKeepsTheSettings) {
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    std::error_code ignored;
    fs::remove(settingsFile(), ignored);
    start({"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
           "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"},
          {"--window"});
    waitUntilCatching({SIGTERM, SIGINT, SIGHUP});
    ::kill(game_, signal);
    const std::optional<int> status = ended();
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0) << readFile(errorsFile());
    EXPECT_NE(readFile(settingsFile()).find("fullscreen = false\n"), std::string::npos);
  }
}

// The game started as the renderer's probe tells what draws and ends: on SDL's dummy driver,
// which has no GL, that is SDL's software renderer; the answer is remembered for the display.
TEST(RendererProbeChild, TheGameAsAProbeOnADummyDisplayAnswersSoftwareAndItIsRemembered) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::optional<std::string> kept =
      before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testsupport::TempDir folder;
  const fs::path file = folder.path() / "cache" / "renderer";
  {
    platform::RendererKnowledge knowledge(file.string(), "dummy", ZANDOR_GAME);
    EXPECT_EQ(knowledge.kind(), platform::RendererKind::Software);
  }
  if (kept) {
    ::setenv("SDL_VIDEODRIVER", kept->c_str(), 1);
  } else {
    ::unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(readFile(file), platform::displayKey("dummy") + " software\n");
}

}  // namespace
