#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/virtual_key.h"
#include "settings/key_bindings.h"

// What the player means, whatever the device: the screens see actions, never keys. Play's own
// are the bound ones; the menus' are fixed letters and the pad's and touch buttons beside them.
enum class Action : std::int32_t {
  None,
  // Play, bound in settings.ini.
  Up,
  Down,
  Left,
  Right,
  Fire,
  Pause,
  End,
  Bomb,
  // The menus'.
  Play,        // N, on the start menu
  Help,        // H
  Setup,       // S
  Options,     // O
  Quit,        // Q
  Keyboard,    // K, on the setup screen
  Mouse,       // M
  Extended,    // E
  Difficulty,  // L
  Done,        // D
  Select,      // Enter, the pad's fire button, the page's FIRE
  Back,        // Esc, the pad's end button, the page's ESC
  Defaults,    // R, on the options screen: the keys as they were
  BestScores,  // B and the pad's left shoulder, on the start menu
  Other,       // any other key: moves a picture screen on
};

// The table from every device's keys to play's actions: the keyboard's keys and the pad's
// buttons as settings.ini binds them, the page's touch buttons fixed. A plain value, so that a
// recording keeps the table it was played with.
struct BindingTable {
  settings::KeyBindings keys = settings::kDefaultKeys;
  settings::KeyBindings pad = settings::kDefaultPad;

  friend bool operator==(const BindingTable&, const BindingTable&) = default;
};

// The table in force.
extern BindingTable bindings;

// The action of play a key stands for; None for a key of no play action.
Action playActionOf(const BindingTable& table, platform::VirtualKey key);
// The action of the menus a key stands for: its letter, Enter and Esc, the pad's and touch
// buttons, the steering keys of every device for moving along a list; Other for the rest, None
// for no key.
Action menuActionOf(const BindingTable& table, platform::VirtualKey key);

// Whether a key came from the keyboard (not a pad or the page's touch buttons).
inline bool isKeyboardKey(platform::VirtualKey key) {
  return !platform::isPadKey(key) && !platform::isTouchKey(key);
}

// The bound action of a play action; nothing for the menus' own.
std::optional<settings::BoundAction> boundActionOf(Action action);
Action playActionOf(settings::BoundAction action);

// The table as bytes, for a recording: each key as two bytes, low first, the keyboard's then the
// pad's. A table read back is taken only when every key could be bound where it stands.
std::vector<std::uint8_t> bindingBytes(const BindingTable& table);
std::optional<BindingTable> bindingsFromBytes(std::span<const std::uint8_t> bytes);
