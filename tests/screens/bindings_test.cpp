// Every device through the binding table: the keyboard as bound, the pad's buttons and the
// page's touch buttons each by their own codes, and the classic rules' steering repeats.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/virtual_key.h"
#include "screens/actions.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "world/game_clock.h"
#include "world/object_table.h"

namespace {

using platform::VirtualKey;
using settings::BoundAction;

struct BindingsFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::FakeClock clock{5000};

  void SetUp() override {
    testsupport::writeButtonPicture(dir);
    gameClock.start();
    clock.advance(1000);
  }

  void onScreen(ScreenState screen) {
    currentScreen = screen;
    screenDone = 0;
    helpAdvance = 0;
    menuChoice = MakerLogo;
  }

  void startPlay() {
    objectTable.reset();
    populateLevel();
    onScreen(Playing);
    if (gamePaused) {
      resumeGame();
    }
  }

  GameObject& player() const { return *objectTable.objectAt(objectTable.getPlayerSlot()); }

  static std::int32_t lasers() {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      count += (object != nullptr && object->kind == KindLaser) ? 1 : 0;
    }
    return count;
  }
};

// What one key-down does in play, from a fresh level: the ship's speed, shots, pause and end.
struct PlayCase {
  VirtualKey key;
  std::int32_t vx, vy;
  std::int32_t lasers;
  bool paused;
  bool done;
};

TEST_F(BindingsFixture, ReboundKeysPlayAndTheOldOnesNoLonger) {
  bindings.keys[BoundAction::Fire] = 'X';
  bindings.keys[BoundAction::Up] = platform::kKeyNumpad0 + 8;
  bindings.keys[BoundAction::Pause] = 'P';
  bindings.keys[BoundAction::End] = 'Q';
  const PlayCase cases[] = {
      {'X', 1, 0, 1, false, false},
      {platform::kKeySpace, 1, 0, 0, false, false},
      {platform::kKeyNumpad0 + 8, 1, -1, 0, false, false},
      {platform::kKeyUp, 1, 0, 0, false, false},
      {'P', 1, 0, 0, true, false},
      {platform::kKeyF1, 1, 0, 0, false, false},
      {'Q', 1, 0, 0, false, true},
      {platform::kKeyEscape, 1, 0, 0, false, false},
      // The pad and the page keep their own buttons.
      {platform::kKeyPadA, 1, 0, 1, false, false},
      {platform::kKeyPadUp, 1, -1, 0, false, false},
      {platform::kKeyPadStart, 1, 0, 0, true, false},
      {platform::kKeyPadBack, 1, 0, 0, false, true},
      {platform::kKeyPadY, 1, 0, 0, false, false},
      {platform::kKeyTouchFire, 1, 0, 1, false, false},
      {platform::kKeyTouchLeft, 0, 0, 0, false, false},
      {platform::kKeyTouchPause, 1, 0, 0, true, false},
      {platform::kKeyTouchEnd, 1, 0, 0, false, true},
  };
  for (const PlayCase& c : cases) {
    startPlay();
    ASSERT_EQ(player().vx, 1);
    EXPECT_FALSE(menuController.routeKey(c.key, false));
    EXPECT_EQ(player().vx, c.vx) << c.key;
    EXPECT_EQ(player().vy, c.vy) << c.key;
    EXPECT_EQ(lasers(), c.lasers) << c.key;
    EXPECT_EQ(gamePaused != 0, c.paused) << c.key;
    EXPECT_EQ(screenDone != 0, c.done) << c.key;
  }
}

// The classic rules: every key-down of a steering key is one step, its repeats included, and
// a held fire key fires on each repeat; rebinding changes which key, not how.
TEST_F(BindingsFixture, EveryRepeatOfABoundSteeringKeyIsOneStep) {
  bindings.keys[BoundAction::Right] = 'D';
  startPlay();
  menuController.routeKey('D', false, false);
  menuController.routeKey('D', false, true);
  EXPECT_EQ(player().vx, 3);
  menuController.routeKey(platform::kKeyPadLeft, false, true);
  EXPECT_EQ(player().vx, 2);
}

