#include "platform/web/web_gamepad.h"

#include "platform/clock.h"

namespace platform {
namespace {

constexpr std::size_t kStickLeft = kPadButtonCount;
constexpr std::size_t kStickRight = kPadButtonCount + 1;
constexpr std::size_t kStickUp = kPadButtonCount + 2;
constexpr std::size_t kStickDown = kPadButtonCount + 3;

struct Binding {
  // A, which fires in play, is N on the start menu too: N means nothing in play and Space
  // nothing on the start menu, so both keys go and each screen takes its own.
  std::array<VirtualKey, 2> keys;
  std::size_t count;
  bool repeats;
};

Binding bindingFor(std::size_t input) {
  switch (input) {
    case PadA:
      return {{'N', kKeySpace}, 2, true};
    case PadY:
      return {{'H', 0}, 1, false};
    case PadStart:
      return {{kKeyF1, 0}, 1, false};
    case PadBack:
      return {{kKeyEscape, 0}, 1, false};
    case PadLeft:
    case kStickLeft:
      return {{kKeyLeft, 0}, 1, true};
    case PadRight:
    case kStickRight:
      return {{kKeyRight, 0}, 1, true};
    case PadUp:
    case kStickUp:
      return {{kKeyUp, 0}, 1, true};
    case PadDown:
    case kStickDown:
      return {{kKeyDown, 0}, 1, true};
    default:
      return {{kKeyOther, 0}, 1, false};
  }
}

bool inputDown(const GamepadState& pad, std::size_t input) {
  switch (input) {
    case kStickLeft:
      return pad.stickX < -GamepadKeys::kDeadZone;
    case kStickRight:
      return pad.stickX > GamepadKeys::kDeadZone;
    case kStickUp:
      return pad.stickY < -GamepadKeys::kDeadZone;
    case kStickDown:
      return pad.stickY > GamepadKeys::kDeadZone;
    default:
      return pad.connected && pad.buttons[input];
  }
}

}  // namespace

void GamepadKeys::update(std::span<const GamepadState> pads, std::uint32_t now,
                         std::vector<VirtualKey>& keys) {
  pads_.resize(pads.size());
  for (std::size_t p = 0; p < pads.size(); ++p) {
    for (std::size_t input = 0; input < kInputCount; ++input) {
      Held& held = pads_[p][input];
      const bool down = pads[p].connected && inputDown(pads[p], input);
      const Binding binding = bindingFor(input);
      bool fires = false;
      if (down && !held.down) {
        fires = true;
        held.nextRepeat = now + kRepeatDelay;
      } else if (down && binding.repeats && wrappedDifference(now, held.nextRepeat) >= 0) {
        fires = true;
        held.nextRepeat = now + kRepeatInterval;
      }
      held.down = down;
      if (fires) {
        keys.insert(keys.end(), binding.keys.begin(), binding.keys.begin() + binding.count);
      }
    }
  }
}

}  // namespace platform
