#pragma once

#include <optional>
#include <string_view>

#include "platform/shell_hooks.h"
#include "platform/virtual_key.h"

namespace platform {

// A key-down or key-up as the browser reports it: the key's place on the keyboard
// (KeyboardEvent.code, "KeyA", "ArrowLeft", "F1"), what it types under the layout
// (KeyboardEvent.key, "a", "Escape"), the modifiers held, and whether a key-down is an
// auto-repeat of a key held down (KeyboardEvent.repeat).
struct DomKey {
  std::string_view code;
  std::string_view key;
  bool alt = false;
  bool control = false;
  bool meta = false;
  bool repeat = false;
};

// The virtual-key code of a key, as the SDL backend gives it: letters and digits follow the
// layout, and where the layout types no Latin letter or digit on a key of the letter or digit
// rows, the key's place gives it; keys without a code of their own get kKeyOther.
VirtualKey virtualKeyForDom(const DomKey& key);

// The code a key-down hands to the game, or nothing for the keys that stay the browser's:
// every combination with Alt, Control or the system key (the browser's and the system's
// shortcuts), reload (F5), full screen (F11) and the developer tools (F12). The page does not
// act on the keys that reach the game, so the arrows and Space never scroll it and F1 opens no
// help.
std::optional<VirtualKey> routedDomKey(const DomKey& key);

// The shell's keys, as on the desktop: minus and plus (the key of = and +), on the main keyboard
// or the keypad, the volume; F9 mute; F12 a screenshot. None with Alt, Control or the system
// key. The window asks this before routedDomKey, so that with the shell F12 is its own.
std::optional<ShellKey> shellKeyForDom(const DomKey& key);

}  // namespace platform
