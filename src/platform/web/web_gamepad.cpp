/*
 * Turns successive readings of the pads into key presses, repeats and releases by comparing each
 * reading with the one kept in last. The comparison finds only what changed; which key comes out
 * is left to each pad's GamepadKeys. Pads are matched by their index in the reading, so a pad has
 * to keep its place from one reading to the next.
 */
#include "platform/web/web_gamepad.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kAxisRange = 32767.0f;

}  // namespace

PadButton padButtonFor(StandardButton button) {
  return button < kPadButtonCount ? kStandardPadButtons[button] : PadButton::Other;
}

std::int32_t axisValue(float position) {
  // The range is symmetric: -1 gives -32767, not -32768. 0.5 gives 16384, since lround takes
  // 16383.5 away from zero.
  return static_cast<std::int32_t>(std::lround(std::clamp(position, -1.0f, 1.0f) * kAxisRange));
}

void WebGamepads::setMeanings(std::span<const ButtonMeaning> meanings) {
  meanings_ = meanings;
  for (Pad& pad : pads_) {
    pad.keys.setMeanings(meanings);
  }
}

void WebGamepads::update(std::span<const GamepadState> pads, std::uint32_t now, PadKeys& keys) {
  // The list only grows: when a reading is shorter than the last, the loop below still visits the
  // missing pads and releases what they held.
  while (pads_.size() < pads.size()) {
    pads_.push_back({GamepadState{}, GamepadKeys(meanings_)});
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
    // Called at every reading, changed or not, since a held direction repeats as time passes.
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
