/*
 * Checks the table that turns controller buttons into key codes, from two sides. One test feeds
 * buttons and a stick movement through GamepadKeys and compares the codes that come out with a
 * list written by hand. The other walks the table itself for repeated buttons and for codes that
 * disagree with padKey.
 */
#include "screens/controller_buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using platform::GamepadKeys;
using platform::PadButton;
using platform::VirtualKey;

// Makes a new pad for each call, so no button held from an earlier case can affect the keys
// collected.
std::vector<VirtualKey> pressed(PadButton button) {
  GamepadKeys pad(kControllerButtons);
  GamepadKeys::Keys keys;
  pad.press(button, 0, keys);
  return keys;
}

// Every button speaks its own code, so that the binding table reaches each one; Guide is the
// system's. The D-pad and the stick give the pad's directions, not the arrows, which a player
// may bind to something else.
TEST(ControllerButtons, EachButtonGivesItsOwnCodeAndTheDirectionsThePads) {
  struct Case {
    PadButton button;
    std::vector<VirtualKey> keys;
  };
  const Case cases[] = {
      {PadButton::A, {platform::kKeyPadA}},
      {PadButton::B, {platform::kKeyPadB}},
      {PadButton::X, {platform::kKeyPadX}},
      {PadButton::Y, {platform::kKeyPadY}},
      {PadButton::Start, {platform::kKeyPadStart}},
      {PadButton::Back, {platform::kKeyPadBack}},
      {PadButton::LeftShoulder, {platform::kKeyPadLeftShoulder}},
      {PadButton::RightShoulder, {platform::kKeyPadRightShoulder}},
      {PadButton::LeftStick, {platform::kKeyPadLeftStick}},
      {PadButton::RightStick, {platform::kKeyPadRightStick}},
      {PadButton::Other, {platform::kKeyPadOther}},
      {PadButton::Guide, {}},
      {PadButton::DpadUp, {platform::kKeyPadUp}},
      {PadButton::DpadDown, {platform::kKeyPadDown}},
      {PadButton::DpadLeft, {platform::kKeyPadLeft}},
      {PadButton::DpadRight, {platform::kKeyPadRight}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pressed(c.button), c.keys) << static_cast<int>(c.button);
  }
  GamepadKeys pad(kControllerButtons);
  GamepadKeys::Keys keys;
  // 32767 is the largest signed 16-bit value, the stick fully to the right, and it must give the
  // same code as DpadRight.
  pad.moveAxis(platform::PadAxis::LeftX, 32767, 0, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyPadRight});
}

TEST(ControllerButtons, NoButtonIsNamedTwiceAndEachCodeIsItsButtonsOwn) {
  std::set<PadButton> named;
  for (const platform::ButtonMeaning& meaning : kControllerButtons) {
    // The second member of insert's result is false when the button is already in the set, which
    // exposes a repeated row.
    EXPECT_TRUE(named.insert(meaning.button).second) << static_cast<int>(meaning.button);
    EXPECT_EQ(meaning.keys[0], platform::padKey(meaning.button));
  }
}

}  // namespace
