/*
 * Runs the whole program through WinMain against a scripted window, a fake clock, a frame capture
 * and headless audio, and checks how it starts, ticks and shuts down. A test queues input on the
 * window before the call, or installs an idle handler that reads the globals from inside the
 * running loop and queues more. Unless the start fails, WinMain comes back only after a quit, so a
 * script has to lead to a close request or Esc. The program keeps its state in globals, so the
 * checks after the return read them directly.
 */
#include "screens/application_shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/clock.h"
#include "platform/file_report.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_window.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "tests/integration/frame_capture.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "tests/support/stderr_capture.h"
#include "world/object_table.h"

namespace {

struct ShellFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  // The exact times in the tests count from this start; one tick moves the clock on by 100 ms.
  platform::FakeClock clock{7000};
  integration::FrameCapture capture;
  platform::HeadlessAudio audio;

  void SetUp() override {
    platform::forgetReportedFiles();
    testsupport::writeGameFiles(dir);
    platform::setDisplayBackend(&capture);
    platform::setAudioOutput(&audio);
  }
  // The display and audio backends point at members of this fixture, so they are unset before
  // those members are destroyed.
  void TearDown() override {
    platform::forgetReportedFiles();
    platform::setDisplayBackend(nullptr);
    platform::setAudioOutput(nullptr);
  }

  // Holds for a failed start as well as for a normal quit: either way the globals end up null, the
  // window destroyed and the cursor shown again.
  static void expectReleased(const platform::HeadlessWindow& window) {
    EXPECT_EQ(directDraw, nullptr);
    EXPECT_EQ(primarySurface, nullptr);
    EXPECT_EQ(backBuffer, nullptr);
    EXPECT_EQ(backdropSurface, nullptr);
    EXPECT_EQ(primaryPalette, nullptr);
    for (const auto& sprites : kindSprites) {
      EXPECT_EQ(sprites, nullptr);
    }
    EXPECT_EQ(pauseBanner, nullptr);
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(soundBank, nullptr);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_TRUE(window.destroyed());
    EXPECT_TRUE(window.cursorShown());
  }
};

