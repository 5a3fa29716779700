/*
 * Feeds key and mouse events straight into menuController and checks what they leave in the shared
 * globals: screenDone, menuChoice, helpAdvance, gamePaused, the control mode and the objects in
 * play. No screen tick runs, so a test sees the request to leave a screen and not the change
 * itself. Requests stay set until something clears them, which is why the table-driven tests go
 * through onScreen or startPlay before their events. A true result from routeKey means the program
 * is to quit, and here only keys of the start menu give it.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/virtual_key.h"
#include "platform/window.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"
#include "world/game_clock.h"
#include "world/object_table.h"

namespace {

using platform::kKeyDown;
using platform::kKeyEscape;
using platform::kKeyF1;
using platform::kKeyLeft;
using platform::kKeyOther;
using platform::kKeyRight;
using platform::kKeySpace;
using platform::kKeyUp;
using platform::packPosition;
using platform::VirtualKey;

constexpr VirtualKey kKeyF12 = platform::functionKey(12);

// The events act on globals, so the fixture offers ways to put them into a known state between the
// cases of one test, not just between tests.
struct RoutingFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::FakeClock clock{5000};

  // The fake clock stands at 5000 when the game clock starts and at 6000 when the test body
  // begins, so play starts with a second already gone by.
  void SetUp() override {
    testsupport::writeButtonPicture(dir);
    gameClock.start();
    clock.advance(1000);
  }

  // Sets the screen directly, without the work a real change of screen does. MakerLogo has the
  // value 0 and stands for no choice made, which is the 0 in the choice columns below. A pause is
  // not undone here, so loops that may pause the game must resume it themselves.
  void onScreen(ScreenState screen) {
    currentScreen = screen;
    screenDone = 0;
    helpAdvance = 0;
    menuChoice = MakerLogo;
  }

  // The table is emptied before it is filled, so shots from an earlier case are not counted and
  // the ship is back at its starting velocity of 1 across and 0 down.
  void startPlay() {
    objectTable.reset();
    populateLevel();
    onScreen(Playing);
  }

  // Looked up at each call because startPlay rebuilds the table; do not keep the reference across
  // it.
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

// Esc is an ordinary key on these screens: it moves on and does not quit. With the mouse it is the
// release that counts, and the press alone must leave screenDone clear.
TEST_F(RoutingFixture, PictureScreensMoveOnWithAnyKeyOrAButtonRelease) {
  for (ScreenState screen : {MakerLogo, TitleLogo, Credits, LevelComplete}) {
    for (VirtualKey key : {kKeyEscape, kKeySpace, VirtualKey{'A'}, kKeyF1, kKeyOther}) {
      onScreen(screen);
      EXPECT_FALSE(menuController.routeKey(key, false));
      EXPECT_TRUE(screenDone) << screen << " key " << key;
    }
    // The last key of the loop left screenDone set, so it has to be cleared before the press can
    // be shown to do nothing.
    onScreen(screen);
    menuController.routeMouseDown(packPosition(10, 10));
    EXPECT_FALSE(screenDone) << screen;
    EXPECT_FALSE(menuController.routeMouseUp(packPosition(10, 10)));
    EXPECT_TRUE(screenDone) << screen;
  }
}

// Quitting is reported by the result alone: Esc and Q return true but leave screenDone and
// menuChoice untouched. H and N do the reverse, returning false and naming the next screen in
// menuChoice.
TEST_F(RoutingFixture, StartMenuKeys) {
  struct Case {
    VirtualKey key;
    bool quit;
    bool done;
    std::int32_t choice;
  };
  const Case cases[] = {
      {kKeyEscape, true, false, 0}, {'Q', true, false, 0},        {'H', false, true, Help},
      {'N', false, true, Playing},  {kKeySpace, false, false, 0}, {'A', false, false, 0},
      {kKeyF1, false, false, 0},    {kKeyOther, false, false, 0},
  };
  for (const Case& c : cases) {
    onScreen(StartMenu);
    EXPECT_EQ(menuController.routeKey(c.key, false), c.quit) << c.key;
    EXPECT_EQ(screenDone != 0, c.done) << c.key;
    EXPECT_EQ(menuChoice, c.choice) << c.key;
  }
  // The page offers no quit: Esc, Q and the pad's Back (Esc) leave the menu standing.
  quitOffered = 0;
  for (const VirtualKey key : {kKeyEscape, VirtualKey{'Q'}}) {
    onScreen(StartMenu);
    EXPECT_FALSE(menuController.routeKey(key, false)) << key;
    EXPECT_FALSE(screenDone) << key;
  }
}

// An arrow key changes one axis by one step from the starting velocity (1, 0): Left gives 1 - 1 =
// 0 across, Right gives 2, and Up gives -1 down, since negative is towards the top.
TEST_F(RoutingFixture, PlayKeysSteerFirePauseAndLeave) {
  struct Case {
    VirtualKey key;
    std::int32_t vx, vy;
    std::int32_t lasers;
    bool paused;
    bool done;
  };
  const Case cases[] = {
      {kKeyLeft, 0, 0, 0, false, false},  {kKeyRight, 2, 0, 0, false, false},
      {kKeyUp, 1, -1, 0, false, false},   {kKeyDown, 1, 1, 0, false, false},
      {kKeySpace, 1, 0, 1, false, false}, {kKeyF1, 1, 0, 0, true, false},
      {kKeyEscape, 1, 0, 0, false, true}, {'N', 1, 0, 0, false, false},
      {kKeyOther, 1, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    startPlay();
    // The F1 case leaves the game paused and startPlay does not undo that. Without the resume, the
    // Esc case that follows would be ignored.
    if (gamePaused) {
      resumeGame();
    }
    // The expected velocities in the table count from this value, so a case with another start
    // would tell nothing.
    ASSERT_EQ(player().vx, 1);
    EXPECT_FALSE(menuController.routeKey(c.key, false));
    EXPECT_EQ(player().vx, c.vx) << c.key;
    EXPECT_EQ(player().vy, c.vy) << c.key;
    EXPECT_EQ(lasers(), c.lasers) << c.key;
    EXPECT_EQ(gamePaused != 0, c.paused) << c.key;
    // The flag and the game clock must change together: play that is paused while its clock runs
    // on would lose game time.
    EXPECT_EQ(gameClock.isPaused(), c.paused) << c.key;
    EXPECT_EQ(screenDone != 0, c.done) << c.key;
  }
}

// Esc is among the ignored keys, so a paused game cannot be left with it; the player has to resume
// first.
TEST_F(RoutingFixture, WhilePausedOnlyF1ActsAndItResumes) {
  startPlay();
  menuController.routeKey(kKeyF1, false);
  ASSERT_TRUE(gamePaused);
  for (VirtualKey key : {kKeyEscape, kKeySpace, kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) {
    menuController.routeKey(key, false);
  }
  EXPECT_FALSE(screenDone);
  EXPECT_EQ(lasers(), 0);
  EXPECT_EQ(player().vx, 1);
  EXPECT_EQ(player().vy, 0);
  menuController.routeKey(kKeyF1, false);
  EXPECT_FALSE(gamePaused);
  EXPECT_FALSE(gameClock.isPaused());
}

// The second argument of routeKey tells where a key came from. Under mouse control Right from the
// keyboard leaves the velocity at 1, while the same key marked as coming from the mouse raises it
// to 2; Space behaves alike. Esc and F1 work from the keyboard in either mode.
TEST_F(RoutingFixture, MouseControlLeavesTheKeyboardEscAndTheFunctionKeys) {
  struct Case {
    VirtualKey key;
    bool fromMouse;
    std::int32_t vx;
    std::int32_t lasers;
    bool paused;
    bool done;
  };
  const Case cases[] = {
      {kKeyRight, false, 1, 0, false, false}, {kKeySpace, false, 1, 0, false, false},
      {kKeySpace, true, 1, 1, false, false},  {kKeyRight, true, 2, 0, false, false},
      {kKeyF1, false, 1, 0, true, false},     {kKeyF12, false, 1, 0, false, false},
      {kKeyEscape, false, 1, 0, false, true},
  };
  menuController.controlMode = ControlMouse;
  for (const Case& c : cases) {
    startPlay();
    if (gamePaused) {
      resumeGame();
    }
    menuController.routeKey(c.key, c.fromMouse);
    EXPECT_EQ(player().vx, c.vx) << c.key << " " << c.fromMouse;
    EXPECT_EQ(lasers(), c.lasers) << c.key << " " << c.fromMouse;
    EXPECT_EQ(gamePaused != 0, c.paused) << c.key;
    EXPECT_EQ(screenDone != 0, c.done) << c.key;
  }
}

// Turning the page and leaving are separate requests: the keys in the loop set helpAdvance only,
// and Esc sets screenDone only. F1 has no pause to give here and turns the page like the others.
TEST_F(RoutingFixture, HelpKeys) {
  for (VirtualKey key : {kKeySpace, kKeyF1, kKeyLeft, kKeyUp, VirtualKey{'N'}, kKeyOther}) {
    onScreen(Help);
    EXPECT_FALSE(menuController.routeKey(key, false));
    EXPECT_TRUE(helpAdvance) << key;
    EXPECT_FALSE(screenDone) << key;
  }
  onScreen(Help);
  EXPECT_FALSE(menuController.routeKey(kKeyEscape, false));
  EXPECT_TRUE(screenDone);
  EXPECT_FALSE(helpAdvance);
}

TEST_F(RoutingFixture, SetupKeys) {
  struct Case {
    VirtualKey key;
    bool done;
    std::int32_t mode;
    std::int32_t selected;
  };
  const Case cases[] = {
      {kKeyEscape, true, ControlKeyboard, 0}, {'D', true, ControlKeyboard, 0},
      {'M', false, ControlMouse, 1},          {'K', false, ControlKeyboard, 0},
      {kKeySpace, false, ControlKeyboard, 0}, {'Q', false, ControlKeyboard, 0},
  };
  for (const Case& c : cases) {
    // Mode and panel are both put back for each case, so a row starts with button 0 down and keys
    // without a meaning, such as Q, must leave it so.
    menuController.controlMode = ControlKeyboard;
    menuController.buildSetupPanel();
    // The global qualifier is needed because inside a test the plain name finds the member Setup
    // that testing::Test declares to catch misspelt SetUp methods.
    onScreen(::Setup);
    EXPECT_FALSE(menuController.routeKey(c.key, false));
    EXPECT_EQ(screenDone != 0, c.done) << c.key;
    EXPECT_EQ(menuController.controlMode, c.mode) << c.key;
    for (std::int32_t i = 0; i < 2; ++i) {
      EXPECT_EQ(menuController.panel->isPressed(i), i == c.selected) << c.key << " " << i;
    }
  }
}

// The press picks the button and the release confirms it. Moving from (150,160) to (160,170) stays
// on the first button and chooses Playing; releasing at (150,200) is over the second one and
// chooses nothing.
TEST_F(RoutingFixture, StartMenuButtonsChooseOnlyWhenReleasedWhereTheyWerePressed) {
  struct Case {
    std::int32_t downX, downY;
    std::int32_t upX, upY;
    bool done;
    std::int32_t choice;
  };
  const Case cases[] = {
      {150, 160, 160, 170, true, Playing},  // press and release on the first button
      {150, 200, 150, 200, true, Help},     // the second button
      {150, 160, 400, 400, false, 0},       // released elsewhere
      {150, 160, 150, 200, false, 0},       // released over the other button
      {400, 400, 150, 160, false, 0},       // pressed beside the buttons
      {-1, -1, 150, 160, false, 0},         // a release without a press
  };
  for (const Case& c : cases) {
    menuController.buildStartPanel();
    onScreen(StartMenu);
    if (c.downX >= 0) {
      menuController.routeMouseDown(packPosition(c.downX, c.downY));
    }
    EXPECT_FALSE(menuController.routeMouseUp(packPosition(c.upX, c.upY)));
    EXPECT_EQ(screenDone != 0, c.done) << c.downX << "," << c.downY << " " << c.upX;
    EXPECT_EQ(menuChoice, c.choice) << c.downX << "," << c.downY << " " << c.upX;
    // The release brings the buttons up whether or not it chose something.
    EXPECT_FALSE(menuController.panel->isPressed(0));
    EXPECT_FALSE(menuController.panel->isPressed(1));
  }
}

TEST_F(RoutingFixture, AButtonStaysPressedUntilTheNextRelease) {
  menuController.buildStartPanel();
  onScreen(StartMenu);
  menuController.routeMouseDown(packPosition(150, 160));
  EXPECT_TRUE(menuController.panel->isPressed(0));
  EXPECT_FALSE(screenDone);
}

// One panel serves the whole test, so each step starts from what the last one left. Buttons 0 and
// 1 form a group that acts on the press and keeps one of them down; button 3 is a push button that
// acts on the release.
TEST_F(RoutingFixture, SetupMouse) {
  menuController.buildSetupPanel();
  onScreen(::Setup);
  menuController.routeMouseDown(packPosition(220, 230));  // button 1: mouse control
  EXPECT_EQ(menuController.controlMode, ControlMouse);
  EXPECT_TRUE(menuController.panel->isPressed(1));
  menuController.routeMouseUp(packPosition(220, 230));  // a group button stays down
  EXPECT_TRUE(menuController.panel->isPressed(1));
  EXPECT_FALSE(screenDone);

  menuController.routeMouseDown(packPosition(220, 310));  // button 2 has no meaning
  EXPECT_FALSE(menuController.panel->isPressed(2));

  menuController.routeMouseDown(packPosition(220, 400));  // button 3 leaves
  EXPECT_TRUE(menuController.panel->isPressed(3));
  menuController.routeMouseUp(packPosition(10, 10));  // elsewhere: only the push button comes up
  EXPECT_FALSE(menuController.panel->isPressed(3));
  EXPECT_TRUE(menuController.panel->isPressed(1));
  EXPECT_FALSE(screenDone);

  menuController.routeMouseDown(packPosition(220, 400));
  EXPECT_FALSE(menuController.routeMouseUp(packPosition(230, 410)));
  EXPECT_FALSE(menuController.panel->isPressed(3));
  EXPECT_TRUE(screenDone);

  // screenDone is still set from the release above, yet the press is routed as usual, because
  // currentScreen has not changed.
  menuController.routeMouseDown(packPosition(220, 150));  // button 0: keyboard control
  EXPECT_EQ(menuController.controlMode, ControlKeyboard);
  EXPECT_TRUE(menuController.panel->isPressed(0));
  EXPECT_FALSE(menuController.panel->isPressed(1));
}

TEST_F(RoutingFixture, MouseButtonsDoNothingInPlayAndHelp) {
  // The start panel is left in place on purpose: (150,160) lies on its first button, so a press
  // that reached the panel from the wrong screen would show.
  menuController.buildStartPanel();
  for (ScreenState screen : {Playing, Help}) {
    startPlay();
    onScreen(screen);
    menuController.routeMouseDown(packPosition(150, 160));
    EXPECT_FALSE(menuController.routeMouseUp(packPosition(150, 160)));
    EXPECT_FALSE(screenDone) << screen;
    EXPECT_FALSE(helpAdvance) << screen;
    EXPECT_FALSE(menuController.panel->isPressed(0)) << screen;
    EXPECT_EQ(lasers(), 0) << screen;
  }
}

TEST_F(RoutingFixture, MouseSteeringSplitsTheScreenIntoOneBandPerVelocity) {
  struct Case {
    std::int32_t x, y;
    std::int32_t vx, vy;
  };
  // The player's bounds are 0 to 3 across and -2 to 2 down: bands 160 wide and 96 high.
  const Case cases[] = {
      {639, 240, 3, 0}, {0, 0, 0, -2},    {159, 95, 0, -2},
      {160, 96, 1, -1}, {480, 479, 3, 2}, {320, 300, 2, 1},
  };
  menuController.controlMode = ControlMouse;
  // Started once, outside the loop: a move sets the velocity outright and adds nothing to the old
  // one, so the rows do not depend on each other.
  startPlay();
  for (const Case& c : cases) {
    menuController.routeMouseMove(packPosition(c.x, c.y));
    EXPECT_EQ(player().vx, c.vx) << c.x << "," << c.y;
    EXPECT_EQ(player().vy, c.vy) << c.x << "," << c.y;
  }
}

// At (639,479) steering would give 3 across, so a velocity still at 1 shows that the move was
// ignored.
TEST_F(RoutingFixture, MouseMovesSteerOnlyUnpausedPlayInMouseControl) {
  startPlay();
  menuController.routeMouseMove(packPosition(639, 479));  // keyboard control
  EXPECT_EQ(player().vx, 1);

  menuController.controlMode = ControlMouse;
  pauseGame();
  menuController.routeMouseMove(packPosition(639, 479));
  EXPECT_EQ(player().vx, 1);
  // Resumed first, so that in the next step the screen is the only thing that keeps the move from
  // steering.
  resumeGame();

  onScreen(Help);
  menuController.routeMouseMove(packPosition(639, 479));
  EXPECT_EQ(player().vx, 1);
}

}  // namespace
