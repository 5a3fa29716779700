#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

// Axis values run from -32768 to 32767; inside the dead zone the stick counts as at rest.
inline constexpr std::int32_t kStickDeadZone = 12000;
// The pace of a held arrow key on the usual keyboard settings.
inline constexpr std::uint32_t kRepeatDelayMs = 500;
inline constexpr std::uint32_t kRepeatIntervalMs = 33;

// Turns one controller's buttons and axes into the key-downs the keyboard would give, so that
// every screen's rules hold as they are. The D-pad and the left stick steer like held arrow
// keys: one key-down when the direction is taken, then repeats at the keyboard's pace while it
// is held. A is Space and N (fire in play, play on the start menu; the screens where one means
// something give the other no meaning, and a help page turns once for both, since they arrive
// together), Y is H (help), X is S (setup), Start is F1 (pause), Back is Esc; the other buttons
// are a key of no meaning, which still moves the picture screens on. Guide is the system's.
class GamepadKeys {
 public:
  using Keys = std::vector<VirtualKey>;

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

  std::array<Held, DirectionCount> held_{};
};

}  // namespace platform
