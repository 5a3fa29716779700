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
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace flowtest {

// The screen flow with every picture loaded on the headless display, the headless mixer, a
// window whose cursor the flow moves, and the fake clock; every global reset before and after.
// The display registers itself as it is made, so the first reset comes from the base, before it.
struct FlowStage : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::FakeClock clock{1000};
  platform::HeadlessDisplay screen;
  platform::HeadlessAudio audio;
  platform::HeadlessWindow window;

  // The start-up, in a window with the given procedure.
  void openFlow(const platform::WindowProcedure& procedure) {
    testsupport::writeGameFiles(dir);
    platform::setAudioOutput(&audio);
    ASSERT_TRUE(window.create("flow", procedure));
    mainWindow = &window;
    window.showCursor(false);  // as the shell does at start-up
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(loadPictures());
    gameClock.start();
    soundBank = std::make_unique<PausableSoundBank>();
  }

  // While the display, the mixer and the window still stand.
  void TearDown() override { testsupport::resetGameGlobals(); }

  std::uint8_t shownIndex() const { return screen.lastFrame().indexAt(0, 0); }

  static std::uint8_t pictureIndex(std::string_view name) {
    for (const auto& picture : testsupport::kScreenPictures) {
      if (name == picture.name) {
        return picture.index;
      }
    }
    return 0;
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
};

// The flow in a window with the shell's procedure, on a known seed.
struct FlowRig : FlowStage {
  static constexpr std::uint32_t kSeed = 4242;

  void SetUp() override {
    randomSource.seed(kSeed);
    openFlow(mainWindowProc);
  }

  std::uint8_t shownAt(std::int32_t x, std::int32_t y) const {
    return screen.lastFrame().indexAt(x, y);
  }

  // Hands every waiting message to the shell's window procedure, as the main loop does.
  void dispatchWaiting() {
    platform::Message message;
    while (window.peekMessage(message) && window.getMessage(message)) {
      window.dispatchMessage(message);
    }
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
  // Every raider, of every kind, to its wreck and gone; a splitter's splinters too.
  static void shootDownEveryEnemy() {
    for (bool found = true; found;) {
      found = false;
      for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
        GameObject* object = objectTable.objectAt(slot);
        if (object != nullptr && isRaider(object->kind)) {
          found = true;
          object->hitsLeft = 1;
          objectTable.transform(slot);
          objectTable.transform(slot);
          objectTable.remove(slot);
        }
      }
    }
  }
};

}  // namespace flowtest
