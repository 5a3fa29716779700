// Plays any sequence of a controller's buttons, sticks and looks for repeats through the
// gamepad's translation into key-downs with the game's table of meanings: a button gives exactly
// the keys its row names, once per press; a direction gives its first key-down when taken and
// repeats only while held, at the keyboard's pace; the time to the next repeat is what repeat()
// then finds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_workspace.h"
#include "platform/gamepad_keys.h"
#include "screens/controller_buttons.h"

namespace {

using platform::GamepadKeys;
using platform::PadAxis;
using platform::PadButton;

// The directions' keys: the game's table names the pad's own for the D-pad, which the stick
// gives too.
constexpr platform::VirtualKey kArrows[] = {platform::kKeyPadUp, platform::kKeyPadDown,
                                            platform::kKeyPadLeft, platform::kKeyPadRight};

bool isArrow(platform::VirtualKey key) {
  return std::find(std::begin(kArrows), std::end(kArrows), key) != std::end(kArrows);
}

bool isDirection(PadButton button) {
  return button >= PadButton::DpadUp && button <= PadButton::DpadRight;
}

// The keys the game's table names for a button, in order.
GamepadKeys::Keys meaningOf(PadButton button) {
  GamepadKeys::Keys keys;
  for (const platform::ButtonMeaning& meaning : kControllerButtons) {
    if (meaning.button == button) {
      for (const platform::VirtualKey key : meaning.keys) {
        if (key != platform::kKeyNone) {
          keys.push_back(key);
        }
      }
    }
  }
  return keys;
}

// What the model expects of one direction: held by the pad, by the stick, or both.
struct Direction {
  bool byPad = false;
  bool byStick = false;
  bool held() const { return byPad || byStick; }
};

std::size_t indexOf(platform::VirtualKey arrow) {
  return static_cast<std::size_t>(std::find(std::begin(kArrows), std::end(kArrows), arrow) -
                                  std::begin(kArrows));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  GamepadKeys pad(kControllerButtons);
  std::array<Direction, 4> model{};
  std::uint32_t now = input.ConsumeIntegral<std::uint32_t>();
  while (input.remaining_bytes() > 0) {
    now += input.ConsumeIntegralInRange<std::uint32_t>(0, 2 * platform::kRepeatDelayMs);
    std::array<bool, 4> wasHeld{};
    for (std::size_t i = 0; i < model.size(); ++i) {
      wasHeld[i] = model[i].held();
    }
    GamepadKeys::Keys keys;
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: {
        const auto button = static_cast<PadButton>(
            input.ConsumeIntegralInRange<int>(0, static_cast<int>(PadButton::Other)));
        pad.press(button, now, keys);
        if (isDirection(button)) {
          model[static_cast<std::size_t>(button) - static_cast<std::size_t>(PadButton::DpadUp)]
              .byPad = true;
        } else if (keys != meaningOf(button)) {
          fuzzing::fail("a button that gave other keys than its row names");
        }
        break;
      }
      case 1: {
        const auto button = static_cast<PadButton>(
            input.ConsumeIntegralInRange<int>(0, static_cast<int>(PadButton::Other)));
        pad.release(button);
        if (isDirection(button)) {
          model[static_cast<std::size_t>(button) - static_cast<std::size_t>(PadButton::DpadUp)]
              .byPad = false;
        }
        break;
      }
      case 2: {
        const bool across = input.ConsumeBool();
        const std::int32_t value = input.ConsumeIntegralInRange<std::int32_t>(-32768, 32767);
        pad.moveAxis(across ? PadAxis::LeftX : PadAxis::LeftY, value, now, keys);
        const std::size_t negative = across ? 2 : 0;
        model[negative].byStick = value < -platform::kStickDeadZone;
        model[negative + 1].byStick = value > platform::kStickDeadZone;
        break;
      }
      default: {
        const std::optional<std::uint32_t> wait = pad.nextRepeatIn(now);
        pad.repeat(now, keys);
        if (wait.has_value() !=
            std::any_of(model.begin(), model.end(), [](const Direction& d) { return d.held(); })) {
          fuzzing::fail("a repeat expected exactly while a direction is held");
        }
        if (wait && *wait > 0 && !keys.empty()) {
          fuzzing::fail("a repeat before its time");
        }
        if (wait && *wait == 0 && keys.empty()) {
          fuzzing::fail("no repeat when one was due");
        }
        if (wait && *wait > platform::kRepeatDelayMs) {
          fuzzing::fail("a repeat further off than the first delay");
        }
        for (const platform::VirtualKey key : keys) {
          if (!isArrow(key) || !model[indexOf(key)].held()) {
            fuzzing::fail("a repeat of a direction not held");
          }
        }
        continue;
      }
    }
    // An arrow comes when, and only when, its direction has just been taken.
    for (std::size_t i = 0; i < model.size(); ++i) {
      const bool taken = !wasHeld[i] && model[i].held();
      const bool given = std::count(keys.begin(), keys.end(), kArrows[i]) == 1;
      if (taken != given || std::count(keys.begin(), keys.end(), kArrows[i]) > 1) {
        fuzzing::fail("an arrow without its direction being taken, or a taken one without it");
      }
    }
  }
  return 0;
}
