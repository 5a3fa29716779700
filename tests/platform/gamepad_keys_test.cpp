/*
 * Checks how pad buttons and stick movements become virtual keys. Presses, axis moves and repeats
 * add to a key list the caller owns, and releases add to a second one, so the tests clear a list
 * wherever they want to see one step alone. Time is a plain millisecond number handed to the
 * calls, which lets a test place a look exactly on or one millisecond before the moment a repeat
 * is due.
 */
#include "platform/gamepad_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::GamepadKeys;
using platform::PadAxis;
using platform::PadButton;
using platform::VirtualKey;

using platform::ButtonMeaning;

// A program's table of its own, with one key, two keys and none; the game's is tested with the
// screens.
constexpr ButtonMeaning kMeanings[] = {
    {PadButton::A, {'1', '2'}},
    {PadButton::Start, {platform::kKeyF1}},
    {PadButton::Guide, {}},
    // A direction the table names gives its key, from the D-pad and the stick alike; the others
    // stay the arrows.
    {PadButton::DpadUp, {'9'}},
};

// Uses a new pad for each button, so no direction held in an earlier case can add keys to this
// one.
std::vector<VirtualKey> pressed(PadButton button) {
  GamepadKeys pad(kMeanings);
  GamepadKeys::Keys keys;
  pad.press(button, 0, keys);
  return keys;
}

TEST(GamepadKeys, AButtonGivesTheKeysItsTableNamesInOrderAndOneLeftOutGivesNone) {
  struct Case {
    PadButton button;
    std::vector<VirtualKey> keys;
  };
  const Case cases[] = {
      {PadButton::A, {'1', '2'}},
      {PadButton::Start, {platform::kKeyF1}},
      {PadButton::Guide, {}},
      {PadButton::B, {}},
      {PadButton::Other, {}},
      {PadButton::DpadUp, {'9'}},
      {PadButton::DpadDown, {platform::kKeyDown}},
      {PadButton::DpadLeft, {platform::kKeyLeft}},
      {PadButton::DpadRight, {platform::kKeyRight}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pressed(c.button), c.keys) << static_cast<int>(c.button);
  }
  GamepadKeys pad(kMeanings);
  GamepadKeys::Keys keys;
  GamepadKeys::Keys released;
  // The stick takes its key from the DpadUp row: full tilt gives the first '9' and the repeat at
  // the end of the delay the second. Centring it then lets go of one '9', since the repeat was no
  // press of its own.
  pad.moveAxis(PadAxis::LeftY, -32768, 0, keys, released);
  pad.repeat(platform::kRepeatDelayMs, keys);
  pad.moveAxis(PadAxis::LeftY, 0, platform::kRepeatDelayMs, keys, released);
  EXPECT_EQ(keys, (std::vector<VirtualKey>{'9', '9'}));
  EXPECT_EQ(released, std::vector<VirtualKey>{'9'});
}

TEST(GamepadKeys, WithoutATableOnlyTheDirectionsSpeakAndATableHandedLaterCounts) {
  GamepadKeys pad;
  GamepadKeys::Keys keys;
  // A has no keys yet and is not released before it is pressed again below; that second press
  // still gives the keys of the table set in between.
  pad.press(PadButton::A, 0, keys);
  pad.press(PadButton::DpadLeft, 0, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyLeft});
  keys.clear();
  pad.setMeanings(kMeanings);
  pad.press(PadButton::A, 10, keys);
  EXPECT_EQ(keys, (std::vector<VirtualKey>{'1', '2'}));
}

TEST(GamepadKeys, AHeldDirectionRepeatsAtTheKeyboardsPaceUntilReleased) {
  GamepadKeys pad;
  GamepadKeys::Keys keys;
  pad.press(PadButton::DpadLeft, 1000, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyLeft});
  keys.clear();
  pad.repeat(1000 + platform::kRepeatDelayMs - 1, keys);
  EXPECT_TRUE(keys.empty());
  // The look one millisecond too early did not move the schedule: counted from 1000, the whole
  // delay is still to go.
  EXPECT_EQ(pad.nextRepeatIn(1000), platform::kRepeatDelayMs);
  pad.repeat(1000 + platform::kRepeatDelayMs, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyLeft});
  keys.clear();
  // The second repeat is due one interval after the first one was, with the long delay applying
  // only once.
  const std::uint32_t second = 1000 + platform::kRepeatDelayMs + platform::kRepeatIntervalMs;
  pad.repeat(second - 1, keys);
  EXPECT_TRUE(keys.empty());
  pad.repeat(second, keys);
  EXPECT_EQ(keys.size(), 1u);
  keys.clear();
  pad.release(PadButton::DpadLeft);
  pad.repeat(second + 10 * platform::kRepeatIntervalMs, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_FALSE(pad.nextRepeatIn(second).has_value());
}

