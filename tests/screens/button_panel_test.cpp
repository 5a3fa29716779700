/*
 * Drives ButtonPanel on a headless display and checks both what its calls return and which colour
 * index reaches the screen. The fixture paints both surfaces with one fill index before a panel
 * exists, so a pixel still holding it was covered by no button. The flip count shows whether a
 * call redrew, and the last flipped frame what it drew. Later tests go through menuController,
 * which builds and holds the panel, and lose the surfaces to see it drawn again.
 */
#include "screens/button_panel.h"

#include <gtest/gtest.h>

#include "graphics/display_device.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "tests/support/game_files.h"
#include "tests/support/game_globals.h"

namespace {

using testsupport::kButtonPressed;
using testsupport::kButtonUp;
using testsupport::kScreenFill;

// The screen registers itself as it is made, so the base has to reset the globals before this
// member is constructed.
struct PanelFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;

  void SetUp() override {
    testsupport::writeButtonPicture(dir);
    ASSERT_TRUE(createDisplay());
    testsupport::fillSurface(*primarySurface, kScreenFill);
    testsupport::fillSurface(*backBuffer, kScreenFill);
  }

  // Reads the frame last flipped, not the back buffer, so a draw without a flip goes unseen.
  // Before the first flip it records a failure and returns 0 instead of asking for a frame.
  std::uint8_t shown(std::int32_t x, std::int32_t y) const {
    EXPECT_GT(screen.flipCount(), 0);
    return screen.flipCount() > 0 ? screen.lastFrame().indexAt(x, y) : 0;
  }

  // The start menu's panel: two buttons, 29 x 41, at (141, 140) and (141, 187).
  static ButtonPanel startPanel() { return ButtonPanel(2, 29, 41, 141, 140, 47, "buttons.bmp"); }
};

TEST_F(PanelFixture, HitAreasIncludeAllFourEdges) {
  ButtonPanel panel = startPanel();
  struct Case {
    std::int32_t x, y, button;
  };
  // Button 0 reaches from 141 to 141 + 29 = 170 and from 140 to 140 + 41 = 181, both ends
  // included. The step of 47 puts button 1 at rows 187 to 228, which leaves 182 to 186 to neither.
  const Case cases[] = {
      {141, 140, 0}, {170, 181, 0}, {171, 181, -1}, {155, 182, -1}, {155, 186, -1},
      {155, 187, 1}, {170, 228, 1}, {155, 229, -1}, {140, 160, -1}, {141, 139, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel.buttonAt(c.x, c.y), c.button) << c.x << "," << c.y;
  }
}

TEST_F(PanelFixture, PressedButtonCoversOneColumnLessAndOneRowLessThanItsHitArea) {
  ButtonPanel panel = startPanel();
  const std::int64_t flipsBefore = screen.flipCount();
  ASSERT_TRUE(panel.press(0));
  EXPECT_EQ(screen.flipCount(), flipsBefore + 1);
  // Button 0 pressed covers columns 141 to 169 and rows 141 to 181; button 1 drawn up covers
  // rows 188 to 228.
  EXPECT_EQ(shown(141, 141), kScreenFill);  // the picture's transparent corner
  EXPECT_EQ(shown(142, 141), kButtonPressed);
  EXPECT_EQ(shown(169, 181), kButtonPressed);
  EXPECT_EQ(shown(170, 160), kScreenFill);
  EXPECT_EQ(shown(140, 160), kScreenFill);
  EXPECT_EQ(shown(150, 140), kScreenFill);
  EXPECT_EQ(shown(150, 182), kScreenFill);
  // Button 1 was not touched, yet the press of button 0 drew it too: the one flip shows the whole
  // panel.
  EXPECT_EQ(shown(150, 188), kButtonUp);
  EXPECT_EQ(shown(169, 228), kButtonUp);
  EXPECT_EQ(shown(150, 187), kScreenFill);
  EXPECT_EQ(shown(150, 229), kScreenFill);
}

TEST_F(PanelFixture, PressAndReleaseChangeOnlyWhatTheyChangeAndDrawOnlyThen) {
  ButtonPanel panel = startPanel();
  const std::int64_t flips = screen.flipCount();
  EXPECT_FALSE(panel.release(0));
  EXPECT_FALSE(panel.press(-1));
  // The buttons are 0 and 1, so 2 is the first index past the end.
  EXPECT_FALSE(panel.press(2));
  EXPECT_FALSE(panel.release(2));
  EXPECT_EQ(screen.flipCount(), flips);

  EXPECT_TRUE(panel.press(1));
  EXPECT_FALSE(panel.press(1));
  EXPECT_TRUE(panel.press(0));  // pressing one does not release the other
  EXPECT_TRUE(panel.isPressed(1));
  // Three presses but two changes: the repeated press of button 1 returns false and does not flip.
  EXPECT_EQ(screen.flipCount(), flips + 2);

  EXPECT_TRUE(panel.release(1));
  EXPECT_FALSE(panel.release(1));
  EXPECT_EQ(screen.flipCount(), flips + 3);
  EXPECT_EQ(shown(150, 200), kButtonUp);
  EXPECT_EQ(shown(150, 160), kButtonPressed);
}

