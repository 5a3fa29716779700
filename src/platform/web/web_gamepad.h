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

// The browser gives the pads' states, read afresh at every look; the game's translation of a
// controller into key-downs (GamepadKeys, the same as on the desktop) takes presses, releases
// and stick moves. This finds those between two readings, one translation per pad.
// The keys that the pads gave between two readings: the key-downs of presses, those of the
// repeats of held directions, and the keys let go.
struct PadKeys {
  std::vector<VirtualKey> pressed;
  std::vector<VirtualKey> repeated;
  std::vector<VirtualKey> released;
};

class WebGamepads {
 public:
  // Reads the pads at time now (ms) and appends the keys since the last reading.
  void update(std::span<const GamepadState> pads, std::uint32_t now, PadKeys& keys);
  // The same, the key-downs alone (presses and repeats, pad by pad) appended to keys.
  void update(std::span<const GamepadState> pads, std::uint32_t now, std::vector<VirtualKey>& keys);

 private:
  struct Pad {
    GamepadState last;
    GamepadKeys keys;
  };
  std::vector<Pad> pads_;
};

// The controller button at a place of the standard layout; the triggers have no key of their
// own and count as any other button.
PadButton padButtonFor(StandardButton button);
// A stick position from -1 to 1 as the translation's axis value.
std::int32_t axisValue(float position);

}  // namespace platform