TEST_F(BindingsFixture, TheFireKeyHeldIsTheBoundOneAndItsReleaseLetsGo) {
  bindings.keys[BoundAction::Fire] = 'X';
  menuController.routeKey(platform::kKeySpace, false);
  EXPECT_FALSE(menuController.fireHeld());
  menuController.routeKey('X', false);
  EXPECT_TRUE(menuController.fireHeld());
  menuController.routeKeyUp(platform::kKeySpace);
  EXPECT_TRUE(menuController.fireHeld());
  menuController.routeKeyUp('X');
  EXPECT_FALSE(menuController.fireHeld());
  menuController.routeKey(platform::kKeyTouchFire, false);
  EXPECT_TRUE(menuController.fireHeld());
  menuController.routeKeyUp(platform::kKeyTouchFire);
  EXPECT_FALSE(menuController.fireHeld());
}

TEST_F(BindingsFixture, TheBombIsNothingInTheClassicGameAndOneRequestAPressInExtendedPlay) {
  startPlay();
  menuController.routeKey('B', false);
  menuController.routeKey(platform::kKeyPadB, false);
  EXPECT_EQ(menuController.takeBombRequests(), 0);
  EXPECT_EQ(lasers(), 0);
  playRules = RulesId::Extended;
  menuController.routeKey('B', false);
  menuController.routeKey('B', false, true);
  menuController.routeKey(platform::kKeyTouchBomb, false);
  EXPECT_EQ(menuController.takeBombRequests(), 2);
  EXPECT_EQ(menuController.takeBombRequests(), 0);
}

// The pad and the page on the start menu: fire chooses play, end leaves; the pad's Y and X
// are help and the setup as before.
TEST_F(BindingsFixture, PadAndTouchButtonsWorkTheStartMenu) {
  struct Case {
    VirtualKey key;
    bool quit;
    ScreenState choice;
  };
  const Case cases[] = {
      {platform::kKeyPadA, false, Playing},
      {platform::kKeyPadY, false, Help},
      {platform::kKeyPadX, false, ScreenState::Setup},
      {platform::kKeyPadBack, true, MakerLogo},
      {platform::kKeyTouchFire, false, Playing},
      {platform::kKeyTouchSetup, false, ScreenState::Setup},
      {platform::kKeyTouchEnd, true, MakerLogo},
      {platform::kKeyReturn, false, Playing},
      {platform::kKeyPadStart, false, MakerLogo},
      {platform::kKeySpace, false, MakerLogo},
  };
  for (const Case& c : cases) {
    onScreen(StartMenu);
    EXPECT_EQ(menuController.routeKey(c.key, false), c.quit) << c.key;
    EXPECT_EQ(menuChoice, c.choice) << c.key;
  }
  // A pad whose fire is rebound chooses with its new button.
  bindings.pad[BoundAction::Fire] = platform::kKeyPadX;
  onScreen(StartMenu);
  menuController.routeKey(platform::kKeyPadX, false);
  EXPECT_EQ(menuChoice, Playing);
}

// A letter bound to play keeps its meaning on the menus.
TEST_F(BindingsFixture, ALetterBoundToPlayStillChoosesOnTheMenus) {
  bindings.keys[BoundAction::Up] = 'N';
  onScreen(StartMenu);
  menuController.routeKey('N', false);
  EXPECT_EQ(menuChoice, Playing);
  startPlay();
  menuController.routeKey('N', false);
  EXPECT_EQ(player().vy, -1);
}

TEST(BindingBytes, ATableGoesToBytesAndBackAndABadOneIsRefused) {
  BindingTable table;
  table.keys[BoundAction::Fire] = 'X';
  table.pad[BoundAction::Bomb] = platform::kKeyPadRightShoulder;
  const std::vector<std::uint8_t> bytes = bindingBytes(table);
  EXPECT_EQ(bindingsFromBytes(bytes), table);
  EXPECT_FALSE(bindingsFromBytes(std::span(bytes).first(bytes.size() - 1)));
  // X twice: fire's and, from the bytes, the bomb's.
  std::vector<std::uint8_t> twice = bytes;
  twice[2 * static_cast<std::size_t>(BoundAction::Bomb)] = 'X';
  EXPECT_FALSE(bindingsFromBytes(twice));
  // A shell key, and a pad's button among the keyboard's.
  std::vector<std::uint8_t> shell = bytes;
  shell[0] = static_cast<std::uint8_t>(platform::functionKey(9));
  EXPECT_FALSE(bindingsFromBytes(shell));
  std::vector<std::uint8_t> pad = bytes;
  pad[0] = static_cast<std::uint8_t>(platform::kKeyPadA & 0xFF);
  pad[1] = static_cast<std::uint8_t>(platform::kKeyPadA >> 8);
  EXPECT_FALSE(bindingsFromBytes(pad));
}

}  // namespace
