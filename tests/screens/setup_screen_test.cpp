// The setup screen as the step before play: S on the start menu enters it, K, M and the first two
// buttons choose the control, E turns extended play on and off with its note, and only done
// (D, Esc or the last button) leaves it, into a new game.
#include <gtest/gtest.h>

#include <string>

#include "platform/virtual_key.h"
#include "tests/screens/flow_rig.h"

namespace {

using platform::packPosition;

// A point inside each of the four buttons, at x 209 and tops 130, 210, 291 and 372.
constexpr std::int32_t kButtonX = 222;
constexpr std::int32_t kButtonY[4] = {150, 230, 311, 392};
// The note's glyph cells: 19 pixels wide from x 290, rows 297 to 326.
constexpr std::int32_t kNoteX = 290;
constexpr std::int32_t kNoteMiddleY = 312;
constexpr std::int32_t kGlyphWidth = 19;
constexpr std::int32_t kNoteCells = 17;

struct SetupScreen : flowtest::FlowRig {
  void enterSetupFromTheMenu() {
    reachStartMenu();
    menuController.routeKey('S', false);
    tickScreen();
    ASSERT_EQ(currentScreen, ::Setup);
  }

  // The note as shown, read back glyph by glyph: the test font fills glyph g with 128 + g.
  std::string noteShown() const {
    std::string text;
    for (std::int32_t cell = 0; cell < kNoteCells; ++cell) {
      const std::uint8_t index =
          shownAt(kNoteX + cell * kGlyphWidth + kGlyphWidth / 2, kNoteMiddleY);
      const std::int32_t glyph = index - testsupport::kGlyphBase;
      text += glyph >= 0 && glyph < 26 ? static_cast<char>('A' + glyph) : ' ';
    }
    while (!text.empty() && text.back() == ' ') {
      text.pop_back();
    }
    return text;
  }

  bool buttonShownPressed(int button) const {
    return shownAt(kButtonX, kButtonY[button]) == testsupport::kButtonPressed;
  }

  static void click(int button) {
    menuController.routeMouseDown(packPosition(kButtonX, kButtonY[button]));
    EXPECT_FALSE(menuController.routeMouseUp(packPosition(kButtonX, kButtonY[button])));
  }
};

TEST_F(SetupScreen, SOnTheStartMenuEntersItAtTheNextTick) {
  reachStartMenu();
  const std::int32_t cursorCount = window.cursorDisplayCount();
  menuController.routeKey('S', false);
  EXPECT_EQ(currentScreen, StartMenu);
  tickScreen();
  EXPECT_EQ(currentScreen, ::Setup);
  EXPECT_EQ(shownIndex(), pictureIndex("Setup.bmp"));
  EXPECT_EQ(window.cursorDisplayCount(), cursorCount) << "the cursor stays for the buttons";
  ASSERT_NE(menuController.panel, nullptr);
  EXPECT_EQ(menuController.panel->getButtonCount(), 4);
  EXPECT_TRUE(buttonShownPressed(0));
  EXPECT_FALSE(buttonShownPressed(1));
  EXPECT_EQ(noteShown(), "EXTENDED PLAY OFF");
}

TEST_F(SetupScreen, ItsTickSleepsLikeTheStartMenuAndWaitsForDone) {
  enterSetupFromTheMenu();
  const std::uint32_t before = clock.now();
  ticks(50);
  EXPECT_EQ(currentScreen, ::Setup);
  EXPECT_EQ(clock.now() - before, 50u * 100u);
}

TEST_F(SetupScreen, KeysAndButtonsChooseTheControl) {
  struct Case {
    const char* what;
    void (*act)();
    std::int32_t mode;
  };
  const Case cases[] = {
      {"M", [] { menuController.routeKey('M', false); }, ControlMouse},
      {"K", [] { menuController.routeKey('K', false); }, ControlKeyboard},
      {"second button", [] { click(1); }, ControlMouse},
      {"first button", [] { click(0); }, ControlKeyboard},
  };
  enterSetupFromTheMenu();
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(menuController.controlMode, c.mode) << c.what;
    EXPECT_EQ(buttonShownPressed(0), c.mode == ControlKeyboard) << c.what;
    EXPECT_EQ(buttonShownPressed(1), c.mode == ControlMouse) << c.what;
    tickScreen();
    EXPECT_EQ(currentScreen, ::Setup) << c.what;
  }
}

