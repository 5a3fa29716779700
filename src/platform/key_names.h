#pragma once

#include <optional>
#include <string_view>

#include "platform/virtual_key.h"

namespace platform {

// The name of every key the game hears, as the game shows it and as settings.ini names it: "X",
// "Space", "Keypad 8", "F1", "Pad A", "Touch Fire". Names are words, digits and spaces only, so
// that the game's font draws each one. Empty for a code no key has.
std::string_view keyName(VirtualKey key);
// The key of a name, either case; nothing for a name no key has.
std::optional<VirtualKey> keyNamed(std::string_view name);

// What the shell does with one of its own keys, which the game never hears: "volume down",
// "volume up", "mute", "screenshot", "full screen"; nothing for a key of the game. By name, so
// that the file's "Alt+Enter" or "Plus" is known too.
std::optional<std::string_view> shellKeyUse(VirtualKey key);
std::optional<std::string_view> shellKeyUseOfName(std::string_view name);

}  // namespace platform
