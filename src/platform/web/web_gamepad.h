#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/virtual_key.h"

namespace platform {

// The buttons of the browser's standard gamepad layout, in its order.
enum GamepadButton : std::uint8_t {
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

// Turns the pads' states into the key-downs the keyboard gives, so that every screen's rules
// hold as they are: the D-pad and the left stick steer (the arrows), A fires (Space) and, as N,
// starts a game from the start menu, Y shows help (H), Start pauses and resumes (F1), Back ends
// the game or leaves a page (Esc), and every other button is a key without a meaning in play, so
// it still moves the picture screens on. A held direction or A repeats at the keyboard's pace.
class GamepadKeys {
 public:
  // A stick pushed past this share of its way counts as the direction.
  static constexpr float kDeadZone = 0.5f;
  static constexpr std::uint32_t kRepeatDelay = 500;
  static constexpr std::uint32_t kRepeatInterval = 33;

  // Reads the pads at time now (ms) and appends the key-downs since the last reading to keys.
  void update(std::span<const GamepadState> pads, std::uint32_t now, std::vector<VirtualKey>& keys);

 private:
  // The inputs that give keys: the buttons, then the four stick directions.
  static constexpr std::size_t kInputCount = kPadButtonCount + 4;
  struct Held {
    bool down = false;
    std::uint32_t nextRepeat = 0;
  };
  using PadHeld = std::array<Held, kInputCount>;

  std::vector<PadHeld> pads_;
};

}  // namespace platform
