#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/virtual_key.h"

namespace platform {

// The buttons and axes of a game controller, named by their place on the usual layout.
enum class PadButton : std::int32_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other,
};
enum class PadAxis : std::int32_t { LeftX, LeftY, Other };

// What a press of one button gives the program: its key-downs in order, kKeyNone past the last.
struct ButtonMeaning {
  PadButton button = PadButton::Other;
  std::array<VirtualKey, 2> keys{};
};

// Axis values run from -32768 to 32767; inside the dead zone the stick counts as at rest.
inline constexpr std::int32_t kStickDeadZone = 12000;
// The pace of a held arrow key on the usual keyboard settings.
inline constexpr std::uint32_t kRepeatDelayMs = 500;
inline constexpr std::uint32_t kRepeatIntervalMs = 33;

// The button's own key code (virtual_key.h), in PadButton's order.
inline constexpr VirtualKey padKey(PadButton button) {
  return kKeyPadA + static_cast<VirtualKey>(button);
}

// Turns one controller's buttons and axes into the key-downs of a keyboard. The D-pad and the
// left stick steer like held arrow keys: one key-down when the direction is taken, then repeats
// at the keyboard's pace while it is held; the key is the one the table names for the D-pad's
// button of that direction, or the arrow key where it names none. Every other button gives the keys
// that the program's table of meanings names for it, once per press; a button the table leaves out
// gives nothing.
class GamepadKeys {
 public:
  using Keys = std::vector<VirtualKey>;

  // The table is not copied and outlives the translation.
  explicit GamepadKeys(std::span<const ButtonMeaning> meanings = {}) : meanings_(meanings) {}
  void setMeanings(std::span<const ButtonMeaning> meanings) { meanings_ = meanings; }

  // The key-downs of a press; the repeats of a held direction come from repeat.
  void press(PadButton button, std::uint32_t now, Keys& out);
  // The keys a release lets go of, for their key-ups.
  void release(PadButton button, Keys& released);
  void release(PadButton button);
  void moveAxis(PadAxis axis, std::int32_t value, std::uint32_t now, Keys& out, Keys& released);
  void moveAxis(PadAxis axis, std::int32_t value, std::uint32_t now, Keys& out);
  // The repeats due by now, at most one per held direction: key-downs of keys held down.
  void repeat(std::uint32_t now, Keys& out);
  // Milliseconds until the next repeat falls due; nothing while no direction is held.
  std::optional<std::uint32_t> nextRepeatIn(std::uint32_t now) const;

 private:
  enum Direction : std::size_t { Up, Down, Left, Right, DirectionCount };
  struct Held {
    bool byPad = false;
    bool byStick = false;
    std::uint32_t nextAt = 0;
  };
  void hold(Direction direction, bool byPad, bool held, std::uint32_t now, Keys& out,
            Keys& released);
  void holdStick(Direction negative, Direction positive, std::int32_t value, std::uint32_t now,
                 Keys& out, Keys& released);
  // The keys the table of meanings names for a button.
  void keysOf(PadButton button, Keys& out) const;
  VirtualKey directionKey(Direction direction) const;

  std::span<const ButtonMeaning> meanings_;
  std::array<Held, DirectionCount> held_{};
};

}  // namespace platform
