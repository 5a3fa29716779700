// Keys and buttons held down: extended play fires a held Space (or the left button steering by
// the mouse) at the game's own rate, and its level-complete picture waits for a press made
// after it appeared. The classic game takes every key-down, repeats included, as the one step
// it always was.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/virtual_key.h"
#include "tests/screens/flow_rig.h"

namespace {

constexpr std::uint32_t kFrameMs = 16;
// The keyboard's repeat on the usual settings: a repeat every 33 ms once it set in.
constexpr std::uint32_t kRepeatMs = 33;

struct HeldKeys : flowtest::FlowRig {
  // Play with one enemy left, far from the ship, so that no shot ends early on a hit and the
  // level goes on.
  void startQuietGame(std::int32_t extended, std::int32_t control) {
    chooseExtended(extended);
    menuController.controlMode = control;
    startGame();
    bool kept = false;
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      GameObject* object = objectTable.objectAt(slot);
      if (object == nullptr || object->kind != KindEnemy) {
        continue;
      }
      if (kept) {
        objectTable.remove(slot);
      } else {
        object->x = player().x + 640;
        object->frozen = true;
        kept = true;
      }
    }
  }

  // The game time of every shot seen, frame by frame.
  void noteShots() {
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      if (object != nullptr && object->kind == KindLaser) {
        shots.insert(object->createdAt);
      }
    }
  }

  // Frames for the given time, the held key repeating every repeatMs (0: no repeats).
  void holdFor(std::uint32_t ms, std::uint32_t repeatMs, platform::VirtualKey key) {
    std::uint32_t sinceRepeat = 0;
    for (std::uint32_t t = 0; t < ms; t += kFrameMs) {
      clock.advance(kFrameMs);
      sinceRepeat += kFrameMs;
      if (repeatMs != 0 && sinceRepeat >= repeatMs) {
        sinceRepeat = 0;
        window.scriptKeyDown(key, true);
      }
      dispatchWaiting();
      tickScreen();
      noteShots();
    }
  }

  std::set<std::int32_t> shots;
};

struct FireCase {
  const char* how;
  std::int32_t extended;
  std::int32_t control;
  std::uint32_t repeatMs;
  std::size_t shotsInASecond;
};

TEST_F(HeldKeys, HeldFireShootsAtTheGamesRateInExtendedPlayAndAtEachKeyDownInTheClassic) {
  const FireCase cases[] = {
      {"classic, no repeats", 0, ControlKeyboard, 0, 1},
      {"classic, repeats", 0, ControlKeyboard, kRepeatMs, 5},
      {"classic, button held", 0, ControlMouse, 0, 1},
      {"extended, no repeats", 1, ControlKeyboard, 0, 5},
      {"extended, repeats", 1, ControlKeyboard, kRepeatMs, 5},
      {"extended, button held", 1, ControlMouse, 0, 5},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.how);
    shots.clear();
    startQuietGame(c.extended, c.control);
    const bool byMouse = c.control == ControlMouse;
    if (byMouse) {
      window.scriptLeftButtonDown(639, 240);
    } else {
      window.scriptKeyDown(platform::kKeySpace);
    }
    dispatchWaiting();
    noteShots();
    holdFor(960, c.repeatMs, platform::kKeySpace);
    EXPECT_EQ(shots.size(), c.shotsInASecond);
    const std::vector<std::int32_t> times(shots.begin(), shots.end());
    for (std::size_t i = 1; i < times.size(); ++i) {
      const auto marks = static_cast<std::int32_t>(200 * i);
      if (c.extended) {
        // On the marks of the game's rate: shot i comes in the first frame at or after i times
        // 200 ms from the first, so the rate is five a second whatever the frames.
        EXPECT_GE(times[i] - times[0], marks) << i;
        EXPECT_LT(times[i] - times[0], marks + static_cast<std::int32_t>(kFrameMs)) << i;
      } else {
        EXPECT_GE(times[i] - times[i - 1], 200) << i;
      }
    }

    // Let go: no more shots.
    if (byMouse) {
      window.scriptLeftButtonUp(639, 240);
    } else {
      window.scriptKeyUp(platform::kKeySpace);
    }
    dispatchWaiting();
    const std::size_t before = shots.size();
    holdFor(600, 0, platform::kKeySpace);
    EXPECT_EQ(shots.size(), before);
    menuController.routeKey(platform::kKeyEscape, false);
    tickScreen();
    ASSERT_EQ(currentScreen, StartMenu);
  }
}

TEST_F(HeldKeys, LosingTheFocusLetsGoOfHeldFire) {
  startQuietGame(1, ControlKeyboard);
  window.scriptKeyDown(platform::kKeySpace);
  window.scriptFocus(false);
  window.scriptFocus(true);
  dispatchWaiting();
  ASSERT_EQ(gamePaused, 1);
  menuController.routeKey(platform::kKeyF1, false);
  noteShots();
  const std::size_t before = shots.size();
  holdFor(600, 0, platform::kKeySpace);
  EXPECT_EQ(shots.size(), before);
}

TEST_F(HeldKeys, TheLevelCompletePictureIgnoresAKeyHeldSincePlayAndTakesANewPress) {
  startQuietGame(1, ControlKeyboard);
  window.scriptKeyDown(platform::kKeySpace);
  dispatchWaiting();
  shootDownEveryEnemy();
  tickScreen();
  ASSERT_EQ(currentScreen, LevelComplete);
  for (int i = 0; i < 20; ++i) {  // two seconds of the held key's repeats
    window.scriptKeyDown(platform::kKeySpace, true);
    dispatchWaiting();
    tickScreen();
    ASSERT_EQ(currentScreen, LevelComplete) << i;
  }
  window.scriptKeyUp(platform::kKeySpace);
  window.scriptKeyDown(platform::kKeySpace);
  dispatchWaiting();
  tickScreen();
  EXPECT_EQ(currentScreen, Playing);
  EXPECT_EQ(level, 2);
}

TEST_F(HeldKeys, TheLevelCompletePictureTakesAClickPressedOnItAlone) {
  startQuietGame(1, ControlMouse);
  window.scriptLeftButtonDown(639, 240);
  dispatchWaiting();
  shootDownEveryEnemy();
  tickScreen();
  ASSERT_EQ(currentScreen, LevelComplete);
  window.scriptLeftButtonUp(320, 240);  // the button held through the end of the level
  dispatchWaiting();
  tickScreen();
  ASSERT_EQ(currentScreen, LevelComplete);
  window.scriptLeftButtonDown(320, 240);
  window.scriptLeftButtonUp(320, 240);
  dispatchWaiting();
  tickScreen();
  EXPECT_EQ(currentScreen, Playing);
}

}  // namespace
