#pragma once

#include <SDL.h>

#include <optional>

#include "platform/virtual_key.h"

namespace platform {

// Alt and every combination with Alt belong to the system (and to the full-screen switch), not
// to the game.
bool isSystemKey(const SDL_Keysym& keysym);

// Whether a key-down is the full-screen switch, Alt+Enter.
bool isFullScreenSwitch(const SDL_Keysym& keysym);

// The virtual-key code of a key. Letters and digits follow the keyboard layout; where the layout
// has no Latin letter or digit on a key of the letter or digit rows, the key's place gives it.
VirtualKey virtualKeyFor(SDL_Keycode keycode, SDL_Scancode scancode);

// The code a key-down hands to the game; nothing for a system key.
std::optional<VirtualKey> routedKey(const SDL_Keysym& keysym);

}  // namespace platform
