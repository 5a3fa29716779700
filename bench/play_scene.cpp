#include "bench/play_scene.h"

#include <filesystem>
#include <optional>

#include "graphics/display_device.h"
#include "graphics/play_screen.h"
#include "platform/clock.h"
#include "platform/headless/headless_display.h"
#include "screens/screen_flow.h"
#include "tests/support/game_pictures.h"
#include "tests/support/game_reset.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace bench {
namespace {

constexpr std::uint32_t kStartTime = 90000;

struct SceneState {
  platform::FakeClock clock{kStartTime};
  platform::HeadlessDisplay screen;
  std::optional<testsupport::TempDir> pictures;
  bool gameData = false;
  bool ok = false;

  SceneState() {
    gameData = std::filesystem::exists("BackGround.bmp") && std::filesystem::exists("Sprites.bmp");
    if (!gameData) {
      pictures.emplace();
      testsupport::writeGamePictures(*pictures);
    }
    // Only the latest frame is kept, as a player's screen keeps only the one it shows.
    screen.setHistoryLimit(1);
    ok = createDisplay() && loadPictures();
    if (ok) {
      restart();
    }
  }

  void restart() {
    clock.set(kStartTime);
    // The flow's flags and the world as at a program's start; the display stays.
    resetGameState();
    testsupport::resetWorldGlobals();
    gameClock.start();
    randomSource.seed(7);
    populateLevel();
    // One frame first, so that the camera has followed the ship as in every later frame.
    drawPlayFrame();
  }
};

SceneState& scene() {
  static SceneState state;
  return state;
}

}  // namespace

bool PlayScene::ready() {
  return scene().ok;
}

void PlayScene::restartLevel() {
  if (scene().ok) {
    scene().restart();
  }
}

void PlayScene::advanceClock(std::uint32_t ms) {
  scene().clock.advance(ms);
}

platform::HeadlessDisplay& PlayScene::screen() {
  return scene().screen;
}

bool PlayScene::usesGameData() {
  return scene().gameData;
}

std::int32_t PlayScene::objectCount() {
  std::int32_t count = 0;
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    count += objectTable.objectAt(slot) != nullptr ? 1 : 0;
  }
  return count;
}

std::vector<platform::BlitRequest> PlayScene::recordFrame() {
  std::vector<platform::BlitRequest> blits;
  platform::setBlitWatcher([&blits](const platform::BlitRequest& blit) { blits.push_back(blit); });
  drawPlayFrame();
  platform::setBlitWatcher(nullptr);
  return blits;
}

}  // namespace bench