TEST_F(SetupScreen, DoneStartsANewGameInTheChosenControl) {
  struct Case {
    const char* what;
    void (*act)();
  };
  const Case cases[] = {
      {"D", [] { menuController.routeKey('D', false); }},
      {"Esc", [] { menuController.routeKey(platform::kKeyEscape, false); }},
      {"last button", [] { click(3); }},
  };
  for (const Case& c : cases) {
    // A game played before, so that the new one must be fresh.
    startGame();
    player().x = 1000;
    playerRecord.addScore(40);
    menuController.routeKey(platform::kKeyEscape, false);
    tickScreen();
    ASSERT_EQ(currentScreen, StartMenu);
    level = 7;

    menuController.routeKey('S', false);
    tickScreen();
    ASSERT_EQ(currentScreen, ::Setup) << c.what;
    menuController.routeKey('M', false);
    const std::int32_t cursorCount = window.cursorDisplayCount();
    c.act();
    tickScreen();
    EXPECT_EQ(currentScreen, Playing) << c.what;
    EXPECT_EQ(level, 1) << c.what;
    EXPECT_EQ(playerRecord.getScore(), 0) << c.what;
    EXPECT_EQ(playerRecord.getShips(), 3) << c.what;
    EXPECT_EQ(objectTable.getOccupied(), 53) << c.what;
    EXPECT_EQ(player().x, 320) << c.what << ": the new level's player";
    EXPECT_EQ(menuController.controlMode, ControlMouse) << c.what;
    EXPECT_EQ(window.cursorDisplayCount(), cursorCount - 1) << c.what << ": hidden for play";
    EXPECT_EQ(window.cursorMoves().back(), (std::pair<std::int32_t, std::int32_t>{639, 240}));
    menuController.controlMode = ControlKeyboard;
  }
}

TEST_F(SetupScreen, ETurnsExtendedPlayOnAndOffWithItsNote) {
  enterSetupFromTheMenu();
  const char* notes[] = {"EXTENDED NORMAL", "EXTENDED PLAY OFF", "EXTENDED NORMAL"};
  for (std::int32_t i = 0; i < 3; ++i) {
    menuController.routeKey('E', false);
    EXPECT_EQ(extendedChosen(), i % 2 == 0);
    EXPECT_EQ(noteShown(), notes[i]);
    // A button redraw flips to the other buffer, which must carry the same note.
    menuController.routeKey(i % 2 == 0 ? 'M' : 'K', false);
    EXPECT_EQ(noteShown(), notes[i]) << "after a button redraw";
    EXPECT_TRUE(buttonShownPressed(i % 2 == 0 ? 1 : 0));
  }
  tickScreen();
  EXPECT_EQ(currentScreen, ::Setup);
  EXPECT_TRUE(extendedChosen());
}

TEST_F(SetupScreen, TheThirdButtonTurnsExtendedPlayLikeEAndLeavesTheControlAlone) {
  enterSetupFromTheMenu();
  EXPECT_FALSE(buttonShownPressed(2));
  click(2);
  EXPECT_TRUE(extendedChosen());
  EXPECT_EQ(noteShown(), "EXTENDED NORMAL");
  EXPECT_TRUE(buttonShownPressed(0)) << "the control stays keyboard";
  EXPECT_EQ(menuController.controlMode, ControlKeyboard);
  // Its lamp shows the choice, through the other buttons' redraws.
  EXPECT_TRUE(buttonShownPressed(2));
  menuController.routeKey('M', false);
  EXPECT_TRUE(buttonShownPressed(2));
  EXPECT_TRUE(buttonShownPressed(1));
  EXPECT_FALSE(buttonShownPressed(0));
  click(2);
  EXPECT_FALSE(extendedChosen());
  EXPECT_EQ(noteShown(), "EXTENDED PLAY OFF");
  EXPECT_FALSE(buttonShownPressed(2));
  EXPECT_EQ(currentScreen, ::Setup);
}

TEST_F(SetupScreen, LStepsTheDifficultyRoundAndTurnsExtendedPlayOn) {
  enterSetupFromTheMenu();
  const struct {
    const char* note;
    RulesId rules;
  } steps[] = {
      {"EXTENDED NORMAL", RulesId::Extended},  // from the classic game: on, at the one chosen
      {"EXTENDED HARD", RulesId::ExtendedHard},
      {"EXTENDED EASY", RulesId::ExtendedEasy},
      {"EXTENDED NORMAL", RulesId::Extended},
  };
  for (const auto& step : steps) {
    menuController.routeKey('L', false);
    EXPECT_EQ(playRules, step.rules) << step.note;
    EXPECT_EQ(noteShown(), step.note);
    EXPECT_TRUE(buttonShownPressed(2));
  }
  menuController.routeKey('L', false);
  menuController.routeKey('E', false);
  EXPECT_EQ(playRules, RulesId::Classic);
  EXPECT_EQ(noteShown(), "EXTENDED PLAY OFF");
  menuController.routeKey('E', false);
  EXPECT_EQ(noteShown(), "EXTENDED HARD") << "the classic game keeps the difficulty chosen";
}

