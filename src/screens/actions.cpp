/*
 * Turns a key from any device into what the player means, in play or in the menus. The key's
 * device picks the table searched for play: fixed touch keys, the pad's bindings or the
 * keyboard's. The menu lookup asks the play lookup first, then combines its answer with the fixed
 * menu keys. For recordings, a binding table is packed into bytes and checked again when read
 * back.
 */
#include "screens/actions.h"

#include <utility>

BindingTable bindings;

namespace {

using platform::VirtualKey;
using settings::BoundAction;
using settings::kBoundActionCount;

// A pad button bound to steering, fire or end is answered before this table is searched: pad Y
// bound to Fire gives Select, not Help.
constexpr std::pair<VirtualKey, Action> kMenuKeys[] = {
    {'N', Action::Play},
    {'H', Action::Help},
    {'S', Action::Setup},
    {'O', Action::Options},
    {'Q', Action::Quit},
    {'K', Action::Keyboard},
    {'M', Action::Mouse},
    {'E', Action::Extended},
    {'L', Action::Difficulty},
    {'D', Action::Done},
    {'R', Action::Defaults},
    {'B', Action::BestScores},
    {platform::kKeyReturn, Action::Select},
    {platform::kKeyUp, Action::Up},
    {platform::kKeyDown, Action::Down},
    {platform::kKeyLeft, Action::Left},
    {platform::kKeyRight, Action::Right},
    {platform::kKeyEscape, Action::Back},
    // The pad's face buttons that no play action takes, as the menus knew them.
    {platform::kKeyPadY, Action::Help},
    {platform::kKeyPadX, Action::Setup},
    {platform::kKeyPadRightShoulder, Action::Options},
    {platform::kKeyPadLeftShoulder, Action::BestScores},
    {platform::kKeyTouchSetup, Action::Setup},
};

constexpr std::pair<VirtualKey, Action> kTouchKeys[] = {
    {platform::kKeyTouchUp, Action::Up},     {platform::kKeyTouchDown, Action::Down},
    {platform::kKeyTouchLeft, Action::Left}, {platform::kKeyTouchRight, Action::Right},
    {platform::kKeyTouchFire, Action::Fire}, {platform::kKeyTouchPause, Action::Pause},
    {platform::kKeyTouchEnd, Action::End},   {platform::kKeyTouchBomb, Action::Bomb},
};

constexpr std::size_t kBytesPerKey = 2;
constexpr std::size_t kBindingBytes = 2 * kBoundActionCount * kBytesPerKey;

bool isSteering(Action action) {
  return action == Action::Up || action == Action::Down || action == Action::Left ||
         action == Action::Right;
}

// Whether every key of a table could be bound where it stands, each once.
bool bindable(const settings::KeyBindings& table, settings::BindingDevice device) {
  for (std::size_t i = 0; i < kBoundActionCount; ++i) {
    const auto action = static_cast<BoundAction>(i);
    if (!settings::refusalInTable(table, action, table[action], device).empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

Action playActionOf(BoundAction action) {
  // Adding one skips None: bound value 0 becomes Up (1), 4 becomes Fire (5). Both enums must keep
  // the same order.
  return static_cast<Action>(static_cast<std::int32_t>(action) + 1);
}

std::optional<BoundAction> boundActionOf(Action action) {
  // Play's actions must stay one unbroken run from Up to Bomb, or this range test and the
  // subtraction below go wrong.
  if (action < Action::Up || action > Action::Bomb) {
    return std::nullopt;
  }
  return static_cast<BoundAction>(static_cast<std::int32_t>(action) - 1);
}

Action playActionOf(const BindingTable& table, VirtualKey key) {
  if (platform::isTouchKey(key)) {
    for (const auto& [touchKey, action] : kTouchKeys) {
      if (touchKey == key) {
        return action;
      }
    }
    // A touch key without a play action, such as the setup button, is never looked up in the
    // bindings.
    return Action::None;
  }
  const settings::KeyBindings& device = platform::isPadKey(key) ? table.pad : table.keys;
  if (const auto bound = device.actionOf(key)) {
    return playActionOf(*bound);
  }
  return Action::None;
}

Action menuActionOf(const BindingTable& table, VirtualKey key) {
  // Tested first, since no key would otherwise end as Other, which moves a picture screen on.
  if (key == platform::kKeyNone) {
    return Action::None;
  }
  const Action play = playActionOf(table, key);
  // The pad and the page choose with fire and leave with end, as they play.
  if (!isKeyboardKey(key)) {
    if (isSteering(play)) {
      return play;
    }
    if (play == Action::Fire) {
      return Action::Select;
    }
    if (play == Action::End) {
      return Action::Back;
    }
  }
  // A keyboard's letters keep their menus; a steering key bound elsewhere moves along a list.
  for (const auto& [menuKey, action] : kMenuKeys) {
    if (menuKey == key) {
      return action;
    }
  }
  // With W bound to Up, W steers here; X bound to Fire gives Other; S bound to Down has already
  // returned Setup.
  return isSteering(play) ? play : Action::Other;
}

std::vector<std::uint8_t> bindingBytes(const BindingTable& table) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kBindingBytes);
  for (const settings::KeyBindings* device : {&table.keys, &table.pad}) {
    for (const VirtualKey key : device->keys) {
      bytes.push_back(static_cast<std::uint8_t>(key & 0xFFu));
      bytes.push_back(static_cast<std::uint8_t>(key >> 8 & 0xFFu));
    }
  }
  return bytes;
}

std::optional<BindingTable> bindingsFromBytes(std::span<const std::uint8_t> bytes) {
  // The exact length keeps the two-byte reads below inside the span.
  if (bytes.size() != kBindingBytes) {
    return std::nullopt;
  }
  BindingTable table;
  std::size_t at = 0;
  for (settings::KeyBindings* device : {&table.keys, &table.pad}) {
    for (VirtualKey& key : device->keys) {
      // Undoes the split in bindingBytes: 0x25 then 0x01 give 0x25 | 0x100 = 0x125.
      key = static_cast<VirtualKey>(bytes[at] | bytes[at + 1] << 8);
      at += kBytesPerKey;
    }
  }
  if (!bindable(table.keys, settings::BindingDevice::Keyboard) ||
      !bindable(table.pad, settings::BindingDevice::Pad)) {
    return std::nullopt;
  }
  return table;
}
