#include "desktop/session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/display_backend.h"
#include "screens/actions.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "tests/support/game_globals.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::ShellKey;

// A backend that is not SDL's: a window that only keeps the shell's hooks and its size, a
// display that counts notes, an output that plays nothing.
class PlainWindow : public platform::ShellWindow {
 public:
  void setShellHooks(platform::ShellHooks* given) override { hooks = given; }
  bool fullScreenChosen() const override { return fullScreen; }
  platform::PixelSize windowedSize() const override { return size; }
  void chooseFullScreen(bool chosen) override { fullScreen = chosen; }
  void chooseScale(platform::ScaleMode mode) override { scale = mode; }

  platform::ShellHooks* hooks = nullptr;
  std::optional<platform::ScaleMode> scale;
  bool fullScreen = true;
  platform::PixelSize size{1280, 960};
};

class NoteCount : public platform::ShellDisplay {
 public:
  void showNote(platform::NotePicture, std::uint32_t) override { ++notes; }
  const std::vector<std::uint32_t>& lastFrame() const override { return frame; }

  int notes = 0;
  std::vector<std::uint32_t> frame;
};

class SilentOutput : public platform::AudioOutput {
 public:
  bool start(platform::MixFunction) override { return false; }
  void stop() override {}
};

// The session puts the rules and the control mode into the game's globals and registers the
// audio output; each case starts and ends with them as the program starts them.
class SessionTest : public testsupport::GlobalsTest {
 protected:
  std::string settingsFile() const { return (dir.path() / "settings.ini").string(); }
  ShellBackend backend() { return {output, window, display}; }

  testsupport::TempDir dir;
  PlainWindow window;
  NoteCount display;
  SilentOutput output;
};

TEST(CommandLineOverSettings, WhatTheCommandLineNamesWinsAndTheRestIsKept) {
  settings::Settings kept;
  kept.fullScreen = false;
  kept.scale = settings::ScaleChoice::Fill;
  kept.extended = true;
  kept.windowWidth = 800;
  kept.windowHeight = 600;

  const settings::Settings asKept = withCommandLine(kept, CommandLine{});
  EXPECT_FALSE(asKept.fullScreen);
  EXPECT_EQ(asKept.scale, settings::ScaleChoice::Fill);
  EXPECT_TRUE(asKept.extended);
  EXPECT_FALSE(asKept.music);

  CommandLine commandLine;
  commandLine.fullScreen = true;
  commandLine.scale = settings::ScaleChoice::Integer;
  commandLine.extended = false;
  commandLine.music = true;
  const settings::Settings over = withCommandLine(kept, commandLine);
  EXPECT_TRUE(over.fullScreen);
  EXPECT_EQ(over.scale, settings::ScaleChoice::Integer);
  EXPECT_FALSE(over.extended);
  EXPECT_EQ(over.music, true);
  EXPECT_EQ(over.windowWidth, 800);

  const platform::WindowOptions options = backendOptionsFor(asKept);
  EXPECT_FALSE(options.fullScreen);
  EXPECT_EQ(options.scale, platform::ScaleMode::Fill);
  EXPECT_EQ(options.windowSize.width, 800);
  EXPECT_EQ(options.windowSize.height, 600);
}

TEST_F(SessionTest, AnyBackendThatLendsItsPartsGetsTheVolumeKeysAndTheKeptSettings) {
  {
    CommandLine commandLine;
    commandLine.extended = true;
    PlayerSession session(commandLine, settingsFile());
    EXPECT_TRUE(extendedChosen());
    session.attach(backend(), {});
    ASSERT_NE(window.hooks, nullptr);
    EXPECT_NE(platform::audioOutput(), nullptr);

    window.hooks->shellKey(ShellKey::VolumeDown);
    EXPECT_EQ(session.settings().volume, 90);
    EXPECT_EQ(display.notes, 1);
    // The player leaves the window at a size of their own, out of full screen.
    window.fullScreen = false;
    window.size = {1000, 750};
    menuController.controlMode = ControlMouse;
    session.finish();
    EXPECT_EQ(window.hooks, nullptr);
    EXPECT_EQ(platform::audioOutput(), nullptr);
  }

  std::string problems;
  const settings::Settings kept = settings::loadSettings(settingsFile(), problems);
  EXPECT_TRUE(problems.empty()) << problems;
  EXPECT_EQ(kept.volume, 90);
  EXPECT_TRUE(kept.extended);
  EXPECT_TRUE(kept.mouseControl);
  EXPECT_FALSE(kept.fullScreen);
  EXPECT_EQ(kept.windowWidth, 1000);
  EXPECT_EQ(kept.windowHeight, 750);

  // The next start opens the window as it was left.
  const PlayerSession again(CommandLine{}, settingsFile());
  EXPECT_FALSE(again.backendOptions().fullScreen);
  EXPECT_EQ(again.backendOptions().windowSize.width, 1000);
  EXPECT_EQ(menuController.controlMode, ControlMouse);
}

