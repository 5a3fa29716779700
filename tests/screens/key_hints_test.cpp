// The keys of play written into the pictures at run time: the start menu's hints, help page 2's
// table, the setup screen's line and the pause line, read back pixel by pixel against the font,
// with the default keys, rebound ones and on the page's touch screen.
#include "screens/key_hints.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/key_hint_places.h"
#include "screens/actions.h"
#include "tests/screens/flow_rig.h"

namespace {

using settings::BoundAction;

// The cell of the test font in pixels. The width is also the step from one character to the next,
// so it must match the font the rig writes.
constexpr std::int32_t kGlyphWidth = 19;
constexpr std::int32_t kGlyphHeight = 30;

struct KeyHints : flowtest::FlowRig {
  // The text of a line of glyph cells centred on centreX, read back: the test font fills glyph
  // g with 128 + g; the line's own length places its pen.
  std::string lineAt(std::int32_t centreX, std::int32_t baseline, const std::string& expected) {
    // Half the line's width is taken off the centre: the 11 characters of P TO RESUME are 209
    // pixels wide, so around 320 the pen starts at 320 - 104 = 216.
    const std::int32_t penX =
        centreX - static_cast<std::int32_t>(expected.size()) * kGlyphWidth / 2;
    return cellsAt(penX, baseline, static_cast<std::int32_t>(expected.size()));
  }

  // Reads one pixel from the middle of each cell, 9 pixels in and 15 above the baseline, which is
  // enough because a glyph is filled with a single value.
  std::string cellsAt(std::int32_t penX, std::int32_t baseline, std::int32_t cells) {
    std::string text;
    for (std::int32_t cell = 0; cell < cells; ++cell) {
      // Values 0 to 25 are the letters and 26 to 35 the digits: a pixel of 155 less a base of 128
      // is 27, which reads as 1. Anything else becomes a space, so an unknown mark cannot be told
      // from a gap.
      const std::int32_t glyph =
          shownAt(penX + cell * kGlyphWidth + kGlyphWidth / 2, baseline - kGlyphHeight / 2) -
          testsupport::kGlyphBase;
      text += glyph >= 0 && glyph < 26    ? static_cast<char>('A' + glyph)
              : glyph >= 26 && glyph < 36 ? static_cast<char>('0' + glyph - 26)
                                          : ' ';
    }
    return text;
  }

