#pragma once

#include <cstdint>

namespace platform {

// Key codes as the key-down message carries them. Letters have the codes of their capitals
// ('A' to 'Z') whatever the Shift state, and the digit keys the codes of '0' to '9'.
using VirtualKey = std::uint32_t;

// No key; no key-down carries it.
inline constexpr VirtualKey kKeyNone = 0;
inline constexpr VirtualKey kKeyBackspace = 8;
inline constexpr VirtualKey kKeyTab = 9;
inline constexpr VirtualKey kKeyClear = 12;  // the keypad's 5 with NumLock off
inline constexpr VirtualKey kKeyReturn = 13;
inline constexpr VirtualKey kKeyShift = 16;
inline constexpr VirtualKey kKeyControl = 17;
inline constexpr VirtualKey kKeyPause = 19;
inline constexpr VirtualKey kKeyCapsLock = 20;
inline constexpr VirtualKey kKeyEscape = 27;
inline constexpr VirtualKey kKeySpace = 32;
inline constexpr VirtualKey kKeyPageUp = 33;
inline constexpr VirtualKey kKeyPageDown = 34;
inline constexpr VirtualKey kKeyEnd = 35;
inline constexpr VirtualKey kKeyHome = 36;
inline constexpr VirtualKey kKeyLeft = 37;
inline constexpr VirtualKey kKeyUp = 38;
inline constexpr VirtualKey kKeyRight = 39;
inline constexpr VirtualKey kKeyDown = 40;
inline constexpr VirtualKey kKeyPrintScreen = 44;
inline constexpr VirtualKey kKeyInsert = 45;
inline constexpr VirtualKey kKeyDelete = 46;
inline constexpr VirtualKey kKeyLeftSystem = 91;
inline constexpr VirtualKey kKeyRightSystem = 92;
inline constexpr VirtualKey kKeyMenu = 93;
inline constexpr VirtualKey kKeyNumpad0 = 96;  // to kKeyNumpad0 + 9 for the keypad's 9
inline constexpr VirtualKey kKeyMultiply = 106;
inline constexpr VirtualKey kKeyAdd = 107;
inline constexpr VirtualKey kKeySubtract = 109;
inline constexpr VirtualKey kKeyDecimal = 110;
inline constexpr VirtualKey kKeyDivide = 111;
inline constexpr VirtualKey kKeyF1 = 112;  // F1 to F12 follow on: kKeyF1 + 11 is F12
inline constexpr VirtualKey kKeyF12 = 123;
inline constexpr VirtualKey kKeyNumLock = 144;
inline constexpr VirtualKey kKeyScrollLock = 145;
inline constexpr VirtualKey kKeySemicolon = 186;
inline constexpr VirtualKey kKeyEquals = 187;
inline constexpr VirtualKey kKeyComma = 188;
inline constexpr VirtualKey kKeyMinus = 189;
inline constexpr VirtualKey kKeyPeriod = 190;
inline constexpr VirtualKey kKeySlash = 191;
inline constexpr VirtualKey kKeyBackquote = 192;
inline constexpr VirtualKey kKeyLeftBracket = 219;
inline constexpr VirtualKey kKeyBackslash = 220;
inline constexpr VirtualKey kKeyRightBracket = 221;
inline constexpr VirtualKey kKeyQuote = 222;
// Every other key: one code for all of them, which no key named above has.
inline constexpr VirtualKey kKeyOther = 255;

// The code of function key n, 1 to 12.
inline constexpr VirtualKey functionKey(int n) {
  return kKeyF1 + static_cast<VirtualKey>(n - 1);
}

}  // namespace platform