TEST_F(SetupScreen, EntersWithTheNoteOfTheChoiceMadeBefore) {
  chooseExtended(true);  // as the command line or the settings give it
  enterSetupFromTheMenu();
  EXPECT_EQ(noteShown(), "EXTENDED NORMAL");
  EXPECT_TRUE(buttonShownPressed(2));
}

TEST_F(SetupScreen, ALossOnTheScreenBringsBackItsPictureNoteAndButtons) {
  enterSetupFromTheMenu();
  menuController.routeKey('M', false);
  menuController.routeKey('E', false);
  screen.loseSurfacesNow();
  tickScreen();
  EXPECT_EQ(currentScreen, ::Setup);
  EXPECT_EQ(shownIndex(), pictureIndex("Setup.bmp"));
  EXPECT_EQ(noteShown(), "EXTENDED NORMAL");
  EXPECT_TRUE(buttonShownPressed(1));
  EXPECT_EQ(shownAt(kButtonX, kButtonY[0]), testsupport::kButtonUp);
}

// A flip on the way into the setup screen that finds the display lost is repainted as the setup
// screen, not as the start menu being left.
TEST_F(SetupScreen, ALossFoundByAFlipOnTheWayInShowsTheSetupPictureUnderItsButtons) {
  struct Case {
    const char* when;
    bool beforeThePicture;
  };
  for (const Case c : {Case{"before its picture", true}, Case{"after its picture", false}}) {
    reachStartMenu();
    if (c.beforeThePicture) {
      // Lost between the tick's test of the display and the picture's flip.
      screen.loseSurfacesNow();
      enterScreen(::Setup);
    } else {
      menuController.routeKey('S', false);
      screen.loseSurfacesAfterFlip(screen.flipCount() + 1);
      tickScreen();
    }
    ASSERT_EQ(currentScreen, ::Setup) << c.when;
    EXPECT_FALSE(restoredByFlip) << c.when;
    EXPECT_EQ(shownIndex(), pictureIndex("Setup.bmp")) << c.when;
    EXPECT_EQ(shownAt(400, 200), pictureIndex("Setup.bmp")) << c.when;
    EXPECT_TRUE(buttonShownPressed(0)) << c.when;
    EXPECT_EQ(shownAt(kButtonX, kButtonY[3]), testsupport::kButtonUp) << c.when;
    EXPECT_EQ(noteShown(), "EXTENDED PLAY OFF") << c.when;
    menuController.routeKey('D', false);
    tickScreen();
    menuController.routeKey(platform::kKeyEscape, false);
    tickScreen();
  }
}

}  // namespace

namespace {

// Steering by mouse drops Space, so the left button fires in that mode; in keyboard control and
// while paused a click in play still does nothing.
TEST_F(SetupScreen, InMouseControlTheLeftButtonFires) {
  struct Case {
    const char* what;
    std::int32_t mode;
    bool paused;
    std::int32_t lasers;
  };
  const Case cases[] = {
      {"mouse control", ControlMouse, false, 1},
      {"keyboard control", ControlKeyboard, false, 0},
      {"paused", ControlMouse, true, 0},
  };
  for (const Case& c : cases) {
    enterSetupFromTheMenu();
    menuController.routeKey(c.mode == ControlMouse ? 'M' : 'K', false);
    menuController.routeKey('D', false);
    tickScreen();
    ASSERT_EQ(currentScreen, Playing) << c.what;
    clock.advance(300);  // past the fire rate's 200 ms
    if (c.paused) {
      menuController.routeKey(platform::kKeyF1, false);
    }
    menuController.routeMouseDown(packPosition(500, 240));
    EXPECT_EQ(countOf(KindLaser), c.lasers) << c.what;
    EXPECT_FALSE(menuController.routeMouseUp(packPosition(500, 240))) << c.what;
    if (c.paused) {
      menuController.routeKey(platform::kKeyF1, false);
    }
    menuController.routeKey(platform::kKeyEscape, false);
    tickScreen();
  }
}

}  // namespace