TEST_F(ShellFixture, AMissingPictureEndsTheStartWithALineNamingItAndTheFolder) {
  struct Case {
    const char* remove;
    const char* named;
  };
  const Case cases[] = {
      {"BackGround.bmp", "BackGround.bmp"},
      {"Text.bmp", "Text.bmp"},
      {"Sprites.bmp", "Sprites.bmp"},
      {"ForeGround.bmp", "ForeGround.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    platform::forgetReportedFiles();
    // Puts back the picture that the case before removed, so exactly one is missing each time.
    testsupport::writeGameFiles(dir);
    std::filesystem::remove(dir.path() / c.remove);
    platform::HeadlessWindow window;
    testsupport::StderrCapture errors;
    const std::int32_t exitCode = WinMain(window);
    const std::string error = errors.take();
    EXPECT_EQ(exitCode, kExitStartupFailed);
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_NE(error.find(std::filesystem::current_path().string()), std::string::npos) << error;
    // The first newline is also the last character, so the message is a single line.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    EXPECT_EQ(capture.flips(), 0);  // no screen was shown
    expectReleased(window);
  }
}

TEST_F(ShellFixture, ACloseRequestQuitsAsEscOnTheStartMenuDoes) {
  platform::HeadlessWindow window;
  window.scriptIdle(3);
  window.scriptCloseRequest();
  EXPECT_EQ(WinMain(window), kExitQuit);
  expectReleased(window);
}

TEST_F(ShellFixture, NothingRunsAfterTheWindowIsGone) {
  platform::HeadlessWindow window;
  // Each key moves one screen on towards the start menu, and the idle after it gives the loop a
  // turn to make the change.
  for (int screen = 0; screen < 3; ++screen) {
    window.scriptKeyDown('A');
    window.scriptIdle();
  }
  // Zero means not yet quit; the clock starts at 7000, so a real time is never mistaken for it.
  std::uint32_t quitAt = 0;
  window.setIdleHandler([&](platform::HeadlessWindow& w) {
    if (currentScreen == StartMenu && quitAt == 0) {
      quitAt = clock.now();
      // Quitting, and input that was already waiting behind it.
      w.scriptKeyDown(platform::kKeyEscape);
      // On a live start menu N would choose a new game, so the screen still being StartMenu
      // afterwards shows that this key was dropped.
      w.scriptKeyDown('N');
      w.scriptLeftButtonUp(150, 160);
    }
  });
  const std::int64_t flipsBefore = capture.flips();
  EXPECT_EQ(WinMain(window), kExitQuit);
  ASSERT_NE(quitAt, 0u);
  EXPECT_EQ(clock.now(), quitAt);  // no tick slept after the quit
  EXPECT_EQ(currentScreen, StartMenu);
  EXPECT_FALSE(screenDone);
  EXPECT_GT(capture.flips(), flipsBefore);
  expectReleased(window);
  // The start menu's panel outlives the window, its frames released with the display.
  ASSERT_NE(menuController.panel, nullptr);
  ASSERT_TRUE(menuController.panel->hasPictures());
  for (std::int32_t frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(menuController.panel->pictures()->frameSurface(frame), nullptr) << frame;
  }
}

TEST_F(ShellFixture, WithoutTheFocusAtTheStartNoTickRunsUntilItComes) {
  platform::HeadlessWindow window(false);
  int waits = 0;
  std::uint32_t focusedAt = 0;
  // The handler is called even while the window lacks the focus, and its first call supplies it.
  window.setIdleHandler([&](platform::HeadlessWindow& w) {
    if (waits == 0) {
      ++waits;
      EXPECT_FALSE(appActive);
      EXPECT_EQ(clock.now(), 7000u);
      focusedAt = clock.now();
      w.scriptFocus(true);
    } else if (clock.now() >= focusedAt + 500) {
      // Asked for after five ticks, at 7500; the exact match below shows that no further tick
      // follows the request.
      w.scriptCloseRequest();
    }
  });
  EXPECT_EQ(WinMain(window), kExitQuit);
  EXPECT_EQ(clock.now(), focusedAt + 500);  // ticks ran once it had the focus
}

TEST_F(ShellFixture, AFocusThatCameBeforeTheWindowCountsFromTheStart) {
  platform::HeadlessWindow window(true);
  bool checked = false;
  window.setIdleHandler([&](platform::HeadlessWindow& w) {
    if (!checked) {
      checked = true;
      EXPECT_TRUE(appActive);
      // Two idles are two ticks: 7000 + 2 * 100 gives the 7200 expected below.
      w.scriptIdle(2);
      w.scriptCloseRequest();
    }
  });
  EXPECT_EQ(WinMain(window), kExitQuit);
  EXPECT_TRUE(checked);
  EXPECT_EQ(clock.now(), 7200u);
}

TEST_F(ShellFixture, AStreamOfMessagesHoldsTheTicksBack) {
  platform::HeadlessWindow window;
  // Queued before the loop starts, so the moves arrive back to back; a tick after each would put
  // the clock at 12000 by the first idle.
  for (int i = 0; i < 50; ++i) {
    window.scriptMouseMove(i, i);
  }
  bool checked = false;
  window.setIdleHandler([&](platform::HeadlessWindow& w) {
    if (!checked) {
      checked = true;
      EXPECT_EQ(clock.now(), 7000u);  // fifty messages, and not one tick between them
      w.scriptIdle(1);
      w.scriptCloseRequest();
    }
  });
  EXPECT_EQ(WinMain(window), kExitQuit);
  EXPECT_EQ(clock.now(), 7100u);
}

TEST_F(ShellFixture, TheStartShowsTheMakersLogoWithTheCursorHiddenAndALevelReady) {
  platform::HeadlessWindow window;
  bool checked = false;
  window.setIdleHandler([&](platform::HeadlessWindow& w) {
    if (!checked) {
      checked = true;
      EXPECT_TRUE(w.shown());
      EXPECT_FALSE(w.cursorShown());
      EXPECT_EQ(w.title(), "Zandor: Velmarch");
      EXPECT_EQ(currentScreen, MakerLogo);
      EXPECT_EQ(capture.indexAt(0, 0), 10);
      // The level is populated while the logo still shows, and the count of 0 after WinMain
      // returns shows that shutting down empties the table.
      EXPECT_EQ(objectTable.getOccupied(), 53);
      EXPECT_EQ(mainWindow, &w);
      EXPECT_NE(soundBank, nullptr);
      w.scriptCloseRequest();
    }
  });
  EXPECT_EQ(WinMain(window), kExitQuit);
  EXPECT_TRUE(checked);
  EXPECT_EQ(objectTable.getOccupied(), 0);
}

}  // namespace
