#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/virtual_key.h"

namespace settings {

// The actions of play a player binds to keys, in the order the file and the options screen
// list them. The bomb is for extended play's rules; the classic game gives it no meaning.
enum class BoundAction : std::int32_t { Up, Down, Left, Right, Fire, Pause, End, Bomb };
inline constexpr std::size_t kBoundActionCount = 8;

// What a player says of each action: "steer up", "fire", ...
std::string_view actionWords(BoundAction action);

// One key per action, by the action's place; a keyboard's keys, or a pad's buttons.
struct KeyBindings {
  std::array<platform::VirtualKey, kBoundActionCount> keys{};

  platform::VirtualKey& operator[](BoundAction action) {
    return keys[static_cast<std::size_t>(action)];
  }
  platform::VirtualKey operator[](BoundAction action) const {
    return keys[static_cast<std::size_t>(action)];
  }
  // The action whose key this is; nothing for a key no action holds.
  std::optional<BoundAction> actionOf(platform::VirtualKey key) const;

  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

// The keys the game always had: the arrows, Space, F1, Esc, and B for the bomb.
inline constexpr KeyBindings kDefaultKeys{{platform::kKeyUp, platform::kKeyDown, platform::kKeyLeft,
                                           platform::kKeyRight, platform::kKeySpace,
                                           platform::kKeyF1, platform::kKeyEscape, 'B'}};
// The pad's: the D-pad steers, A fires, Start pauses, Back ends, B bombs.
inline constexpr KeyBindings kDefaultPad{
    {platform::kKeyPadUp, platform::kKeyPadDown, platform::kKeyPadLeft, platform::kKeyPadRight,
     platform::kKeyPadA, platform::kKeyPadStart, platform::kKeyPadBack, platform::kKeyPadB}};

// Which keys a table takes.
enum class BindingDevice : std::int32_t { Keyboard, Pad };

// Why a key cannot be an action's: empty when it can. A shell key (minus, plus, F9, F12) is
// the shell's; a key of the other device, or no key, is not this device's.
std::string refusalOf(platform::VirtualKey key, BindingDevice device);

// An action's key given in the file, by its line.
struct GivenKey {
  BoundAction action = BoundAction::Up;
  platform::VirtualKey key = platform::kKeyNone;
  std::int32_t line = 0;
};

// A given key that cannot stand, and why: "F9 is the shell's key for mute" or "Up is the key
// of steer up". The action keeps its default.
struct RefusedKey {
  std::int32_t line = 0;
  BoundAction action = BoundAction::Up;
  std::string reason;
};

// The table of the given keys over the defaults. A key another action holds in the end (given
// or by default) is refused, the later line's first; an action whose key is refused takes its
// default, which may in turn refuse the key given to another. Shell keys are refused at once.
KeyBindings resolveBindings(const KeyBindings& defaults, const std::vector<GivenKey>& given,
                            BindingDevice device, std::vector<RefusedKey>& refused);

// Whether key can become action's in table: empty when it can, else why not (the action that
// holds it, or the shell's use of it).
std::string refusalInTable(const KeyBindings& table, BoundAction action, platform::VirtualKey key,
                           BindingDevice device);

}  // namespace settings
