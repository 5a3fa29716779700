#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_window.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "tests/screens/game_files.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace flowtest {

// Every global of the flow, the world, the display and the sound as a fresh program has them.
// Surfaces go before the display object that made them, as at the shell's shutdown.
inline void resetGlobals() {
  currentScreen = MakerLogo;
  screenDone = 0;
  menuChoice = 0;
  helpPage = 0;
  helpAdvance = 0;
  screenEnteredAt = 0;
  gamePaused = 0;
  level = 1;
  extendedPlay = 0;
  appActive = 0;
  mainWindow = nullptr;
  restoredByFlip = false;
  objectTable.reset();
  playerRecord.reset();
  scrollView = ScrollView();
  gameClock = GameClock();
  menuController.releasePanel();
  menuController.panel.reset();
  menuController.controlMode = ControlKeyboard;
  soundBank.reset();
  backBuffer = nullptr;
  primarySurface.reset();
  backdropSurface.reset();
  for (auto& sprites : kindSprites) {
    if (sprites) {
      sprites->releaseFrames();
      sprites.reset();
    }
  }
  if (font) {
    font->releaseGlyphs();
    font.reset();
  }
  if (pauseBanner) {
    pauseBanner->releaseFrames();
    pauseBanner.reset();
  }
  primaryPalette = nullptr;
  backPalette = nullptr;
  directDraw.reset();
}

// The screen flow with every picture loaded on the headless display, the headless mixer, a
// window with the shell's procedure whose cursor the flow moves, and the fake clock; every
// global reset before and after.
struct FlowRig : ::testing::Test {
  static constexpr std::uint32_t kSeed = 4242;

  testsupport::TempDir dir;
  platform::FakeClock clock{1000};
  platform::HeadlessDisplay screen;
  platform::HeadlessAudio audio;
  platform::HeadlessWindow window;

  void SetUp() override {
    resetGlobals();
    randomSource.seed(kSeed);
    testsupport::writeGameFiles(dir);
    platform::setAudioOutput(&audio);
    ASSERT_TRUE(window.create("flow", mainWindowProc));
    mainWindow = &window;
    window.showCursor(false);  // as the shell does at start-up
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(loadPictures());
    gameClock.start();
    soundBank = std::make_unique<PausableSoundBank>();
  }

  void TearDown() override {
    resetGlobals();
    platform::setAudioOutput(nullptr);
  }

  std::uint8_t shownAt(std::int32_t x, std::int32_t y) const {
    return screen.lastFrame().indexAt(x, y);
  }
  std::uint8_t shownIndex() const { return shownAt(0, 0); }

  static std::uint8_t pictureIndex(std::string_view name) {
    for (const auto& picture : testsupport::kScreenPictures) {
      if (name == picture.name) {
        return picture.index;
      }
    }
    return 0;
  }

  // Hands every waiting message to the shell's window procedure, as the main loop does.
  void dispatchWaiting() {
    platform::Message message;
    while (window.peekMessage(message) && window.getMessage(message)) {
      window.dispatchMessage(message);
    }
  }

  static void ticks(int count) {
    for (int i = 0; i < count; ++i) {
      tickScreen();
    }
  }

  // From start-up through the logos and credits, each left by a key.
  static void reachStartMenu() {
    enterScreen(MakerLogo);
    for (int i = 0; i < 3; ++i) {
      screenDone = 1;
      tickScreen();
    }
    ASSERT_EQ(currentScreen, StartMenu);
  }

  static void startGame() {
    reachStartMenu();
    menuController.routeKey('N', false);
    tickScreen();
    ASSERT_EQ(currentScreen, Playing);
  }

  static GameObject& player() { return *objectTable.objectAt(objectTable.getPlayerSlot()); }

  static std::int32_t countOf(ObjectKind kind) {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      count += (object != nullptr && object->kind == kind) ? 1 : 0;
    }
    return count;
  }

  // Every enemy shot down: each becomes an explosion, then a wreck, and the wreck's end scores
  // its 3 points, as in play.
  static void shootDownEveryEnemy() {
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      if (object != nullptr && object->kind == KindEnemy) {
        objectTable.transform(slot);
        objectTable.transform(slot);
        objectTable.remove(slot);
      }
    }
  }
};

}  // namespace flowtest