TEST(GamepadKeys, ALateLookGivesOneRepeatNotABurst) {
  GamepadKeys pad;
  GamepadKeys::Keys keys;
  pad.press(PadButton::DpadUp, 0, keys);
  keys.clear();
  pad.repeat(10000, keys);
  EXPECT_EQ(keys.size(), 1u);
}

TEST(GamepadKeys, TheStickSteersPastTheDeadZoneOnly) {
  struct Case {
    PadAxis axis;
    std::int32_t value;
    std::vector<VirtualKey> keys;
  };
  // The dead zone includes its own edge on both sides, so the first value that steers is one past
  // it. On the Y axis positive values mean down.
  const Case cases[] = {
      {PadAxis::LeftX, platform::kStickDeadZone, {}},
      {PadAxis::LeftX, -platform::kStickDeadZone, {}},
      {PadAxis::LeftX, platform::kStickDeadZone + 1, {platform::kKeyRight}},
      {PadAxis::LeftX, -32768, {platform::kKeyLeft}},
      {PadAxis::LeftY, 32767, {platform::kKeyDown}},
      {PadAxis::LeftY, -20000, {platform::kKeyUp}},
      {PadAxis::Other, 32767, {}},
  };
  for (const Case& c : cases) {
    GamepadKeys pad;
    GamepadKeys::Keys keys;
    pad.moveAxis(c.axis, c.value, 0, keys);
    EXPECT_EQ(keys, c.keys) << c.value;
  }
}

TEST(GamepadKeys, AStickHeldOverGivesOneKeyDownThenRepeatsAndStopsAtRest) {
  GamepadKeys pad;
  GamepadKeys::Keys keys;
  // Three moves deeper into the same direction make one press: only the change from rest to held
  // gives a key.
  pad.moveAxis(PadAxis::LeftX, 20000, 0, keys);
  pad.moveAxis(PadAxis::LeftX, 25000, 10, keys);
  pad.moveAxis(PadAxis::LeftX, 32767, 20, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyRight});
  keys.clear();
  pad.repeat(platform::kRepeatDelayMs, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyRight});
  keys.clear();
  // Straight over to the other side: the other direction at once.
  pad.moveAxis(PadAxis::LeftX, -32768, 600, keys);
  EXPECT_EQ(keys, std::vector<VirtualKey>{platform::kKeyLeft});
  keys.clear();
  // Coming back to rest gives no key and ends the hold, so the look at 5000 finds nothing to
  // repeat.
  pad.moveAxis(PadAxis::LeftX, 0, 700, keys);
  pad.repeat(5000, keys);
  EXPECT_TRUE(keys.empty());
}

TEST(GamepadKeys, DpadAndStickOnOneDirectionHoldItUntilBothLetGo) {
  GamepadKeys pad;
  GamepadKeys::Keys keys;
  GamepadKeys::Keys released;
  pad.press(PadButton::DpadRight, 0, keys);
  // The stick joins a direction the D-pad already holds, so the key list stays at one key.
  pad.moveAxis(PadAxis::LeftX, 30000, 5, keys, released);
  EXPECT_EQ(keys.size(), 1u);
  pad.release(PadButton::DpadRight, released);
  EXPECT_TRUE(released.empty()) << "the stick still holds it";
  EXPECT_TRUE(pad.nextRepeatIn(5).has_value());
  // The last holder lets go here, and only now is the key reported as released, once for both.
  pad.moveAxis(PadAxis::LeftX, 0, 10, keys, released);
  EXPECT_FALSE(pad.nextRepeatIn(10).has_value());
  EXPECT_EQ(released, std::vector<VirtualKey>{platform::kKeyRight});
}

// Every press is let go again: held fire ends when A does.
TEST(GamepadKeys, EachReleaseLetsGoOfTheKeysOfItsPress) {
  for (const PadButton button :
       {PadButton::A, PadButton::Y, PadButton::X, PadButton::Start, PadButton::Back, PadButton::B,
        PadButton::Guide, PadButton::DpadUp, PadButton::DpadLeft}) {
    GamepadKeys pad;
    GamepadKeys::Keys keys;
    GamepadKeys::Keys released;
    // The release must report the same keys in the same order as the press, an empty list
    // included.
    pad.press(button, 0, keys);
    pad.release(button, released);
    EXPECT_EQ(released, keys) << static_cast<int>(button);
  }
}

}  // namespace
