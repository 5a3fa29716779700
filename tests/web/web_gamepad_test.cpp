/*
 * Checks how gamepad readings become virtual keys. Each reading is judged against the one before,
 * so a press gives its keys once, and a held direction gives its key again after a delay. Buttons
 * go through a table of meanings set by the program, while directions give arrow keys without an
 * entry in it. Times are passed in as plain numbers, so the tests need no clock.
 */
#include "platform/web/web_gamepad.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/pad_layout_check.h"

namespace {

using platform::GamepadState;
using platform::VirtualKey;
using platform::WebGamepads;
using Keys = std::vector<VirtualKey>;
using platform::PadButton;

// A program's table of its own; the game's is tested with the screens.
constexpr platform::ButtonMeaning kMeanings[] = {
    {PadButton::A, {'A'}},
    {PadButton::Start, {'S'}},
    {PadButton::Back, {'B'}},
    {PadButton::Other, {'O'}},
};

WebGamepads withMeanings() {
  WebGamepads pads;
  pads.setMeanings(kMeanings);
  return pads;
}

// Connected with nothing pressed. The flag matters: buttons of a pad that is not connected give no
// keys.
GamepadState pad() {
  GamepadState state;
  state.connected = true;
  return state;
}

GamepadState pressed(platform::StandardButton button) {
  GamepadState state = pad();
  state.buttons[button] = true;
  return state;
}

// Starts from an empty list, so the result holds this reading's keys alone. The held state stays
// in pads from call to call, so the order of readings matters.
Keys read(WebGamepads& pads, const std::vector<GamepadState>& states, std::uint32_t now) {
  Keys out;
  pads.update(states, now, out);
  return out;
}

TEST(PadLayout, TheStandardLayoutsButtonsAreNamedByTheirPlace) {
  struct Case {
    platform::StandardButton button;
    PadButton place;
  };
  const Case cases[] = {
      {platform::PadA, PadButton::A},
      {platform::PadY, PadButton::Y},
      {platform::PadBack, PadButton::Back},
      {platform::PadStart, PadButton::Start},
      {platform::PadGuide, PadButton::Guide},
      {platform::PadLeft, PadButton::DpadLeft},
      {platform::PadRightShoulder, PadButton::RightShoulder},
      // The triggers have no place on the usual layout: a button all the same.
      {platform::PadLeftTrigger, PadButton::Other},
      {platform::PadRightTrigger, PadButton::Other},
      // Buttons past the standard ones, which some pads report.
      {platform::kPadButtonCount, PadButton::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::padButtonFor(c.button), c.place) << int{c.button};
  }
  EXPECT_TRUE(testsupport::reachesEveryNamedButtonOnce(platform::kStandardPadButtons));
}

// PadY has no entry in kMeanings and gives nothing; PadRight has none either, yet gives its arrow.
// The right trigger comes through as Other, hence 'O'.
TEST(WebGamepads, APressGivesItsKeysOnceAndHoldingOrLettingGoGivesNone) {
  struct Case {
    platform::StandardButton button;
    Keys expected;
  };
  const Case cases[] = {
      {platform::PadA, {'A'}},
      {platform::PadStart, {'S'}},
      {platform::PadRightTrigger, {'O'}},
      {platform::PadY, {}},
      {platform::PadRight, {platform::kKeyRight}},
  };
  for (const Case& c : cases) {
    // Fresh pads for each case, so no button held in one row carries over to the next.
    WebGamepads pads = withMeanings();
    EXPECT_EQ(read(pads, {pad()}, 1000), Keys{}) << int{c.button};
    EXPECT_EQ(read(pads, {pressed(c.button)}, 1010), c.expected) << int{c.button};
    // Ten milliseconds after the press, too soon even for the direction to repeat.
    EXPECT_EQ(read(pads, {pressed(c.button)}, 1020), Keys{}) << int{c.button};
    EXPECT_EQ(read(pads, {pad()}, 1030), Keys{}) << int{c.button};
    EXPECT_EQ(read(pads, {pressed(c.button)}, 1040), c.expected) << int{c.button};
  }
}

TEST(WebGamepads, AHeldDirectionRepeatsAtTheKeyboardsPaceUntilReleased) {
  WebGamepads pads = withMeanings();
  const std::uint32_t t = 5000;
  const GamepadState right = pressed(platform::PadRight);
  EXPECT_EQ(read(pads, {right}, t), Keys{platform::kKeyRight});
  EXPECT_EQ(read(pads, {right}, t + platform::kRepeatDelayMs - 1), Keys{});
  EXPECT_EQ(read(pads, {right}, t + platform::kRepeatDelayMs), Keys{platform::kKeyRight});
  // Another full delay has passed, so it is the release that keeps a second repeat from coming.
  EXPECT_EQ(read(pads, {pad()}, t + 2 * platform::kRepeatDelayMs), Keys{});
}

TEST(WebGamepads, TheStickSteersPastItsDeadZone) {
  struct Case {
    float x;
    float y;
    Keys expected;
  };
  // Positive y is down. The last row pushes both axes by 0.3, which stays inside the dead zone.
  const Case cases[] = {
      {-0.9f, 0.0f, {platform::kKeyLeft}},
      {0.9f, 0.0f, {platform::kKeyRight}},
      {0.0f, -0.9f, {platform::kKeyUp}},
      {0.0f, 0.9f, {platform::kKeyDown}},
      {0.3f, -0.3f, {}},
  };
  for (const Case& c : cases) {
    WebGamepads pads = withMeanings();
    GamepadState state = pad();
    state.stickX = c.x;
    state.stickY = c.y;
    EXPECT_EQ(read(pads, {state}, 100), c.expected) << c.x << " " << c.y;
  }
  EXPECT_EQ(platform::axisValue(1.0f), 32767);
  // Input beyond the range is held to its end, and the scale is the same both ways, so the low end
  // is -32767 rather than -32768.
  EXPECT_EQ(platform::axisValue(-2.0f), -32767);
}

TEST(WebGamepads, EveryConnectedPadSpeaksAndOneThatWentAwayLetsGo) {
  WebGamepads pads = withMeanings();
  GamepadState gone = pressed(platform::PadStart);
  gone.connected = false;
  // The first pad has Start down but is not connected, so only the second pad's key comes.
  EXPECT_EQ(read(pads, {gone, pressed(platform::PadBack)}, 100), Keys{'B'});
  // Back is still held and gives nothing new; the first pad, now connected, adds its direction.
  EXPECT_EQ(read(pads, {pressed(platform::PadDown), pressed(platform::PadBack)}, 110),
            Keys{platform::kKeyDown});
  // The first pad is gone with its direction held: no repeat follows.
  EXPECT_EQ(read(pads, {}, 110 + 2 * platform::kRepeatDelayMs), Keys{});
}

}  // namespace
