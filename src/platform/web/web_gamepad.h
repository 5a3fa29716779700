#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gamepad_keys.h"
#include "platform/virtual_key.h"

namespace platform {

// The buttons of the browser's standard gamepad layout, in its order.
enum StandardButton : std::uint8_t {
  PadA,
  PadB,
  PadX,
  PadY,
  PadLeftShoulder,
  PadRightShoulder,
  PadLeftTrigger,
  PadRightTrigger,
  PadBack,
  PadStart,
  PadLeftStick,
  PadRightStick,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  PadGuide,
  kPadButtonCount
};

// One pad as the page reads it: which buttons are down and where the left stick stands, each
// axis from -1 to 1 (y grows downward).
struct GamepadState {
  bool connected = false;
  std::array<bool, kPadButtonCount> buttons{};
  float stickX = 0.0f;
  float stickY = 0.0f;
};

// The browser gives the pads' states, read afresh at every look; the translation of a controller
// into key-downs (GamepadKeys, the same as on the desktop) takes presses, releases and stick
// moves. This finds those between two readings, one translation per pad.
// The keys that the pads gave between two readings: the key-downs of presses, those of the
// repeats of held directions, and the keys let go.
struct PadKeys {
  std::vector<VirtualKey> pressed;
  std::vector<VirtualKey> repeated;
  std::vector<VirtualKey> released;
};

class WebGamepads {
 public:
  // What each button gives, handed over by the program at start; not copied.
  void setMeanings(std::span<const ButtonMeaning> meanings);
  // Reads the pads at time now (ms) and appends the keys since the last reading.
  void update(std::span<const GamepadState> pads, std::uint32_t now, PadKeys& keys);
  // The same, the key-downs alone (presses, then repeats) appended to keys.
  void update(std::span<const GamepadState> pads, std::uint32_t now, std::vector<VirtualKey>& keys);

 private:
  struct Pad {
    GamepadState last;
    GamepadKeys keys;
  };
  std::span<const ButtonMeaning> meanings_;
  std::vector<Pad> pads_;
};

// The controller button at each place of the standard layout, in its order; the triggers have
// no place on the usual layout and count as any other button.
inline constexpr std::array<PadButton, kPadButtonCount> kStandardPadButtons = {
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    PadButton::Other,
    PadButton::Other,
    PadButton::Back,
    PadButton::Start,
    PadButton::LeftStick,
    PadButton::RightStick,
    PadButton::DpadUp,
    PadButton::DpadDown,
    PadButton::DpadLeft,
    PadButton::DpadRight,
    PadButton::Guide,
};

// The controller button at a place of the standard layout.
PadButton padButtonFor(StandardButton button);
// A stick position from -1 to 1 as the translation's axis value.
std::int32_t axisValue(float position);

}  // namespace platform
