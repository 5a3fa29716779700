/*
 * Decides which key may play which action, and merges the keys a player gives with the defaults
 * into one table. refusalOf judges a key by itself, refusalInTable adds whether another action of
 * a table holds it, and resolveBindings judges a whole list, dropping one clashing key at a time
 * until the table settles. The first two answer with a reason as text, empty when the key is
 * accepted.
 */
#include "settings/key_bindings.h"

#include <algorithm>

#include "platform/key_names.h"

namespace settings {
namespace {

constexpr std::string_view kActionWords[kBoundActionCount] = {
    "steer up", "steer down", "steer left", "steer right", "fire", "pause", "end the game", "bomb",
};

std::string quoted(platform::VirtualKey key) {
  return std::string(platform::keyName(key));
}

}  // namespace

std::string_view actionWords(BoundAction action) {
  return kActionWords[static_cast<std::size_t>(action)];
}

std::optional<BoundAction> KeyBindings::actionOf(platform::VirtualKey key) const {
  for (std::size_t i = 0; i < kBoundActionCount; ++i) {
    if (keys[i] == key) {
      return static_cast<BoundAction>(i);
    }
  }
  return std::nullopt;
}

std::string refusalOf(platform::VirtualKey key, BindingDevice device) {
  // Asked before the device, so a shell key gets the shell's reason for a keyboard and a pad
  // alike.
  if (const auto use = platform::shellKeyUse(key)) {
    return quoted(key) + " is the shell's key for " + std::string(*use);
  }
  const bool pad = platform::isPadKey(key);
  if (platform::keyName(key).empty() || platform::isTouchKey(key) || key == platform::kKeyOther ||
      pad != (device == BindingDevice::Pad)) {
    return (platform::keyName(key).empty() ? std::string("that") : quoted(key)) +
           (device == BindingDevice::Pad ? " is no button of a pad" : " is no key of a keyboard");
  }
  return {};
}

std::string refusalInTable(const KeyBindings& table, BoundAction action, platform::VirtualKey key,
                           BindingDevice device) {
  std::string refusal = refusalOf(key, device);
  if (!refusal.empty()) {
    return refusal;
  }
  const std::optional<BoundAction> holder = table.actionOf(key);
  // An action may take the key it already holds.
  if (holder && *holder != action) {
    return quoted(key) + " is the key of " + std::string(actionWords(*holder));
  }
  return {};
}

KeyBindings resolveBindings(const KeyBindings& defaults, const std::vector<GivenKey>& given,
                            BindingDevice device, std::vector<RefusedKey>& refused) {
  // The given keys that stand so far, by action; a refusal takes one away and looks again.
  std::array<std::optional<GivenKey>, kBoundActionCount> standing{};
  for (const GivenKey& g : given) {
    const std::string refusal = refusalOf(g.key, device);
    if (!refusal.empty()) {
      refused.push_back({g.line, g.action, refusal});
    } else {
      standing[static_cast<std::size_t>(g.action)] = g;
    }
  }
  const auto tableOf = [&] {
    KeyBindings table = defaults;
    for (std::size_t i = 0; i < kBoundActionCount; ++i) {
      if (standing[i]) {
        table.keys[i] = standing[i]->key;
      }
    }
    return table;
  };
  for (bool changed = true; changed;) {
    changed = false;
    const KeyBindings table = tableOf();
    // Of two actions on one key, the one given on the later line gives way; an action on its
    // default never does.
    std::optional<std::size_t> loser;
    std::optional<std::size_t> holder;
    for (std::size_t i = 0; i < kBoundActionCount; ++i) {
      for (std::size_t j = 0; j < kBoundActionCount; ++j) {
        // An action on its default is skipped as i, so two defaults on one key cannot keep the
        // loop going.
        if (i == j || table.keys[i] != table.keys[j] || !standing[i]) {
          continue;
        }
        const bool laterThanOther = !standing[j] || standing[j]->line < standing[i]->line;
        if (laterThanOther && (!loser || standing[i]->line > standing[*loser]->line)) {
          loser = i;
          holder = j;
        }
      }
    }
    if (loser) {
      refused.push_back({standing[*loser]->line, static_cast<BoundAction>(*loser),
                         quoted(table.keys[*loser]) + " is the key of " +
                             std::string(actionWords(static_cast<BoundAction>(*holder)))});
      standing[*loser].reset();
      changed = true;
    }
  }
  // Refusals were found pass by pass, not by line, so they are put in the file's order here.
  std::sort(refused.begin(), refused.end(),
            [](const RefusedKey& a, const RefusedKey& b) { return a.line < b.line; });
  return tableOf();
}

}  // namespace settings
