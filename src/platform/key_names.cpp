/*
 * Translates between key codes and their names, and tells which keys the shell keeps for itself.
 * Keys with consecutive codes are kept as runs and looked up by offset; the rest are in a table of
 * single keys. Both directions read the same tables, so a name given by keyName leads back through
 * keyNamed. The shell's uses are looked up by code, and a name is first turned into its code.
 */
#include "platform/key_names.h"

#include <array>
#include <string>
#include <utility>

namespace platform {
namespace {

struct NamedKey {
  VirtualKey key;
  std::string_view name;
};

// These strings are both shown and matched, so changing one also changes which name keyNamed
// accepts for that key.
constexpr NamedKey kNames[] = {
    {kKeyBackspace, "Backspace"},
    {kKeyTab, "Tab"},
    {kKeyClear, "Clear"},
    {kKeyReturn, "Enter"},
    {kKeyShift, "Shift"},
    {kKeyControl, "Control"},
    {kKeyPause, "Pause"},
    {kKeyCapsLock, "Caps Lock"},
    {kKeyEscape, "Esc"},
    {kKeySpace, "Space"},
    {kKeyPageUp, "Page Up"},
    {kKeyPageDown, "Page Down"},
    {kKeyEnd, "End"},
    {kKeyHome, "Home"},
    {kKeyLeft, "Left"},
    {kKeyUp, "Up"},
    {kKeyRight, "Right"},
    {kKeyDown, "Down"},
    {kKeyPrintScreen, "Print Screen"},
    {kKeyInsert, "Insert"},
    {kKeyDelete, "Delete"},
    {kKeyLeftSystem, "Left System"},
    {kKeyRightSystem, "Right System"},
    {kKeyMenu, "Menu"},
    {kKeyMultiply, "Keypad Star"},
    {kKeyAdd, "Keypad Plus"},
    {kKeySubtract, "Keypad Minus"},
    {kKeyDecimal, "Keypad Point"},
    {kKeyDivide, "Keypad Slash"},
    {kKeyNumLock, "Num Lock"},
    {kKeyScrollLock, "Scroll Lock"},
    {kKeySemicolon, "Semicolon"},
    {kKeyEquals, "Plus"},
    {kKeyComma, "Comma"},
    {kKeyMinus, "Minus"},
    {kKeyPeriod, "Period"},
    {kKeySlash, "Slash"},
    {kKeyBackquote, "Backquote"},
    {kKeyLeftBracket, "Left Bracket"},
    {kKeyBackslash, "Backslash"},
    {kKeyRightBracket, "Right Bracket"},
    {kKeyQuote, "Quote"},
    {kKeyPadA, "Pad A"},
    {kKeyPadB, "Pad B"},
    {kKeyPadX, "Pad X"},
    {kKeyPadY, "Pad Y"},
    {kKeyPadBack, "Pad Back"},
    {kKeyPadStart, "Pad Start"},
    {kKeyPadLeftStick, "Pad Left Stick"},
    {kKeyPadRightStick, "Pad Right Stick"},
    {kKeyPadLeftShoulder, "Pad Left Shoulder"},
    {kKeyPadRightShoulder, "Pad Right Shoulder"},
    {kKeyPadUp, "Pad Up"},
    {kKeyPadDown, "Pad Down"},
    {kKeyPadLeft, "Pad Left"},
    {kKeyPadRight, "Pad Right"},
    {kKeyTouchUp, "Touch Up"},
    {kKeyTouchDown, "Touch Down"},
    {kKeyTouchLeft, "Touch Left"},
    {kKeyTouchRight, "Touch Right"},
    {kKeyTouchFire, "Touch Fire"},
    {kKeyTouchPause, "Touch Pause"},
    {kKeyTouchEnd, "Touch End"},
    {kKeyTouchSetup, "Touch Setup"},
    {kKeyTouchBomb, "Touch Bomb"},
};

// Letters, digits, keypad digits and function keys, by their place in a run of codes.
struct KeyRun {
  VirtualKey first;
  std::int32_t count;
  // Sized for the longest run that lists its names, the twelve function keys; shorter runs leave
  // the remaining places empty.
  std::array<std::string_view, 12> names;
};

// The letters list no names here, as 26 would not fit the array; keyName cuts theirs from
// kLetters.
constexpr KeyRun kRuns[] = {
    {'A', 26, {}},
    {'0', 10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {kKeyNumpad0,
     10,
     {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6",
      "Keypad 7", "Keypad 8", "Keypad 9"}},
    {kKeyF1, 12, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"}},
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Several keys may share a use, as the main and keypad minus do; the first entry for a key
// decides.
constexpr std::pair<VirtualKey, std::string_view> kShellUses[] = {
    {kKeyMinus, "volume down"}, {kKeySubtract, "volume down"}, {kKeyEquals, "volume up"},
    {kKeyAdd, "volume up"},     {functionKey(9), "mute"},      {kKeyF12, "screenshot"},
};

// Folds only the ASCII letters and ignores the locale, which is enough for the names in these
// tables.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view keyName(VirtualKey key) {
  for (const KeyRun& run : kRuns) {
    // The range test also guards the indexing below, since it keeps place under the run's count:
    // 'C' gives place 2 and so "C".
    if (key >= run.first && key < run.first + static_cast<VirtualKey>(run.count)) {
      const std::size_t place = key - run.first;
      // Either way the view points into constants that live as long as the program, so callers may
      // keep it.
      return run.first == 'A' ? kLetters.substr(place, 1) : run.names[place];
    }
  }
  for (const NamedKey& named : kNames) {
    if (named.key == key) {
      return named.name;
    }
  }
  return {};
}

std::optional<VirtualKey> keyNamed(std::string_view name) {
  for (const KeyRun& run : kRuns) {
    for (std::int32_t i = 0; i < run.count; ++i) {
      const VirtualKey key = run.first + static_cast<VirtualKey>(i);
      // Goes through keyName, not run.names, so that the letters are found too: "x" matches at i =
      // 23, where keyName gives "X".
      if (sameName(keyName(key), name)) {
        return key;
      }
    }
  }
  for (const NamedKey& named : kNames) {
    if (sameName(named.name, name)) {
      return named.key;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> shellKeyUse(VirtualKey key) {
  for (const auto& [shellKey, use] : kShellUses) {
    if (shellKey == key) {
      return use;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> shellKeyUseOfName(std::string_view name) {
  // This use belongs to a combination, which has no single key code for keyNamed to find, so both
  // spellings are matched as text before the lookup.
  if (sameName(name, "Alt+Enter") || sameName(name, "Alt Enter")) {
    return "full screen";
  }
  // For "plus" the lookup gives kKeyEquals, whose use is "volume up"; an unknown name and a key of
  // the game both end as nothing.
  const std::optional<VirtualKey> key = keyNamed(name);
  return key ? shellKeyUse(*key) : std::nullopt;
}

}  // namespace platform
