#pragma once

#include <SDL.h>

#include <optional>
#include <utility>

#include "platform/gamepad_keys.h"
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

// The buttons of SDL's game controller layout by their place.
inline constexpr std::pair<SDL_GameControllerButton, PadButton> kSdlPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// A controller button as SDL numbers it: its place on the layout, Other for the buttons beyond
// the usual layout (paddles, touchpad, ...), nothing for a number SDL gives no button.
std::optional<PadButton> padButtonFor(Uint8 button);
// The left stick's axes; the others are not heard.
PadAxis padAxisFor(Uint8 axis);

}  // namespace platform
