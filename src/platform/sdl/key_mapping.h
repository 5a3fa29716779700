#pragma once

#include <SDL.h>

#include <optional>

#include "platform/shell_hooks.h"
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

// The shell's own keys (volume, mute, screenshot); nothing for the others. Alt with them stays
// the system's.
std::optional<ShellKey> shellKeyFor(const SDL_Keysym& keysym);

// The code a key-down hands to the game; nothing for a system key. With NumLock off the keypad's
// digits and point are the arrows and the keys above them, as the platform's codes make them.
std::optional<VirtualKey> routedKey(const SDL_Keysym& keysym);

}  // namespace platform
