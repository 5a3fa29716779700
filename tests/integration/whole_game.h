#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/virtual_key.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "tests/integration/scenario.h"
#include "tests/support/game_files.h"
#include "world/game_clock.h"
#include "world/object_table.h"

namespace integration {

inline std::uint8_t pictureIndex(std::string_view name) {
  for (const auto& picture : testsupport::kScreenPictures) {
    if (name == picture.name) {
      return picture.index;
    }
  }
  return 0;
}

inline std::int32_t laserCount() {
  std::int32_t count = 0;
  for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
    const GameObject* object = objectTable.objectAt(slot);
    count += (object != nullptr && object->kind == KindLaser) ? 1 : 0;
  }
  return count;
}

inline GameObject& playerShip() {
  return *objectTable.objectAt(objectTable.getPlayerSlot());
}

// Ends the game as the player record does when the last ship is written off.
inline void loseEveryShip() {
  while (playerRecord.getShips() >= 0) {
    while (playerRecord.getShields() > 0) {
      playerRecord.shieldHit();
    }
    playerRecord.shipLost();
  }
}

// The game from start-up to quitting, through the given backend: the logos and credits time
// out or move on with a key or a click, the start menu's buttons press and release, a game
// starts, fires, pauses, loses and regains the focus, help pages survive a loss of the display,
// the game ends and Esc quits. Returns the exit code of the shell.
inline std::int32_t playWholeGame(GameRig& rig, Scenario& scenario) {
  using platform::kKeyEscape;
  using platform::kKeyF1;
  using platform::kKeySpace;
  const auto shows = [&rig](std::string_view picture) {
    return rig.capture.indexAt(0, 0) == pictureIndex(picture);
  };
  const auto& capture = rig.capture;

  scenario.then("the maker's logo", 20, [&] {
    EXPECT_EQ(currentScreen, MakerLogo);
    EXPECT_TRUE(shows("TolvaneLogo.bmp"));
    EXPECT_TRUE(appActive);
    EXPECT_FALSE(rig.window().cursorShown());
  });
  scenario.then("the maker's logo after 2 s", 15, [&] { EXPECT_EQ(currentScreen, MakerLogo); });
  scenario.then("the title after the logo timed out", 0, [&] {
    EXPECT_EQ(currentScreen, TitleLogo);
    EXPECT_TRUE(shows("ZandorLogo.bmp"));
    rig.key('A');
  });
  scenario.then("a key leaves the title at the next tick", 1,
                [&] { EXPECT_EQ(currentScreen, TitleLogo); });
  scenario.then("the credits", 1, [&] {
    EXPECT_EQ(currentScreen, Credits);
    EXPECT_TRUE(shows("Credits.bmp"));
    rig.mouseDown(300, 300);
  });
  scenario.then("a press alone keeps the credits", 1, [&] {
    EXPECT_EQ(currentScreen, Credits);
    rig.mouseUp(300, 300);
  });
  scenario.then("a release leaves the credits", 1, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    EXPECT_TRUE(shows("Start.bmp"));
    EXPECT_TRUE(rig.window().cursorShown());
    EXPECT_EQ(soundBank->getRowCount(), 1);
    rig.mouseDown(155, 160);
  });
  scenario.then("the first button pressed", 1, [&] {
    EXPECT_EQ(capture.indexAt(155, 160), testsupport::kButtonPressed);
    EXPECT_EQ(capture.indexAt(155, 200), testsupport::kButtonUp);
    rig.mouseUp(400, 100);
  });
  scenario.then("released elsewhere, nothing chosen", 1, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    EXPECT_EQ(capture.indexAt(155, 160), testsupport::kButtonUp);
    EXPECT_FALSE(menuController.panel->isPressed(0));
    // The table populated at start-up, played on a little, must not carry into the game.
    objectTable.remove(objectTable.getPlayerSlot() + 1);
    level = 4;
    rig.key('N');
  });
  scenario.then("N starts a game", 0, [&] {
    EXPECT_EQ(currentScreen, Playing);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(objectTable.enemyCount(), 50);
    EXPECT_EQ(objectTable.getOccupied(), 53);
    EXPECT_EQ(playerRecord.getScore(), 0);
    EXPECT_EQ(playerRecord.getShips(), 3);
    EXPECT_FALSE(rig.window().cursorShown());
    // The status line: the L of LEVEL, and the level 1 below it.
    EXPECT_EQ(capture.indexAt(15, 30), testsupport::glyphIndexValue('L' - 'A'));
    EXPECT_EQ(capture.indexAt(54, 65),
              testsupport::glyphIndexValue(BitmapFont::kFirstDigitGlyph + 1));
    rig.advanceTime(250);
    rig.key(kKeySpace);
  });
  // The lambdas run inside WinMain below, while these live.
  std::int32_t shipX = 0;
  std::int32_t pausedAt = 0;
  scenario.then("Space fires", 2, [&] {
    EXPECT_EQ(laserCount(), 1);
    EXPECT_TRUE(rig.laserHeard());
    rig.key(kKeyF1);
  });
  scenario.then("F1 pauses", 1, [&] {
    EXPECT_TRUE(gamePaused);
    EXPECT_EQ(capture.indexAt(320, 190), testsupport::kBannerIndex);
    shipX = playerShip().x;
    pausedAt = gameClock.elapsed();
    rig.advanceTime(500);
  });
  scenario.then("the world stands still", 0, [&] {
    EXPECT_EQ(playerShip().x, shipX);
    EXPECT_EQ(gameClock.elapsed(), pausedAt);
    EXPECT_EQ(capture.indexAt(320, 190), testsupport::kBannerIndex);
    rig.key(kKeyF1);
  });
  scenario.then("F1 resumes", 1, [&] {
    EXPECT_FALSE(gamePaused);
    rig.advanceTime(200);
  });
  scenario.then("play moves on", 0, [&] {
    EXPECT_NE(playerShip().x, shipX);
    EXPECT_NE(capture.indexAt(320, 190), testsupport::kBannerIndex);
    rig.focus(false);
  });
  scenario.then("the focus lost pauses", 0, [&] {
    EXPECT_FALSE(appActive);
    EXPECT_TRUE(gamePaused);
    rig.focus(true);
  });
  scenario.then("the focus back leaves the game paused", 1, [&] {
    EXPECT_TRUE(appActive);
    EXPECT_TRUE(gamePaused);
    rig.key(kKeyF1);
    rig.key(kKeyEscape);
  });
  scenario.then("Esc ends the game", 1, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    EXPECT_TRUE(rig.window().cursorShown());
    rig.key('H');
  });
  scenario.then("H shows help", 1, [&] {
    EXPECT_EQ(currentScreen, Help);
    EXPECT_TRUE(shows("Help000.bmp"));
    rig.key(kKeySpace);
  });
  scenario.then("a key shows the second page", 1, [&] {
    EXPECT_TRUE(shows("Help001.bmp"));
    rig.key(kKeySpace);
  });
  scenario.then("and the next the third", 1, [&] {
    EXPECT_TRUE(shows("Help002.bmp"));
    rig.loseSurfaces();
  });
  scenario.then("a loss of the display brings back that page", 1, [&] {
    EXPECT_EQ(currentScreen, Help);
    EXPECT_TRUE(shows("Help002.bmp"));
    rig.key(kKeyEscape);
  });
  scenario.then("Esc leaves help", 1, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    rig.mouseDown(150, 150);
    rig.mouseUp(160, 170);
  });
  // Two ticks: entering play moves the pointer, and on SDL that move may come as a message in
  // place of the first tick.
  scenario.then("the first button starts a game", 2, [&] {
    EXPECT_EQ(currentScreen, Playing);
    EXPECT_EQ(objectTable.enemyCount(), 50);
    loseEveryShip();
  });
  scenario.then("game over returns to the start menu", 1, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    rig.key(kKeyEscape);
  });
  return WinMain(rig.window());
}

// What the shutdown leaves: every display and sound object released, the cursor shown.
inline void expectEverythingReleased(GameRig& rig) {
  EXPECT_EQ(directDraw, nullptr);
  EXPECT_EQ(primarySurface, nullptr);
  EXPECT_EQ(backBuffer, nullptr);
  EXPECT_EQ(backdropSurface, nullptr);
  EXPECT_EQ(primaryPalette, nullptr);
  EXPECT_EQ(backPalette, nullptr);
  for (const auto& sprites : kindSprites) {
    EXPECT_EQ(sprites, nullptr);
  }
  EXPECT_EQ(pauseBanner, nullptr);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(soundBank, nullptr);
  EXPECT_EQ(objectTable.getOccupied(), 0);
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_FALSE(rig.window().exists());
  EXPECT_TRUE(rig.window().cursorShown());
}

}  // namespace integration