// The session is the options screen's host: each change is put into force (the bindings, the
// volume, the window) and written to settings.ini at once.
TEST_F(SessionTest, AChangeOnTheOptionsScreenIsInForceAndKeptAtOnce) {
  PlayerSession session(CommandLine{}, settingsFile());
  session.attach(backend(), {});
  settings::Settings changed = session.currentSettings();
  changed.keys[settings::BoundAction::Fire] = 'X';
  changed.volume = 40;
  changed.fullScreen = false;
  changed.scale = settings::ScaleChoice::Fill;
  changed.steadyShip = true;
  changed.attract = false;
  session.changeSettings(changed);
  EXPECT_EQ(bindings.keys[settings::BoundAction::Fire], platform::VirtualKey{'X'});
  EXPECT_FALSE(window.fullScreen);
  EXPECT_EQ(window.scale, platform::ScaleMode::Fill);
  std::string problems;
  const settings::Settings kept = settings::loadSettings(settingsFile(), problems);
  EXPECT_TRUE(problems.empty()) << problems;
  EXPECT_EQ(kept.keys[settings::BoundAction::Fire], platform::VirtualKey{'X'});
  EXPECT_EQ(kept.volume, 40);
  EXPECT_FALSE(kept.fullScreen);
  EXPECT_EQ(kept.scale, settings::ScaleChoice::Fill);
  EXPECT_TRUE(kept.steadyShip);
  EXPECT_FALSE(kept.attract);
  session.finish();
}

// The volume keys, held or pressed, write the settings file when the volume changed, at most once
// a second on the game's clock, and at the end; each write is a new file put in the old one's
// place, so the file's identity counts the writes.
TEST_F(SessionTest, VolumeChangesAreKeptAtMostOnceASecondAndAtTheEnd) {
  struct Step {
    const char* what;
    std::uint32_t afterMs;
    std::optional<ShellKey> key;  // nothing: the window only looks for input
    std::optional<std::int32_t> keptVolume;
    std::int32_t writes;
  };
  const Step steps[] = {
      {"up at full volume changes nothing", 0, ShellKey::VolumeUp, std::nullopt, 0},
      {"the first change is kept at once", 500, ShellKey::VolumeDown, 90, 1},
      {"a held key's repeats wait", 33, ShellKey::VolumeDown, 90, 1},
      {"and wait", 33, ShellKey::VolumeDown, 90, 1},
      {"and wait", 400, ShellKey::VolumeDown, 90, 1},
      {"a look before the second is up writes nothing", 500, std::nullopt, 90, 1},
      {"the look a second after the last write keeps the last volume", 34, std::nullopt, 60, 2},
      {"nothing more to keep", 2000, std::nullopt, 60, 2},
      {"mute is kept at once after a quiet second", 0, ShellKey::Mute, 60, 3},
      {"unmuting within the second waits", 10, ShellKey::Mute, 60, 3},
  };
  platform::FakeClock clock(100000);
  std::int32_t writes = 0;
  ino_t lastFile = 0;
  const auto countWrite = [&] {
    struct stat status {};
    if (::stat(settingsFile().c_str(), &status) == 0 && status.st_ino != lastFile) {
      lastFile = status.st_ino;
      ++writes;
    }
  };
  const auto keptVolume = [&]() -> std::optional<std::int32_t> {
    std::string problems;
    if (!std::filesystem::exists(settingsFile())) {
      return std::nullopt;
    }
    return settings::loadSettings(settingsFile(), problems).volume;
  };
  {
    PlayerSession session(CommandLine{}, settingsFile());
    session.attach(backend(), {});
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      clock.advance(step.afterMs);
      if (step.key) {
        window.hooks->shellKey(*step.key);
      }
      window.hooks->onLookForInput();
      countWrite();
      EXPECT_EQ(keptVolume(), step.keptVolume);
      EXPECT_EQ(writes, step.writes);
    }
    session.finish();
  }
  countWrite();
  EXPECT_EQ(writes, 4);
  std::string problems;
  EXPECT_FALSE(settings::loadSettings(settingsFile(), problems).muted);
}

TEST_F(SessionTest, AWindowSizeOutsideTheKeptRangeLeavesTheKeptSizeAsItWas) {
  {
    PlayerSession session(CommandLine{}, settingsFile());
    session.attach(backend(), {});
    window.size = {1000, 750};
    session.save();
    window.size = {settings::kWindowSideMax + 1, 750};
    session.finish();
  }
  std::string problems;
  const settings::Settings kept = settings::loadSettings(settingsFile(), problems);
  EXPECT_EQ(kept.windowWidth, 1000);
  EXPECT_EQ(kept.windowHeight, 750);
}

}  // namespace
