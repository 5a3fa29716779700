#include "screens/controller_buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using platform::GamepadKeys;
using platform::PadButton;
using platform::VirtualKey;

std::vector<VirtualKey> pressed(PadButton button) {
  GamepadKeys pad(kControllerButtons);
  GamepadKeys::Keys keys;
  pad.press(button, 0, keys);
  return keys;
}

TEST(ControllerButtons, EachButtonGivesTheKeysOfItsMeaning) {
  struct Case {
    PadButton button;
    std::vector<VirtualKey> keys;
  };
  const Case cases[] = {
      {PadButton::A, {platform::kKeySpace, 'N'}},
      {PadButton::Y, {'H'}},
      {PadButton::X, {'S'}},
      {PadButton::Start, {platform::kKeyF1}},
      {PadButton::Back, {platform::kKeyEscape}},
      {PadButton::B, {platform::kKeyOther}},
      {PadButton::LeftShoulder, {platform::kKeyOther}},
      {PadButton::RightShoulder, {platform::kKeyOther}},
      {PadButton::LeftStick, {platform::kKeyOther}},
      {PadButton::RightStick, {platform::kKeyOther}},
      {PadButton::Other, {platform::kKeyOther}},
      {PadButton::Guide, {}},
      {PadButton::DpadUp, {platform::kKeyUp}},
      {PadButton::DpadDown, {platform::kKeyDown}},
      {PadButton::DpadLeft, {platform::kKeyLeft}},
      {PadButton::DpadRight, {platform::kKeyRight}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pressed(c.button), c.keys) << static_cast<int>(c.button);
  }
}

TEST(ControllerButtons, NoButtonIsNamedTwiceNorTheDpadWhichSteers) {
  std::set<PadButton> named;
  for (const platform::ButtonMeaning& meaning : kControllerButtons) {
    EXPECT_TRUE(named.insert(meaning.button).second) << static_cast<int>(meaning.button);
    const bool dpad = meaning.button >= PadButton::DpadUp && meaning.button <= PadButton::DpadRight;
    EXPECT_FALSE(dpad) << static_cast<int>(meaning.button);
  }
}

}  // namespace
