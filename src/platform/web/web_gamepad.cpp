#include "platform/web/web_gamepad.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kAxisRange = 32767.0f;

}  // namespace

PadButton padButtonFor(StandardButton button) {
  switch (button) {
    case PadA:
      return PadButton::A;
    case PadB:
      return PadButton::B;
    case PadX:
      return PadButton::X;
    case PadY:
      return PadButton::Y;
    case PadLeftShoulder:
      return PadButton::LeftShoulder;
    case PadRightShoulder:
      return PadButton::RightShoulder;
    case PadBack:
      return PadButton::Back;
    case PadStart:
      return PadButton::Start;
    case PadLeftStick:
      return PadButton::LeftStick;
    case PadRightStick:
      return PadButton::RightStick;
    case PadUp:
      return PadButton::DpadUp;
    case PadDown:
      return PadButton::DpadDown;
    case PadLeft:
      return PadButton::DpadLeft;
    case PadRight:
      return PadButton::DpadRight;
    case PadGuide:
      return PadButton::Guide;
    default:
      return PadButton::Other;
  }
}

std::int32_t axisValue(float position) {
  return static_cast<std::int32_t>(std::lround(std::clamp(position, -1.0f, 1.0f) * kAxisRange));
}

void WebGamepads::update(std::span<const GamepadState> pads, std::uint32_t now, PadKeys& keys) {
  if (pads_.size() < pads.size()) {
    pads_.resize(pads.size());
  }
  for (std::size_t p = 0; p < pads_.size(); ++p) {
    // A pad that went away lets go of everything it held.
    const GamepadState state = p < pads.size() && pads[p].connected ? pads[p] : GamepadState{};
    Pad& pad = pads_[p];
    for (std::size_t b = 0; b < kPadButtonCount; ++b) {
      const PadButton button = padButtonFor(static_cast<StandardButton>(b));
      if (state.buttons[b] && !pad.last.buttons[b]) {
        pad.keys.press(button, now, keys.pressed);
      } else if (!state.buttons[b] && pad.last.buttons[b]) {
        pad.keys.release(button, keys.released);
      }
    }
    if (state.stickX != pad.last.stickX) {
      pad.keys.moveAxis(PadAxis::LeftX, axisValue(state.stickX), now, keys.pressed, keys.released);
    }
    if (state.stickY != pad.last.stickY) {
      pad.keys.moveAxis(PadAxis::LeftY, axisValue(state.stickY), now, keys.pressed, keys.released);
    }
    pad.keys.repeat(now, keys.repeated);
    pad.last = state;
  }
}

void WebGamepads::update(std::span<const GamepadState> pads, std::uint32_t now,
                         std::vector<VirtualKey>& keys) {
  PadKeys all;
  update(pads, now, all);
  keys.insert(keys.end(), all.pressed.begin(), all.pressed.end());
  keys.insert(keys.end(), all.repeated.begin(), all.repeated.end());
}

}  // namespace platform
