/*
 * Turns controller events into key-downs and key-ups. D-pad presses and stick readings meet in
 * hold, which records for each direction whether pad or stick has it and when its next repeat is
 * due. Other buttons go straight through the table of meanings and leave no state behind. From the
 * held state, repeat emits what is due and nextRepeatIn tells how long a caller can wait before
 * asking again.
 */
#include "platform/gamepad_keys.h"

#include <algorithm>

#include "platform/clock.h"

namespace platform {
namespace {

constexpr std::array<VirtualKey, 4> kArrows = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
// Both arrays must keep the order of Direction, which indexes them.
constexpr std::array<PadButton, 4> kDpad = {PadButton::DpadUp, PadButton::DpadDown,
                                            PadButton::DpadLeft, PadButton::DpadRight};

}  // namespace

void GamepadKeys::press(PadButton button, std::uint32_t now, Keys& out) {
  // A direction being taken never lets go of a key, so hold leaves this list empty.
  Keys none;
  switch (button) {
    case PadButton::DpadUp:
      hold(Up, true, true, now, out, none);
      break;
    case PadButton::DpadDown:
      hold(Down, true, true, now, out, none);
      break;
    case PadButton::DpadLeft:
      hold(Left, true, true, now, out, none);
      break;
    case PadButton::DpadRight:
      hold(Right, true, true, now, out, none);
      break;
    default:
      keysOf(button, out);
      break;
  }
}

void GamepadKeys::release(PadButton button, Keys& released) {
  Keys none;
  switch (button) {
    case PadButton::DpadUp:
      // The time passed is 0 because hold reads it only when a direction is taken.
      hold(Up, true, false, 0, none, released);
      break;
    case PadButton::DpadDown:
      hold(Down, true, false, 0, none, released);
      break;
    case PadButton::DpadLeft:
      hold(Left, true, false, 0, none, released);
      break;
    case PadButton::DpadRight:
      hold(Right, true, false, 0, none, released);
      break;
    default:
      keysOf(button, released);
      break;
  }
}

void GamepadKeys::release(PadButton button) {
  Keys released;
  release(button, released);
}

void GamepadKeys::keysOf(PadButton button, Keys& out) const {
  for (const ButtonMeaning& meaning : meanings_) {
    if (meaning.button == button) {
      for (const VirtualKey key : meaning.keys) {
        if (key == kKeyNone) {
          break;
        }
        out.push_back(key);
      }
      // The first entry for a button wins; later ones are not looked at.
      return;
    }
  }
}

VirtualKey GamepadKeys::directionKey(Direction direction) const {
  Keys named;
  keysOf(kDpad[direction], named);
  // A direction steers with one key, so a second key named for its D-pad button is ignored.
  return named.empty() ? kArrows[direction] : named.front();
}

void GamepadKeys::moveAxis(PadAxis axis, std::int32_t value, std::uint32_t now, Keys& out,
                           Keys& released) {
  if (axis == PadAxis::LeftX) {
    holdStick(Left, Right, value, now, out, released);
  } else if (axis == PadAxis::LeftY) {
    // Screen rows grow downwards, as the stick's axis does.
    holdStick(Up, Down, value, now, out, released);
  }
}

void GamepadKeys::moveAxis(PadAxis axis, std::int32_t value, std::uint32_t now, Keys& out) {
  Keys released;
  moveAxis(axis, value, now, out, released);
}

void GamepadKeys::repeat(std::uint32_t now, Keys& out) {
  for (std::size_t direction = 0; direction < DirectionCount; ++direction) {
    Held& held = held_[direction];
    if ((held.byPad || held.byStick) && wrappedDifference(now, held.nextAt) >= 0) {
      out.push_back(directionKey(static_cast<Direction>(direction)));
      // A late look gives one repeat, not a burst of the ones missed.
      held.nextAt = now + kRepeatIntervalMs;
    }
  }
}

std::optional<std::uint32_t> GamepadKeys::nextRepeatIn(std::uint32_t now) const {
  std::optional<std::uint32_t> soonest;
  for (const Held& held : held_) {
    if (held.byPad || held.byStick) {
      // An overdue repeat counts as 0, as a negative difference would become a huge unsigned wait.
      const std::uint32_t wait =
          static_cast<std::uint32_t>(std::max(0, wrappedDifference(held.nextAt, now)));
      soonest = soonest ? std::min(*soonest, wait) : wait;
    }
  }
  return soonest;
}

// Pad and stick count as one holder: with the D-pad's right held, pushing the stick right gives no
// second key-down, and the key-up comes only when both have let go.
void GamepadKeys::hold(Direction direction, bool byPad, bool held, std::uint32_t now, Keys& out,
                       Keys& released) {
  Held& state = held_[direction];
  const bool before = state.byPad || state.byStick;
  (byPad ? state.byPad : state.byStick) = held;
  const bool after = state.byPad || state.byStick;
  if (!before && after) {
    out.push_back(directionKey(direction));
    state.nextAt = now + kRepeatDelayMs;
  } else if (before && !after) {
    released.push_back(directionKey(direction));
  }
}

void GamepadKeys::holdStick(Direction negative, Direction positive, std::int32_t value,
                            std::uint32_t now, Keys& out, Keys& released) {
  // Both sides are set on each reading, so a jump from -20000 to 20000 ends the stick's hold on
  // the negative direction and starts the positive one in one call. A value of exactly 12000 is
  // still at rest.
  hold(negative, false, value < -kStickDeadZone, now, out, released);
  hold(positive, false, value > kStickDeadZone, now, out, released);
}

}  // namespace platform
