/*
 * Turns a browser key event into the game's key code or a shell action. The event's code names the
 * key by its place and its key field gives what the layout types; fixed tables and place names are
 * weighed against the typed character in a set order. Routing first drops modifier combinations
 * and the browser's own keys, then uses the same translation. The shell lookup is separate, so one
 * key may answer to both.
 */
#include "platform/web/dom_keys.h"

#include <utility>

namespace platform {
namespace {

// Searched before the typed character is looked at, so TouchKeyS gives kKeyTouchSetup whatever its
// key field holds. Several codes may share one key, as both Shift keys do.
constexpr std::pair<std::string_view, VirtualKey> kNamedCodes[] = {
    {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
    {"Enter", kKeyReturn},
    {"NumpadEnter", kKeyReturn},
    {"ShiftLeft", kKeyShift},
    {"ShiftRight", kKeyShift},
    {"ControlLeft", kKeyControl},
    {"ControlRight", kKeyControl},
    {"Pause", kKeyPause},
    {"CapsLock", kKeyCapsLock},
    {"Escape", kKeyEscape},
    {"Space", kKeySpace},
    {"PageUp", kKeyPageUp},
    {"PageDown", kKeyPageDown},
    {"End", kKeyEnd},
    {"Home", kKeyHome},
    {"ArrowLeft", kKeyLeft},
    {"ArrowUp", kKeyUp},
    {"ArrowRight", kKeyRight},
    {"ArrowDown", kKeyDown},
    {"PrintScreen", kKeyPrintScreen},
    {"Insert", kKeyInsert},
    {"Delete", kKeyDelete},
    {"MetaLeft", kKeyLeftSystem},
    {"MetaRight", kKeyRightSystem},
    {"ContextMenu", kKeyMenu},
    {"NumpadMultiply", kKeyMultiply},
    {"NumpadAdd", kKeyAdd},
    {"NumpadSubtract", kKeySubtract},
    {"NumpadDecimal", kKeyDecimal},
    {"NumpadDivide", kKeyDivide},
    {"NumLock", kKeyNumLock},
    {"ScrollLock", kKeyScrollLock},
    {"Semicolon", kKeySemicolon},
    {"Equal", kKeyEquals},
    {"Comma", kKeyComma},
    {"Minus", kKeyMinus},
    {"Period", kKeyPeriod},
    {"Slash", kKeySlash},
    {"Backquote", kKeyBackquote},
    {"BracketLeft", kKeyLeftBracket},
    {"Backslash", kKeyBackslash},
    {"BracketRight", kKeyRightBracket},
    {"Quote", kKeyQuote},
    // The page's touch buttons, by the keys they speak.
    {"TouchArrowUp", kKeyTouchUp},
    {"TouchArrowDown", kKeyTouchDown},
    {"TouchArrowLeft", kKeyTouchLeft},
    {"TouchArrowRight", kKeyTouchRight},
    {"TouchSpace", kKeyTouchFire},
    {"TouchF1", kKeyTouchPause},
    {"TouchEscape", kKeyTouchEnd},
    {"TouchKeyS", kKeyTouchSetup},
    {"TouchKeyB", kKeyTouchBomb},
};

// Reload, full screen, the browser's tools, and Tab, which moves the focus on out of the game: a
// page that took it would hold the keyboard's user in it.
constexpr std::string_view kBrowserKeys[] = {"F5", "F11", "F12", "Tab"};

// F12 is also a browser key: routing yields nothing for it, while the shell lookup still finds
// Screenshot.
constexpr std::pair<std::string_view, ShellKey> kShellKeys[] = {
    {"Minus", ShellKey::VolumeDown}, {"NumpadSubtract", ShellKey::VolumeDown},
    {"Equal", ShellKey::VolumeUp},   {"NumpadAdd", ShellKey::VolumeUp},
    {"F9", ShellKey::Mute},          {"F12", ShellKey::Screenshot},
};

// Plain ASCII ranges, so no byte of a multi-byte UTF-8 character passes as a letter.
bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// "F1" to "F12" as 1 to 12, otherwise 0.
int functionKeyNumber(std::string_view code) {
  // At most two digits get through, which also bounds the number built below.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') {
    return 0;
  }
  int number = 0;
  for (const char c : code.substr(1)) {
    if (!isAsciiDigit(c)) {
      return 0;
    }
    // "F12" goes 1, then 1 * 10 + 2 = 12; "F13" reaches 13 and is turned into 0 below.
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 12 ? number : 0;
}

// The letter or digit of a key by its place: "KeyA" to "KeyZ", "Digit0" to "Digit9",
// "Numpad0" to "Numpad9".
std::optional<VirtualKey> keyByPlace(std::string_view code) {
  constexpr std::string_view kLetter = "Key";
  constexpr std::string_view kDigit = "Digit";
  constexpr std::string_view kKeypad = "Numpad";
  // The exact length is tested first, so back() is never called on an empty code and longer names
  // sharing the prefix fail.
  if (code.size() == kLetter.size() + 1 && code.starts_with(kLetter) &&
      isAsciiLetter(code.back())) {
    return static_cast<VirtualKey>(upperAscii(code.back()));
  }
  if (code.size() == kDigit.size() + 1 && code.starts_with(kDigit) && isAsciiDigit(code.back())) {
    return static_cast<VirtualKey>(code.back());
  }
  if (code.size() == kKeypad.size() + 1 && code.starts_with(kKeypad) && isAsciiDigit(code.back())) {
    // "Numpad7" gives 96 + 7 = 103, apart from "Digit7", which gives the character code 55.
    return kKeyNumpad0 + static_cast<VirtualKey>(code.back() - '0');
  }
  return std::nullopt;
}

}  // namespace

VirtualKey virtualKeyForDom(const DomKey& key) {
  // Zero means no function key, so the search goes on.
  if (const int n = functionKeyNumber(key.code)) {
    return functionKey(n);
  }
  for (const auto& [code, virtualKey] : kNamedCodes) {
    if (key.code == code) {
      return virtualKey;
    }
  }
  // Kept as a fallback, because the typed character goes first for letters and the main digits.
  const std::optional<VirtualKey> byPlace = keyByPlace(key.code);
  // The keypad's digits keep their own codes, whatever they type.
  if (byPlace && key.code.starts_with("Numpad")) {
    return *byPlace;
  }
  // One Latin letter or digit typed: the layout names the key.
  if (key.key.size() == 1 && (isAsciiLetter(key.key[0]) || isAsciiDigit(key.key[0]))) {
    // On a French layout the key at KeyQ types "a" and gives 'A', while Digit1 types "&", fails
    // this test and falls back to '1' by its place.
    return static_cast<VirtualKey>(upperAscii(key.key[0]));
  }
  // A code known neither by name nor by place, such as F13, ends as kKeyOther.
  return byPlace.value_or(kKeyOther);
}

std::optional<VirtualKey> routedDomKey(const DomKey& key) {
  // Shift is not tested, so shifted keys still reach the game.
  if (key.alt || key.control || key.meta) {
    return std::nullopt;
  }
  for (const std::string_view browserKey : kBrowserKeys) {
    if (key.code == browserKey) {
      return std::nullopt;
    }
  }
  return virtualKeyForDom(key);
}

std::optional<ShellKey> shellKeyForDom(const DomKey& key) {
  if (key.alt || key.control || key.meta) {
    return std::nullopt;
  }
  // Matched by place alone: the layout's typed character plays no part here.
  for (const auto& [code, shellKey] : kShellKeys) {
    if (key.code == code) {
      return shellKey;
    }
  }
  return std::nullopt;
}

}  // namespace platform