TEST_F(PanelFixture, PressedButtonAtSeesOnlyPressedButtons) {
  ButtonPanel panel = startPanel();
  EXPECT_EQ(panel.pressedButtonAt(150, 160), -1);
  EXPECT_TRUE(panel.pressAt(150, 160));
  EXPECT_EQ(panel.pressedButtonAt(150, 160), 0);
  EXPECT_EQ(panel.pressedButtonAt(150, 200), -1);
  EXPECT_FALSE(panel.pressAt(10, 10));
}

TEST_F(PanelFixture, ReleaseAllAlwaysDrawsAndFlips) {
  ButtonPanel panel = startPanel();
  const std::int64_t flips = screen.flipCount();
  // Unlike release, which refuses a button that is up, this redraws with nothing pressed.
  EXPECT_TRUE(panel.releaseAll());
  EXPECT_EQ(screen.flipCount(), flips + 1);
  EXPECT_EQ(shown(150, 160), kButtonUp);
  EXPECT_EQ(shown(150, 200), kButtonUp);

  panel.press(0);
  panel.press(1);
  EXPECT_TRUE(panel.releaseAll());
  EXPECT_FALSE(panel.isPressed(0));
  EXPECT_FALSE(panel.isPressed(1));
}

TEST_F(PanelFixture, AButtonBeyondTheRoomIsRefused) {
  ButtonPanel panel = startPanel();
  EXPECT_EQ(panel.getButtonCount(), 2);
  // The first constructor argument is the room for buttons, and startPanel has already filled both
  // places.
  EXPECT_FALSE(panel.addButton(300, 300));
  EXPECT_FALSE(panel.addRect(0, 0, 10, 10));
  EXPECT_EQ(panel.getButtonCount(), 2);
  EXPECT_EQ(panel.buttonAt(305, 305), -1);
}

TEST_F(PanelFixture, ButtonsAddedOneByOneHaveTheButtonSize) {
  ButtonPanel panel(3, 29, 41, "buttons.bmp");
  EXPECT_EQ(panel.getButtonCount(), 0);
  EXPECT_EQ(panel.buttonAt(0, 0), -1);
  ASSERT_TRUE(panel.addButton(10, 20));
  ASSERT_TRUE(panel.addRect(100, 100, 102, 103));
  // The edges are position plus size, 10 + 29 = 39 and 20 + 41 = 61. addRect takes the corners
  // themselves, so the other button ignores the panel's size.
  EXPECT_EQ(panel.getButtonRect(0).right, 39);
  EXPECT_EQ(panel.getButtonRect(0).bottom, 61);
  EXPECT_EQ(panel.buttonAt(102, 103), 1);
  EXPECT_EQ(panel.buttonAt(103, 103), -1);
}

// In radio mode the last of the four buttons is the push button and the first three form a group,
// where a press releases the earlier choice.
TEST_F(PanelFixture, RadioPanelKeepsOneChoiceAndLetsOnlyThePushButtonUp) {
  ButtonPanel panel(4, 29, 41, "buttons.bmp");
  panel.setRadioMode(true);
  for (std::int32_t y : {130, 210, 291, 372}) {
    ASSERT_TRUE(panel.addButton(209, y));
  }
  ASSERT_TRUE(panel.press(0));
  ASSERT_TRUE(panel.press(1));
  EXPECT_FALSE(panel.isPressed(0));
  EXPECT_TRUE(panel.isPressed(1));

  ASSERT_TRUE(panel.press(3));  // the push button leaves the group alone
  EXPECT_TRUE(panel.isPressed(1));

  const std::int64_t flips = screen.flipCount();
  // A release of the chosen button is refused without a flip, so the group is not left with no
  // choice; releaseAll below spares it too.
  EXPECT_FALSE(panel.release(1));
  EXPECT_EQ(screen.flipCount(), flips);
  EXPECT_TRUE(panel.release(3));
  EXPECT_TRUE(panel.press(3));
  EXPECT_TRUE(panel.releaseAll());
  EXPECT_FALSE(panel.isPressed(3));
  EXPECT_TRUE(panel.isPressed(1));
  // Button 1 starts at y 210 and button 0 at y 130, so the two points lie inside them.
  EXPECT_EQ(shown(220, 250), kButtonPressed);
  EXPECT_EQ(shown(220, 170), kButtonUp);
}

TEST_F(PanelFixture, APanelWithoutItsPictureHitsPressesAndRestoresWithoutDrawing) {
  ButtonPanel panel(2, 29, 41, 141, 140, 47, "missing.bmp");
  EXPECT_FALSE(panel.hasPictures());
  EXPECT_EQ(panel.buttonAt(150, 160), 0);
  const std::int64_t flips = screen.flipCount();
  EXPECT_TRUE(panel.press(0));
  // The flip comes even with no picture to draw, so pressed state and flip count change as usual
  // and only the pixels stay.
  EXPECT_EQ(screen.flipCount(), flips + 1);
  EXPECT_EQ(shown(150, 160), kScreenFill);
  EXPECT_TRUE(panel.release(0));
  EXPECT_TRUE(panel.restoreImages());
  panel.releaseImages();
}