  // The expected text only sets where to look; the result comes from the pixels. Each line takes
  // the glyph height and 2 pixels more, so the baselines lie 32 and 64 below the top of the box.
  std::string startLine(std::int32_t line) {
    const key_hints::Box& box = key_hints::kStartHints;
    const std::string expected = startHintLine(line);
    return lineAt((box.left + box.right) / 2, box.top + (line + 1) * (2 + kGlyphHeight), expected);
  }
};

TEST_F(KeyHints, TheStartMenuNamesTheKeysAsBound) {
  reachStartMenu();
  EXPECT_EQ(startHintLine(0), "ARROWS FLY");
  EXPECT_EQ(startHintLine(1), "SPACE FIRES  F1 PAUSES");
  EXPECT_EQ(startLine(0), "ARROWS FLY");
  EXPECT_EQ(startLine(1), "SPACE FIRES  F1 PAUSES");

  bindings.keys[BoundAction::Fire] = 'X';
  bindings.keys[BoundAction::Up] = platform::kKeyNumpad0 + 8;
  bindings.keys[BoundAction::Down] = platform::kKeyNumpad0 + 2;
  bindings.keys[BoundAction::Left] = platform::kKeyNumpad0 + 4;
  bindings.keys[BoundAction::Right] = platform::kKeyNumpad0 + 6;
  // Leaves the menu for help and comes back, so that the lines read next are from a picture drawn
  // after the keys were rebound.
  menuController.routeKey('H', false);
  tickScreen();
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  ASSERT_EQ(currentScreen, StartMenu);
  EXPECT_EQ(startLine(0), "KEYPAD 8 2 4 6 FLY");
  EXPECT_EQ(startLine(1), "X FIRES  F1 PAUSES");
}

TEST_F(KeyHints, HelpPageTwoAndTheSetupScreenNameTheKeysAsBound) {
  bindings.keys[BoundAction::Up] = 'W';
  bindings.keys[BoundAction::Down] = 'S';
  bindings.keys[BoundAction::Left] = 'A';
  bindings.keys[BoundAction::Right] = 'D';
  bindings.keys[BoundAction::Pause] = 'P';
  reachStartMenu();
  menuController.routeKey('H', false);
  tickScreen();
  menuController.routeKey(platform::kKeySpace, false);
  tickScreen();
  ASSERT_EQ(helpPage, 1);
  const key_hints::Box& box = key_hints::kHelpKeys;
  const std::int32_t centre = (box.left + box.right) / 2;
  // The rows run right, left, up, down, fire, pause and Esc, while the setup line further down
  // names up, down, left and right in that order. The same four keys therefore read D A W S here
  // and W S A D there.
  const char* rows[] = {"D", "A", "W", "S", "SPACE", "P", "ESC"};
  for (std::int32_t row = 0; row < 7; ++row) {
    EXPECT_EQ(helpKeyLine(row), rows[row]);
    EXPECT_EQ(lineAt(centre, box.top + row * key_hints::kHelpRowStep + kGlyphHeight, rows[row]),
              rows[row]);
  }
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  // S is bound to steering in this test and still opens the setup screen, because the start menu's
  // letters do not follow the bindings of play.
  menuController.routeKey('S', false);
  tickScreen();
  ASSERT_EQ(currentScreen, ::Setup);
  EXPECT_EQ(setupKeysLine(), "W S A D AND SPACE");
  // This line starts at the left edge of its box, 2 pixels in, and is not centred, so it is read
  // by its 17 cells from a fixed pen.
  EXPECT_EQ(
      cellsAt(key_hints::kSetupKeys.left + 2, key_hints::kSetupKeys.top + 2 + kGlyphHeight, 17),
      "W S A D AND SPACE");
  // Steering keys too long for the line are said shorter; the fire key is still named.
  bindings.keys[BoundAction::Up] = platform::kKeyPageUp;
  EXPECT_EQ(setupKeysLine(), "YOUR KEYS AND SPACE");
}

TEST_F(KeyHints, OnATouchScreenThePlacesSayTapAndThePauseLineToo) {
  touchControls = 1;
  EXPECT_EQ(startHintLine(0), "TAP THE ARROWS TO FLY");
  EXPECT_EQ(startHintLine(1), "TAP FIRE  TAP PAUSE");
  EXPECT_EQ(helpKeyLine(4), "TAP FIRE");
  EXPECT_EQ(helpKeyLine(6), "TAP ESC");
  EXPECT_EQ(setupKeysLine(), "TAP THE ARROWS AND FIRE");
  EXPECT_EQ(pauseHintLine(), "TAP PAUSE TO RESUME");
  startGame();
  // The touch screen's pause has a key code of its own, which pauses although the Pause binding
  // was not changed.
  menuController.routeKey(platform::kKeyTouchPause, false);
  ASSERT_EQ(gamePaused, 1);
  // The pause line is drawn by the tick, so the picture can only be read after it.
  tickScreen();
  EXPECT_EQ(lineAt(320, 236, "TAP PAUSE TO RESUME"), "TAP PAUSE TO RESUME");
}

TEST_F(KeyHints, ThePauseLineNamesThePauseKeyAsBound) {
  bindings.keys[BoundAction::Pause] = 'P';
  startGame();
  // The rebound key has to do the pausing as well as appear in the line, so both are checked
  // against one binding.
  menuController.routeKey('P', false);
  ASSERT_EQ(gamePaused, 1);
  tickScreen();
  EXPECT_EQ(lineAt(320, 236, "P TO RESUME"), "P TO RESUME");
}

TEST_F(KeyHints, SteeringTooLongForItsPlaceIsSaidShorter) {
  bindings.keys[BoundAction::Up] = platform::kKeyPageUp;
  bindings.keys[BoundAction::Down] = platform::kKeyPageDown;
  bindings.keys[BoundAction::Left] = platform::kKeyLeftBracket;
  bindings.keys[BoundAction::Right] = platform::kKeyRightBracket;
  // The argument is the room in characters. The full wording has 44, which fits in 60 but not in
  // 20; it is then replaced as a whole and not cut off.
  EXPECT_EQ(steeringWords(60), "PAGE UP PAGE DOWN LEFT BRACKET RIGHT BRACKET");
  EXPECT_EQ(steeringWords(20), "YOUR KEYS");
}

}  // namespace
