#include "platform/web/web_gamepad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::GamepadState;
using platform::VirtualKey;
using platform::WebGamepads;
using Keys = std::vector<VirtualKey>;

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

Keys read(WebGamepads& pads, const std::vector<GamepadState>& states, std::uint32_t now) {
  Keys out;
  pads.update(states, now, out);
  return out;
}

TEST(WebGamepads, EachButtonOfTheStandardLayoutGivesTheDesktopsKeysOncePressed) {
  struct Case {
    platform::StandardButton button;
    Keys expected;
  };
  const Case cases[] = {
      {platform::PadA, {platform::kKeySpace, 'N'}},
      {platform::PadY, {'H'}},
      {platform::PadX, {'S'}},
      {platform::PadStart, {platform::kKeyF1}},
      {platform::PadBack, {platform::kKeyEscape}},
      {platform::PadLeft, {platform::kKeyLeft}},
      {platform::PadRight, {platform::kKeyRight}},
      {platform::PadUp, {platform::kKeyUp}},
      {platform::PadDown, {platform::kKeyDown}},
      {platform::PadB, {platform::kKeyOther}},
      {platform::PadRightTrigger, {platform::kKeyOther}},
      {platform::PadGuide, {}},
  };
  for (const Case& c : cases) {
    WebGamepads pads;
    EXPECT_EQ(read(pads, {pad()}, 1000), Keys{}) << int{c.button};
    EXPECT_EQ(read(pads, {pressed(c.button)}, 1010), c.expected) << int{c.button};
    EXPECT_EQ(read(pads, {pressed(c.button)}, 1020), Keys{}) << int{c.button};
  }
}

TEST(WebGamepads, AHeldDirectionRepeatsAtTheKeyboardsPaceUntilReleased) {
  WebGamepads pads;
  const std::uint32_t t = 5000;
  const GamepadState right = pressed(platform::PadRight);
  EXPECT_EQ(read(pads, {right}, t), Keys{platform::kKeyRight});
  EXPECT_EQ(read(pads, {right}, t + platform::kRepeatDelayMs - 1), Keys{});
  EXPECT_EQ(read(pads, {right}, t + platform::kRepeatDelayMs), Keys{platform::kKeyRight});
  EXPECT_EQ(read(pads, {pad()}, t + 2 * platform::kRepeatDelayMs), Keys{});
}

TEST(WebGamepads, TheStickSteersPastItsDeadZone) {
  struct Case {
    float x;
    float y;
    Keys expected;
  };
  const Case cases[] = {
      {-0.9f, 0.0f, {platform::kKeyLeft}},
      {0.9f, 0.0f, {platform::kKeyRight}},
      {0.0f, -0.9f, {platform::kKeyUp}},
      {0.0f, 0.9f, {platform::kKeyDown}},
      {0.3f, -0.3f, {}},
  };
  for (const Case& c : cases) {
    WebGamepads pads;
    GamepadState state = pad();
    state.stickX = c.x;
    state.stickY = c.y;
    EXPECT_EQ(read(pads, {state}, 100), c.expected) << c.x << " " << c.y;
  }
  EXPECT_EQ(platform::axisValue(1.0f), 32767);
  EXPECT_EQ(platform::axisValue(-2.0f), -32767);
}

TEST(WebGamepads, EveryConnectedPadSpeaksAndOneThatWentAwayLetsGo) {
  WebGamepads pads;
  GamepadState gone = pressed(platform::PadStart);
  gone.connected = false;
  EXPECT_EQ(read(pads, {gone, pressed(platform::PadBack)}, 100), Keys{platform::kKeyEscape});
  EXPECT_EQ(read(pads, {pressed(platform::PadDown), pressed(platform::PadBack)}, 110),
            Keys{platform::kKeyDown});
  // The first pad is gone with its direction held: no repeat follows.
  EXPECT_EQ(read(pads, {}, 110 + 2 * platform::kRepeatDelayMs), Keys{});
}

}  // namespace