TEST_F(PanelFixture, APanelOfNoSizeReadsNoPicture) {
  // The picture file exists here, so the size of 0 by 0 is what keeps it from being loaded.
  ButtonPanel panel(2, 0, 0, "buttons.bmp");
  EXPECT_FALSE(panel.hasPictures());
  EXPECT_FALSE(panel.loadImage("buttons.bmp"));
}

TEST_F(PanelFixture, RestoreAfterALossFillsTheFramesAgain) {
  menuController.buildStartPanel();
  screen.loseSurfacesNow();
  ASSERT_TRUE(menuController.panel->press(1));  // its flip finds the loss and restores
  // Wipes what the press drew, so the button pixels read below must come from draws made after the
  // restore.
  testsupport::fillSurface(*backBuffer, kScreenFill);
  ASSERT_TRUE(menuController.panel->release(1));
  ASSERT_TRUE(menuController.panel->press(0));
  EXPECT_EQ(shown(150, 160), kButtonPressed);
  EXPECT_EQ(shown(150, 200), kButtonUp);
}

TEST_F(PanelFixture, ControllerWithoutPanelRestoresAndReleasesNothing) {
  EXPECT_EQ(menuController.panel, nullptr);
  EXPECT_TRUE(menuController.restorePanel());
  menuController.releasePanel();
  EXPECT_EQ(menuController.panel, nullptr);
}

TEST_F(PanelFixture, ControllerWithAPanelWithoutPictureRestores) {
  // Replaces the good picture from SetUp with a file that exists but is no bitmap. It has to be
  // written before the panel is built, which is when the picture is read.
  dir.write("buttons.bmp", "not a picture");
  menuController.buildStartPanel();
  ASSERT_NE(menuController.panel, nullptr);
  EXPECT_FALSE(menuController.panel->hasPictures());
  EXPECT_TRUE(menuController.restorePanel());
  menuController.releasePanel();
}

TEST_F(PanelFixture, EveryStartMenuEntryBuildsAFreshPanel) {
  menuController.buildPanel(StartMenu);
  ASSERT_NE(menuController.panel, nullptr);
  menuController.panel->press(0);
  menuController.panel->press(1);
  menuController.buildPanel(StartMenu);
  EXPECT_FALSE(menuController.panel->isPressed(0));
  EXPECT_FALSE(menuController.panel->isPressed(1));
  EXPECT_EQ(menuController.panel->getButtonCount(), 3);
}

TEST_F(PanelFixture, OtherScreensBuildNoPanel) {
  menuController.buildPanel(StartMenu);
  // These screens leave the start menu's panel in place instead of clearing it, so the same
  // address is expected after each.
  const ButtonPanel* held = menuController.panel.get();
  for (ScreenState screenState : {MakerLogo, Playing, Help, LevelComplete}) {
    menuController.buildPanel(screenState);
    EXPECT_EQ(menuController.panel.get(), held) << screenState;
  }
}

TEST_F(PanelFixture, SetupPanelSelectsTheControlMode) {
  struct Case {
    std::int32_t mode;
    std::int32_t selected;
  };
  for (const Case c : {Case{ControlKeyboard, 0}, Case{ControlMouse, 1}}) {
    // The mode decides which button starts pressed, so it is set before the panel is built.
    menuController.controlMode = c.mode;
    menuController.buildSetupPanel();
    const ButtonPanel& panel = *menuController.panel;
    EXPECT_EQ(panel.getButtonCount(), 4);
    EXPECT_EQ(panel.buttonAt(209, 130), 0);
    // The far corner of the fourth button: 209 + 29 = 238 and 372 + 41 = 413.
    EXPECT_EQ(panel.buttonAt(238, 413), 3);
    for (std::int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(panel.isPressed(i), i == c.selected) << c.mode << " " << i;
    }
  }
}

}  // namespace

namespace {

// A loss that the flip of a button redraw finds is restored there; the next redraw must show the
// start menu's picture under the buttons again, not the fill of the restored memory.
TEST_F(PanelFixture, AButtonRedrawAfterAFlipFoundALossStandsOnThePictureAgain) {
  constexpr std::uint8_t kStartIndex = 55;
  testsupport::writeScreenPicture(dir, "Start.bmp", kStartIndex);
  currentScreen = StartMenu;
  menuController.buildPanel(StartMenu);
  showPicture("Start.bmp");
  ButtonPanel& panel = *menuController.panel;

  screen.loseSurfacesNow();
  ASSERT_TRUE(panel.press(0));  // its flip finds the loss and restores
  // The press flipped into the loss, so this second redraw makes the frame that is checked.
  ASSERT_TRUE(panel.release(0));

  EXPECT_EQ(shown(400, 300), kStartIndex);
  EXPECT_EQ(shown(150, 200), kButtonUp);
  EXPECT_FALSE(restoredByFlip);
}

}  // namespace
