#include "platform/web/web_gamepad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::GamepadKeys;
using platform::GamepadState;
using platform::VirtualKey;
using Keys = std::vector<VirtualKey>;

GamepadState pad() {
  GamepadState state;
  state.connected = true;
  return state;
}

GamepadState pressed(platform::GamepadButton button) {
  GamepadState state = pad();
  state.buttons[button] = true;
  return state;
}

Keys read(GamepadKeys& keys, const std::vector<GamepadState>& pads, std::uint32_t now) {
  Keys out;
  keys.update(pads, now, out);
  return out;
}

TEST(GamepadKeys, EachButtonGivesTheKeyOfItsMeaningOncePressed) {
  struct Case {
    platform::GamepadButton button;
    Keys expected;
  };
  const Case cases[] = {
      {platform::PadA, {'N', platform::kKeySpace}},
      {platform::PadY, {'H'}},
      {platform::PadStart, {platform::kKeyF1}},
      {platform::PadBack, {platform::kKeyEscape}},
      {platform::PadLeft, {platform::kKeyLeft}},
      {platform::PadRight, {platform::kKeyRight}},
      {platform::PadUp, {platform::kKeyUp}},
      {platform::PadDown, {platform::kKeyDown}},
      {platform::PadB, {platform::kKeyOther}},
      {platform::PadRightShoulder, {platform::kKeyOther}},
  };
  for (const Case& c : cases) {
    GamepadKeys keys;
    EXPECT_EQ(read(keys, {pad()}, 1000), Keys{}) << int{c.button};
    EXPECT_EQ(read(keys, {pressed(c.button)}, 1010), c.expected) << int{c.button};
    EXPECT_EQ(read(keys, {pressed(c.button)}, 1020), Keys{}) << int{c.button};
  }
}

TEST(GamepadKeys, HeldDirectionsAndFireRepeatAtTheKeyboardsPaceAndPauseDoesNot) {
  GamepadKeys keys;
  const std::uint32_t t = 5000;
  EXPECT_EQ(read(keys, {pressed(platform::PadRight)}, t), Keys{platform::kKeyRight});
  EXPECT_EQ(read(keys, {pressed(platform::PadRight)}, t + GamepadKeys::kRepeatDelay - 1), Keys{});
  EXPECT_EQ(read(keys, {pressed(platform::PadRight)}, t + GamepadKeys::kRepeatDelay),
            Keys{platform::kKeyRight});
  EXPECT_EQ(read(keys, {pressed(platform::PadRight)},
                 t + GamepadKeys::kRepeatDelay + GamepadKeys::kRepeatInterval),
            Keys{platform::kKeyRight});

  GamepadKeys start;
  EXPECT_EQ(read(start, {pressed(platform::PadStart)}, t), Keys{platform::kKeyF1});
  EXPECT_EQ(read(start, {pressed(platform::PadStart)}, t + 2 * GamepadKeys::kRepeatDelay), Keys{});
}

TEST(GamepadKeys, TheStickSteersPastItsDeadZone) {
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
      {0.4f, -0.4f, {}},
      {0.8f, 0.8f, {platform::kKeyRight, platform::kKeyDown}},
  };
  for (const Case& c : cases) {
    GamepadKeys keys;
    GamepadState state = pad();
    state.stickX = c.x;
    state.stickY = c.y;
    EXPECT_EQ(read(keys, {state}, 100), c.expected) << c.x << " " << c.y;
  }
}

TEST(GamepadKeys, EveryConnectedPadSpeaksAndADisconnectedOneIsSilent) {
  GamepadKeys keys;
  GamepadState gone = pressed(platform::PadStart);
  gone.connected = false;
  EXPECT_EQ(read(keys, {gone, pressed(platform::PadBack)}, 100), Keys{platform::kKeyEscape});
  EXPECT_EQ(read(keys, {pad(), pressed(platform::PadBack), pressed(platform::PadY)}, 110),
            Keys{'H'});
}

}  // namespace
